/*
 * Tests for the stage upgrade cards in a running game: which cards the manager lists and in what
 * order, what using a card costs, what its effect changes in the chapter, and how the popup and
 * the game screen offer it. A test first sets up shared database rows such as cash, stage index,
 * card costs and used flags, then calls the manager or taps the UI, and reads the same rows and
 * widgets back. Cards are addressed by stage and row position, so the expectations lean on the
 * order and values of the chapter data. For the popup tests, level, cash and stage have to be in
 * place before it is opened.
 */
#include "support/RunningGameTest.h"
#include "support/Screenshot.h"

#include "core/managers/AdManager.h"
#include "core/managers/LevelManager.h"
#include "core/utilities/BigIntegerExtensions.h"
#include "game/chapter/ChapterController.h"
#include "game/characters/Plane.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/ProductionStationIncremental.h"
#include "game/stages/LAStageUpgrade.h"
#include "game/stages/StageController.h"
#include "game/stages/StageUpgradeManager.h"
#include "game/stages/UIFrameStageUpgradeItem.h"
#include "game/stages/UIFrameStageUpgradeScreenItem.h"
#include "game/stages/UIPopupStageUpgrade.h"
#include "game/structures/UIStructureUpgrade.h"
#include "game/ui/popups/UIPopupUnlockChapter.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_Airport.h>
#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_CurrencyBalance.h>
#include <DB_Incremental.h>
#include <DB_Plane.h>
#include <DB_PlayerLevel.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <DB_StageUpgrade.h>
#include <DB_Structure.h>
#include <engine/GameObject.h>
#include <engine/ui/Text.h>
#include <platform/ads/AdMediation.h>
#include <platform/ads/SimulatedAdMediation.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Stages::Upgrade::StageUpgradeManager;
using QF::Game::Components::Stages::Upgrade::UI::UIPopupStageUpgrade;
using CardPtr = std::shared_ptr<DB_StageUpgrade>;

// The first chapter running past its story, with the cards of its stages at hand.
class StageUpgradeGameTest : public RunningGameTest
{
protected:
    // The base class sets up first, since starting the game builds on it. A fatal failure here
    // makes GoogleTest skip the test body, so no test runs against a game that did not start or
    // still stands in its opening conversation.
    void SetUp() override
    {
        RunningGameTest::SetUp();
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(FinishConversation());
    }

    static StageUpgradeManager& Manager() { return *StageUpgradeManager::Instance(); }
    // The vector is fetched anew for each call, but its elements point to shared rows: a cost or
    // flag changed through one pointer is what the manager and later lookups see. That is also why
    // tests can compare cards by pointer.
    static std::vector<DB_Stage::Ptr> Stages() { return DB_Chapter::E_Chapter1()->FillStage(); }
    // Card `_card` of stage `_stage`, in row order.
    static CardPtr Card(int _stage, int _card)
    {
        // Both lookups use at(), so a stage or card the data does not have throws and fails the
        // test instead of reading past the end. Both indices count from 0.
        return Stages()
            .at(static_cast<std::size_t>(_stage))
            ->FillStageUpgrade()
            .at(static_cast<std::size_t>(_card));
    }
    static void SetCash(std::int64_t _amount)
    {
        // Replaces the balance rather than adding to it, so a test can state the exact amount a
        // purchase starts from.
        DB_CurrencyBalance::E_Cash()->SetAmount(Db::BigInteger(_amount));
    }
    static Db::BigInteger Cash() { return DB_CurrencyBalance::E_Cash()->Amount(); }
    // Sets the flag on the rows directly rather than going through UseUpgrade, so the costs of the
    // cards and the cash at hand play no part.
    static void UseEveryCardOf(int _stage)
    {
        for (const auto& card : Stages().at(static_cast<std::size_t>(_stage))->FillStageUpgrade())
            card->SetIsUsed(true);
    }
    // The index counts from 0 and is the highest stage reached: at 1, the cards of stages 0 and 1
    // are both on offer.
    static void SetStageIndex(int _index) { DB_PlayerProgress::E_Default()->SetCurrentStageIndex(_index); }
    static int StageCount()
    {
        // Counts the stage controllers of the running level, not the database rows, so the last
        // valid stage index is this count minus one.
        return static_cast<int>(QF::Core::Managers::LevelManager::Instance()->StageControllers().size());
    }
};

TEST_F(StageUpgradeGameTest, SortedItemsOrdersByCostKeepingStageThenRowOrderForEqualCosts)
{
    // With stage 1 reached, the list must draw on stages 0 and 1 and leave stage 2 out, which the
    // size check at the end confirms.
    SetStageIndex(1);
    // Stage 0: the porter (30), then two cards of one cost; stage 1's first card at that cost too.
    Card(0, 1)->SetCost(Db::BigInteger(500));
    // Three cards now tie at 500, two in one stage and one in the next. Cost alone cannot order
    // them, so a sort that does not keep the stage and row order of equal cards could swap them.
    Card(0, 2)->SetCost(Db::BigInteger(500));
    Card(1, 0)->SetCost(Db::BigInteger(500));
    // At 30 the porter would be the cheapest and stand first. Marked as used it must drop out,
    // which leaves the bell tower at 279 in front of the three cards at 500.
    Card(0, 0)->SetIsUsed(true);
    const std::vector<CardPtr> sorted = Manager().SortedItems();
    // The fatal check comes before the indexing, so a list that is too short ends the test instead
    // of being read out of range.
    ASSERT_GE(sorted.size(), 5U);
    EXPECT_EQ(sorted[0], Card(0, 3)) << "the bell tower, 279";
    EXPECT_EQ(sorted[1], Card(0, 1));
    EXPECT_EQ(sorted[2], Card(0, 2));
    EXPECT_EQ(sorted[3], Card(1, 0));
    for (const auto& card : sorted)
        EXPECT_FALSE(card->IsUsed());
    // 7 unused cards of stage 0 and all of stage 1; nothing of stage 2.
    EXPECT_EQ(sorted.size(), 7 + Stages()[1]->FillStageUpgrade().size());
}

// Completion needs two things at once: the current stage is the last one, and no card up to it is
// unused. The steps take away one condition at a time, then try an index outside the range.
TEST_F(StageUpgradeGameTest, AllUpgradesCompletedOnlyOnTheLastStageWithEveryReachedCardUsed)
{
    const int last = StageCount() - 1;
    // At least three stages are needed, or stage 1 would already be the last and the first
    // expectation would not test a further stage.
    ASSERT_GE(last, 2);
    UseEveryCardOf(0);
    UseEveryCardOf(1);
    SetStageIndex(1);
    EXPECT_FALSE(Manager().IsAllUpgradeCompleted()) << "a further stage exists";

    for (int stage = 0; stage <= last; ++stage)
        UseEveryCardOf(stage);
    SetStageIndex(last);
    EXPECT_TRUE(Manager().IsAllUpgradeCompleted());
    // The unused card belongs to stage 0 while the current stage is the last, so the check has to
    // look at earlier stages as well as the current one.
    Card(0, 4)->SetIsUsed(false);
    EXPECT_FALSE(Manager().IsAllUpgradeCompleted()) << "one unused card left";

    // An index past the end gives false and one log line. With 5 stages, for example, last is 4,
    // the index becomes 7 and the line must name 7 and a maximum of 5.
    SetStageIndex(last + 3);
    EXPECT_FALSE(Manager().IsAllUpgradeCompleted());
    EXPECT_EQ(LinesWith("IsAllUpgradeCompleted: Invalid stage index " + std::to_string(last + 3) +
                        ". Max stages: " + std::to_string(last + 1))
                  .size(),
              1U);
}

// Walks through five calls, of which two succeed: an exact payment and a rewarded use. The three
// refusals are one unit of cash too little, a card already used, and null.
TEST_F(StageUpgradeGameTest, UseUpgradePaysTheExactCostRefusesOneShortAndTakesARewardedCardAtNoCash)
{
    int events = 0;
    std::vector<std::string> seen;
    // The handler writes to the two locals above by reference. The connection is declared after
    // them and is therefore destroyed before them.
    auto connection = Manager().ActionUpgradeUsed.Connect(
        [&](const CardPtr& _card)
        {
            ++events;
            // Used and paid before the event; the analytics count after it.
            seen.push_back(_card->name() + (_card->IsUsed() ? " used" : " unused") + " index " +
                           std::to_string(DB_PlayerProgress::E_Default()->CurrentStageUpgradeIndex()));
        });
    // Kept as a baseline, so the checks measure growth and do not depend on where the counter
    // stands after the game has started.
    const int index = DB_PlayerProgress::E_Default()->CurrentStageUpgradeIndex();

    const CardPtr porter = Card(0, 0); // 30
    // Cash equal to the cost is the lower limit that still buys the card: 30 - 30 leaves 0.
    SetCash(30);
    EXPECT_TRUE(Manager().UseUpgrade(porter, false));
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(porter->IsUsed());

    const CardPtr profit = Card(0, 1); // 69
    // One short of the cost of 69. A refusal must leave both the cash and the used flag as they
    // were.
    SetCash(68);
    EXPECT_FALSE(Manager().UseUpgrade(profit, false));
    EXPECT_EQ(Cash(), 68);
    EXPECT_FALSE(profit->IsUsed());

    // The same card that was refused at 68 is accepted at 0 once the second argument is true: a
    // rewarded use neither checks nor takes cash.
    SetCash(0);
    EXPECT_TRUE(Manager().UseUpgrade(profit, true));
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(profit->IsUsed());

    // With 1000 at hand, a lack of cash cannot be the reason for the next two refusals.
    SetCash(1000);
    EXPECT_FALSE(Manager().UseUpgrade(profit, false)) << "used twice";
    EXPECT_FALSE(Manager().UseUpgrade(nullptr, false));
    EXPECT_EQ(Cash(), 1000);
    // Two successes give two events, so the three refused calls raised none.
    EXPECT_EQ(events, 2);
    EXPECT_EQ(DB_PlayerProgress::E_Default()->CurrentStageUpgradeIndex(), index + 2);
    // The counter rises after the event, so each handler call reads the value before its own
    // increase: index for the porter, index + 1 for the profit card, and index + 2 once both are
    // done.
    const std::vector<std::string> expected = {porter->name() + " used index " + std::to_string(index),
                                               profit->name() + " used index " + std::to_string(index + 1)};
    EXPECT_EQ(seen, expected);
}

// Two factors of 1.5 tell multiplying from adding: 100 becomes 150 and then 225, whereas adding
// the two bonuses of one half would end at 200.
TEST_F(StageUpgradeGameTest, ProfitCardsCompoundTheFloorPrice)
{
    const auto lobby = Stages()[0]->FillCentralAirport().front();
    // The price lives in the row for the floor's current level, so that is the row to overwrite. A
    // price of 100 keeps both results whole numbers.
    const auto level = (*lobby->Incremental())[static_cast<std::size_t>(lobby->CurrentIncrementalLevel())];
    level->SetPricePerMil(Db::BigInteger(100));
    const CardPtr first = Card(0, 1);  // Lobby Profit x1.5
    const CardPtr second = Card(0, 7); // Lobby Profit x2, made 1.5
    second->SetValue(1.5F);
    // Confirms that no other multiplier is at work yet; otherwise the two results below could not
    // be put down to the cards.
    ASSERT_EQ(lobby->PricePerMil().ToBigInteger(), 100);
    ASSERT_TRUE(Manager().UseUpgrade(first, true));
    EXPECT_EQ(lobby->PricePerMil().ToBigInteger(), 150);
    ASSERT_TRUE(Manager().UseUpgrade(second, true));
    EXPECT_EQ(lobby->PricePerMil().ToBigInteger(), 225);
}

TEST_F(StageUpgradeGameTest, AddCustomerAddsTheTruncatedValue)
{
    const auto chapter = DB_Chapter::E_Chapter1();
    const int before = chapter->BaseCustomerCount();
    const CardPtr guests = Card(0, 6);
    // 2.9 separates cutting off from rounding: the count must rise by 2, where rounding would give
    // 3.
    guests->SetValue(2.9F);
    ASSERT_TRUE(Manager().UseUpgrade(guests, true));
    EXPECT_EQ(chapter->BaseCustomerCount(), before + 2);
}

TEST_F(StageUpgradeGameTest, AddAirportOnALockedFloorChangesNothingButTheCard)
{
    // Stage 1's "Open … Early" card: its floor is still locked.
    CardPtr early;
    // The card is found by a word in its title and the last match wins. The null check below stops
    // the test if no title contains it.
    for (const auto& card : Stages()[1]->FillStageUpgrade())
        if (card->Title().find("Early") != std::string::npos)
            early = card;
    ASSERT_NE(early, nullptr);
    // A card's targets are generic rows. The cast and the null check establish that this one is an
    // airport slot before its lock is read.
    const auto slot = Db::RowAs<DB_Airport>(early->FillObjects().front());
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->IsLocked());
    // Read just before the use, so an increase afterwards comes from using the card and not from
    // the setup.
    const std::uint64_t writes = Data().WriteCount();
    ASSERT_TRUE(Manager().UseUpgrade(early, true));
    TapDriver::Wait(1);
    EXPECT_TRUE(early->IsUsed());
    EXPECT_TRUE(slot->IsLocked());
    EXPECT_GT(Data().WriteCount(), writes) << "the card is saved as used";
}

// Covers both states of a structure card's target. In both the use itself succeeds; the lock
// decides whether the player gets the structure offer.
TEST_F(StageUpgradeGameTest, AddStructureOffersALockedStructureAndSkipsAnUnlockedOne)
{
    using QF::Game::UI::Gameplay::UIStructureUpgrade;
    const CardPtr tower = Card(0, 3);
    const auto structure = Db::RowAs<DB_Structure>(tower->FillObjects().front());
    ASSERT_NE(structure, nullptr);
    // The target is unlocked by hand so that the first half meets a structure that has nothing
    // left to offer.
    structure->SetIsLocked(false);
    ASSERT_TRUE(Manager().UseUpgrade(tower, true));
    TapDriver::Wait(2);
    EXPECT_FALSE(UIStructureUpgrade::Instance()->IsVisible()) << "already unlocked: no offer";
    EXPECT_TRUE(tower->IsUsed());

    // Stage 1's structure card, its structure locked: offered, with the upgrade popup hidden.
    CardPtr cart;
    // find returning 0 means that the title begins with the word; a title that has it further in
    // does not match.
    for (const auto& card : Stages()[1]->FillStageUpgrade())
        if (card->Title().find("Build") == 0)
            cart = card;
    ASSERT_NE(cart, nullptr);
    // The upgrade popup is put on screen first, otherwise finding it hidden at the end would prove
    // nothing.
    UIPopupStageUpgrade::Instance()->Show(true);
    TapDriver::Wait(2);
    ASSERT_TRUE(Manager().UseUpgrade(cart, true));
    TapDriver::WaitSeconds(0.5);
    EXPECT_TRUE(UIStructureUpgrade::Instance()->IsVisible());
    EXPECT_FALSE(UIPopupStageUpgrade::Instance()->IsVisible());
}

TEST_F(StageUpgradeGameTest, AddWorkerWithThreeTargetsPlacesThreeChests)
{
    using QF::Game::Components::Characters::Planes::Plane;
    // Workers of any stage: the card's targets are looked up over the whole chapter.
    auto workers = Stages()[0]->FillPlane();
    // Stage 1's workers are added to reach the three that the test needs. The fatal size check
    // guards the indexing below.
    for (const auto& worker : Stages()[1]->FillPlane())
        workers.push_back(worker);
    ASSERT_GE(workers.size(), 3U);
    const CardPtr porter = Card(0, 0);
    // Replaces the porter card's own targets, so one use has to serve three workers from a mixed
    // list, and the loop checks that none was left out.
    porter->SetObjects({workers[0], workers[1], workers[2]});
    ASSERT_TRUE(Manager().UseUpgrade(porter, true));
    TapDriver::Wait(1);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(workers[i]->IsPackSpawned()) << workers[i]->name();
}

TEST_F(StageUpgradeGameTest, TheUpgradesButtonOpensTheListAndACashCardRaisesItsFloorsPrice)
{
    Card(0, 0)->SetIsUsed(true); // the first cell is then the lobby's profit card
    // Well above the cost of 69, so the tapped card can be paid in cash.
    SetCash(1000);
    const auto lobby = Stages()[0]->FillCentralAirport().front();
    const Db::BigInteger before = lobby->PricePerMil().ToBigInteger();
    ASSERT_TRUE(m_Mouse.TapObject("BtnUpgrades"));
    TapDriver::WaitSeconds(0.6);
    auto& popup = *UIPopupStageUpgrade::Instance();
    ASSERT_TRUE(popup.IsVisible());
    EXPECT_GT(popup.listAdapter->VisibleItemsCount(), 0);
#if defined(HOTEL_SCREENSHOT_DIR)
    // Compiled in only when HOTEL_SCREENSHOT_DIR is defined. A picture that cannot be written then
    // fails the test and prints the reason.
    std::string error;
    ASSERT_TRUE(TestScreenshot::Write("stage-upgrade-popup.png", error)) << error;
#endif
    // Taps by object name and counts on the first cell being the one hit, which is why the porter
    // was taken out of the list beforehand.
    ASSERT_TRUE(m_Mouse.TapObject("btnBuyStageUpgrade"));
    TapDriver::WaitSeconds(0.3);
    EXPECT_TRUE(Card(0, 1)->IsUsed());
    // The lobby's real price is left alone here, so the expectation is worked out from the price
    // read before the tap, times the card's 1.5.
    EXPECT_EQ(lobby->PricePerMil().ToBigInteger(),
              Db::BigInt::FromDouble(Db::BigInt::ToDouble(before) * 1.5));
}

// The popup opened as the game screen opens it, its list filled and its show complete.
class StageUpgradePopupTest : public StageUpgradeGameTest
{
protected:
    using UIFrameStageUpgradeItem = QF::Game::Components::Stages::Upgrade::UI::UIFrameStageUpgradeItem;

    static UIPopupStageUpgrade& Popup() { return *UIPopupStageUpgrade::Instance(); }
    // The popup's separate slot for the card offered in exchange for an ad, not a cell of the
    // list.
    static UIFrameStageUpgradeItem& Rewarded() { return *Popup().upgradeItemRewarded; }
    static void Open()
    {
        Popup().Show(true);
        TapDriver::WaitSeconds(0.6);
    }
    // Tests that open the popup several times close it in between, so each opening judges the
    // level and cash set just before it.
    static void Close()
    {
        Popup().Hide(false);
        TapDriver::Wait(2);
    }
    // The star balance that reaches exactly `_level`.
    static void SetPlayerLevel(int _level)
    {
        // The rows are sorted by XP because their iteration order is not relied on. Level 1 is the
        // smallest threshold, so level 3 reads index 2; a level below 1 or above the row count
        // makes at() throw.
        std::vector<Db::BigInteger> thresholds;
        DB_PlayerLevel::ForEachEntity([&](DB_PlayerLevel& _row) { thresholds.push_back(_row.XP()); });
        std::ranges::sort(thresholds);
        DB_CurrencyBalance::E_Star()->SetAmount(thresholds.at(static_cast<std::size_t>(_level - 1)));
        // A fatal check inside a helper leaves the helper and not the calling test, though the
        // test is still marked as failed.
        ASSERT_EQ(DB_PlayerProgress::E_Default()->CurrentPlayerLevel(), _level);
    }
    // The ad is loaded in the simulated mediation, while AdReady asks the game's ad manager. Used
    // together they show that the manager sees the ad.
    static void LoadRewardedAd()
    {
        Platform::Ads::AdMediation::Simulation()->LoadRewardedAd(
            QF::Core::Managers::AdManager::REWARDED_UNIT_ID());
    }
    static bool AdReady() { return QF::Core::Managers::AdManager::Instance()->IsRewardedAdReady(); }
    static bool Active(const Engine::Handle<Engine::GameObject>& _object) { return _object->activeSelf(); }
};

// The ad is ready throughout, and the first two openings each break one of the other conditions:
// level 2 with no cash, then level 3 with cash for one card. The third meets them together and
// must offer the cheapest card.
TEST_F(StageUpgradePopupTest, TheRewardedOfferNeedsLevelThreeNoAffordableCardAndAReadyAd)
{
    LoadRewardedAd();
    ASSERT_TRUE(AdReady());
    SetCash(0);
    SetPlayerLevel(2);
    Open();
    EXPECT_FALSE(Rewarded().IsVisible()) << "level 2";
    Close();

    SetPlayerLevel(3);
    SetCash(30); // the porter is affordable
    Open();
    EXPECT_FALSE(Rewarded().IsVisible()) << "one card affordable";
    Close();

    SetCash(0);
    Open();
    ASSERT_TRUE(Rewarded().IsVisible());
    EXPECT_EQ(Rewarded().UpgradeData(), Card(0, 0)) << "the cheapest card";
    EXPECT_TRUE(Rewarded().IsRewarded());

    // Using it refills the list without the card and hides the slot.
    const Db::BigInteger before = Cash();
    // Called on the slot itself, so no ad is played; the test is about what follows a rewarded
    // use: cash unchanged, card used, slot hidden and list refilled.
    Rewarded().UseUpgrade(true);
    EXPECT_EQ(Cash(), before) << "a rewarded card is not paid";
    TapDriver::Wait(3);
    EXPECT_TRUE(Card(0, 0)->IsUsed());
    EXPECT_FALSE(Rewarded().IsVisible());
    const auto models = Popup().listAdapter->Data.List;
    EXPECT_TRUE(std::none_of(models.begin(), models.end(),
                             [](const auto& _model) { return _model.Data == Card(0, 0); }));
}

TEST_F(StageUpgradePopupTest, TheLastCardOfAStageShowsTheNextStagePanelWithItsLevelLock)
{
    SetPlayerLevel(2);
    // Stages 0 to 2 are used up while a later stage exists, so the popup has no card to list and
    // must show the way to the next stage instead.
    SetStageIndex(2);
    for (int stage = 0; stage <= 2; ++stage)
        UseEveryCardOf(stage);
    Open();
    TapDriver::WaitSeconds(0.3);
    ASSERT_TRUE(Popup().IsVisible());
    EXPECT_EQ(Popup().listAdapter->VisibleItemsCount(), 0);
    ASSERT_TRUE(Active(Popup().m_NewStageUnlockContainer));
    // The next stage needs level 3 and the player has 2, so the level lock is shown and the part
    // with the cash button stays hidden.
    EXPECT_EQ(Popup().lockedWithLevelText->text(), "3");
    EXPECT_TRUE(Active(Popup().lockedWithLevelUI));
    EXPECT_FALSE(Active(Popup().unlockWithCurrencyUI)) << "the button lies in the cash part";
    // The expected cost is taken from the floor that the chapter controller names as next, so the
    // test holds no price of its own.
    auto* floor = QF::Game::Components::Chapter::ChapterController::Instance()->GetNextUnlockCentralAirport();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(Popup().m_NewStageUnlockCostText->text(),
              QF::Core::Utilities::BigIntegerExtensions::GetPrettyValue(
                  floor->IncrementalController()->GetNextIncrementalValue()->Cost()));
#if defined(HOTEL_SCREENSHOT_DIR)
    std::string error;
    ASSERT_TRUE(TestScreenshot::Write("stage-upgrade-next-stage.png", error)) << error;
#endif
}

TEST_F(StageUpgradePopupTest, OnTheLastStageThePopupClosesOnceAndOpensTheChapterUnlock)
{
    using QF::Game::UI::Popups::UnlockLevel::UIPopupUnlockChapter;
    const int last = StageCount() - 1;
    for (int stage = 0; stage <= last; ++stage)
        UseEveryCardOf(stage);
    SetStageIndex(last);
    int hides = 0;
    // Connected before the popup is shown, so a hide that starts straight away is counted too.
    auto connection = Popup().ActionHideStart.Connect([&hides] { ++hides; });
    Popup().Show(true);
    // Longer than the wait in Open, because the popup has to show, close by itself and give way to
    // the chapter popup within this time.
    TapDriver::WaitSeconds(1.5);
    EXPECT_FALSE(Popup().IsVisible());
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(UIPopupUnlockChapter::Instance()->IsVisible());
}

TEST_F(StageUpgradePopupTest, SubtitlesCountTheTargetsOrShowTheValue)
{
    // The slot is filled directly with one card and the popup stays closed, since only the texts
    // are read.
    UIFrameStageUpgradeItem& view = Rewarded();
    const CardPtr speed = Card(0, 5); // two worker types
    ASSERT_EQ(speed->FillObjects().size(), 2U);
    view.Initialize({speed}, false);
    EXPECT_EQ(view.subTitleText->text(), "Faster worker types: 2");
    EXPECT_EQ(view.costText->text(),
              QF::Core::Utilities::BigIntegerExtensions::GetPrettyValue(speed->Cost()));
    const CardPtr guests = Card(0, 6); // no targets
    // The subtitle shows 1.5 with its fraction, although using such a card adds a truncated number
    // of customers.
    guests->SetValue(1.5F);
    view.Initialize({guests}, false);
    EXPECT_EQ(view.subTitleText->text(), "+1.5 guests");
}

// The popup is not opened in this test. The card sits on the game screen and has to appear and
// disappear by itself as level, cash and use change.
TEST_F(StageUpgradePopupTest, TheGameScreensCardHidesAfterItsUseButtonIsTapped)
{
    using QF::Game::UI::Screens::Game::UIScreenGame;
    SetPlayerLevel(3);
    SetCash(100); // the porter (30) is the first affordable card in stage order
    // Nothing is called to show the card; the wait leaves the game time to notice the new level
    // and cash.
    TapDriver::WaitSeconds(1.1);
    auto& card = *UIScreenGame::Instance()->frameStageUpgradeScreenItem;
    ASSERT_TRUE(card.IsVisible());
    ASSERT_EQ(card.UpgradeData(), Card(0, 0));
    TapDriver::WaitSeconds(0.5);
    ASSERT_TRUE(m_Mouse.TapObject("BtnUseStageUpgrade"));
    TapDriver::Wait(2);
    EXPECT_TRUE(Card(0, 0)->IsUsed());
    EXPECT_FALSE(card.IsVisible());
}

} // namespace
