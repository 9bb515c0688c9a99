/*
 * Runs the whole game and checks what the game screen's once-a-second refresh does to its buttons,
 * badges, counters and upgrade card. A test changes database rows or a manager's state, waits a
 * little over a second with NextPass, then reads visibility and text from the screen. Where the
 * order or the animation of a change matters, Watch records the show and hide signals with their
 * frame numbers in m_Moments. The last fixture starts no game: it builds a screen by hand to test
 * how its button list becomes a lookup by id.
 */
#include "support/CaseName.h"
#include "support/RunningGameTest.h"

#include "core/ui/Alert/UIAlert.h"
#include "core/ui/Button/UIButton.h"
#include "core/utilities/LocalNow.h"
#include "game/boost/BoostManager.h"
#include "game/challenges/DailyChallengeManager.h"
#include "game/shop/ShopManager.h"
#include "game/stages/UIFrameStageUpgradeScreenItem.h"
#include "game/stages/UIPopupStageUpgrade.h"
#include "game/ui/gameplay/UIBoosterRewarded.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_Boost.h>
#include <DB_Currency.h>
#include <DB_CurrencyBalance.h>
#include <DB_DailyActivityReward.h>
#include <DB_DailyActivityRewardMileStone.h>
#include <DB_DailyChallenge.h>
#include <DB_LootBox.h>
#include <DB_MainCharacterLootBoxInventory.h>
#include <DB_PlayerProgress.h>
#include <DB_PurchasedShopItem.h>
#include <DB_Shop.h>
#include <DB_ShopItem.h>
#include <DB_StageUpgrade.h>
#include <engine/Time.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::Game::UI::Screens::Game::UIScreenGame;
using UIElement = QF::UI::Core::Components::Element::UIElement;
using eVisibility = UIElement::eVisibility;

// The game screen of the running game (its first conversation left open: it does not stop the refresh).
class GameScreenTest : public RunningGameTest
{
protected:
    // A failed assertion here is fatal, and GoogleTest then skips the test body, so the tests may
    // take a started game and a visible screen for granted.
    void SetUp() override
    {
        RunningGameTest::SetUp();
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(Screen().IsVisible());
        // The pass inside the chapter load's Show found the game state Initializing; the next one's
        // animations end within half a second.
        NextPass();
        TapDriver::WaitSeconds(0.5);
    }

    // Dereferences the singleton without a check, so it must not be called before StartGame has
    // succeeded.
    static UIScreenGame& Screen() { return *UIScreenGame::Instance(); }
    // Long enough for the next pass of the once-a-second refresh.
    static void NextPass() { TapDriver::WaitSeconds(1.05); }
    // A null element counts as not shown, so a false answer alone does not tell a hidden element
    // from a missing one. Pair it with a case where the same element is expected to show.
    static bool Shown(const UIElement* _element) { return _element != nullptr && _element->IsVisible(); }
    // Takes the first item of the loot box shop, so the tests depend on the order of that shop's
    // items and on the list not being empty.
    static std::shared_ptr<DB_ShopItem> FreeBox() { return DB_Shop::E_LootBoxes()->ShopItem()->front(); }
    static std::string Text(const Engine::Handle<Engine::UI::Text>& _text) { return _text->text(); }
    // Sets the balance outright instead of adding to it: 10 followed by 30 leaves 30 stars, not
    // 40.
    static void SetStars(int _stars) { DB_CurrencyBalance::E_Star()->SetAmount(Db::BigInteger(_stars)); }

    // The moments of the elements, in order, with the frame of each.
    struct Moment
    {
        std::string What;
        std::int64_t Frame;
    };
    // Connects to the start and the end of both transitions, so one full show or hide adds two
    // moments. The name is captured by value because the handlers run long after this call has
    // returned.
    void Watch(UIElement& _element, const std::string& _name)
    {
        m_Watching += _element.ActionShowStart.Connect([this, _name] { Note(_name + " show"); });
        m_Watching += _element.ActionShowComplete.Connect([this, _name] { Note(_name + " shown"); });
        m_Watching += _element.ActionHideStart.Connect([this, _name] { Note(_name + " hide"); });
        m_Watching += _element.ActionHideComplete.Connect([this, _name] { Note(_name + " hidden"); });
    }
    // The frame number is what tells an instant change from an animated one: start and end share a
    // frame in the first case and lie in different frames in the second.
    void Note(const std::string& _what) { m_Moments.push_back({_what, Engine::Time::frameCount()}); }
    // Leaves the frames out, so that a whole sequence can be compared with a fixed list whatever
    // frame the test happens to be in.
    std::vector<std::string> MomentNames() const
    {
        std::vector<std::string> names;
        for (const Moment& moment : m_Moments)
            names.push_back(moment.What);
        return names;
    }

    std::vector<Moment> m_Moments;
    Engine::Connections m_Watching;
};

TEST_F(GameScreenTest, NothingIsRefreshedInInitializingAndAllWithinASecondOfGame)
{
    Game().GameState = GameManager::eGameState::Initializing;
    // A hide ends the running refresh loop, so the show that follows starts a new one while the
    // state is already Initializing.
    Screen().Hide(false);
    Screen().Show(false);
    // The raised limit is the probe: the text turns from "0/1" into "0/2" as soon as a pass runs,
    // so an unchanged text after three seconds means that none did.
    FreeBox()->SetPurchaseLimit(2);
    TapDriver::WaitSeconds(3);
    EXPECT_EQ(Text(Screen().txtFreeBoxPurchaseText), "0/1") << "no pass while the chapter loads";

    Game().GameState = GameManager::eGameState::Game;
    EXPECT_TRUE(TapDriver::WaitUntil([] { return Text(Screen().txtFreeBoxPurchaseText) == "0/2"; }, 61));
}

// Takes the free box and gives it back, and compares the two transitions. Hiding is instant and
// starts with the badge; showing is animated and starts with the button.
TEST_F(GameScreenTest, TheFreeBoxHidesBadgeThenButtonAtOnceWhenTakenAndShowsButtonThenBadgeAnimated)
{
    EXPECT_EQ(Text(Screen().txtFreeBoxPurchaseText), "0/1");
    EXPECT_TRUE(Shown(Screen().btnFreeBox.Get()));
    EXPECT_TRUE(Shown(Screen().alertFreeBox.Get()));
    Watch(*Screen().btnFreeBox, "button");
    Watch(*Screen().alertFreeBox, "badge");

    QF::Game::Components::Shop::ShopManager::SaveProductToDB(FreeBox());
    NextPass();
    EXPECT_EQ(Text(Screen().txtFreeBoxPurchaseText), "1/1");
    EXPECT_FALSE(Shown(Screen().btnFreeBox.Get()));
    EXPECT_FALSE(Shown(Screen().alertFreeBox.Get()));
    // Fatal on a mismatch, because front() and back() below need a list that is not empty. Moments
    // are added in time order, so equal first and last frames put the ones between in that frame
    // too.
    ASSERT_EQ(MomentNames(),
              (std::vector<std::string>{"badge hide", "badge hidden", "button hide", "button hidden"}));
    EXPECT_EQ(m_Moments.front().Frame, m_Moments.back().Frame) << "without animation";

    // Drops the four hide moments, so that the indices below count from the start of the show.
    m_Moments.clear();
    // The predicate accepts any row, which is enough because the test has made a single purchase.
    // Setting the amount to zero makes the box available again while the row stays.
    DB_PurchasedShopItem::FindEntity([](const DB_PurchasedShopItem&) { return true; })->SetPurchasedAmount(0);
    NextPass();
    // NextPass may end just after the pass has started the animations; the extra half second lets
    // both "shown" moments arrive, which makes four in all.
    TapDriver::WaitSeconds(0.5);
    EXPECT_EQ(Text(Screen().txtFreeBoxPurchaseText), "0/1");
    const std::vector<std::string> moments = MomentNames();
    ASSERT_EQ(moments.size(), 4u);
    EXPECT_EQ(moments[0], "button show");
    EXPECT_EQ(moments[1], "badge show");
    // Both shows begin in the same pass. The order in which they finish is left open; the next
    // check asks just that the first finish falls in a later frame than the starts.
    EXPECT_EQ(m_Moments[0].Frame, m_Moments[1].Frame);
    EXPECT_LT(m_Moments[1].Frame, m_Moments[2].Frame) << "animated";
}

TEST_F(GameScreenTest, ACashProfitBoostAloneKeepsTheActiveBoostsButtonHiddenATimedSpeedBoostShowsIt)
{
    auto& boosts = *QF::Game::Components::Boost::BoostManager::Instance();
    boosts.ActivateBoost(DB_Boost::E_AdBoost());
    NextPass();
    EXPECT_FALSE(Shown(Screen().btnActiveBoosts.Get()));

    // The first boost is not taken away, so the button must appear because of the speed boost that
    // joins it.
    boosts.ActivateBoost(DB_Boost::GetEntity("Plane Speed x2"));
    NextPass();
    EXPECT_TRUE(Shown(Screen().btnActiveBoosts.Get()));
}

// One table row: the currency, price and purchase state of a single item, with the badge expected
// for it. The rows use designated initializers, which must follow the order of these fields.
struct ShopBadgeCase
{
    const char* Name;
    const char* Currency;
    int Price;
    // When true, the test records one purchase against a limit of one. The default lets the other
    // rows leave the field out.
    bool LimitReached = false;
    bool Badge;
};

using TestSupport::PrintTo;

class ShopBadgeTest : public GameScreenTest, public ::testing::WithParamInterface<ShopBadgeCase>
{
};

// Isolates one item: the whole shop is first put into a state that cannot light the badge, then
// this item alone gets the row's currency and price.
TEST_P(ShopBadgeTest, OneItemDecidesTheShopBadge)
{
    const ShopBadgeCase& row = GetParam();
    // Every other item is sold for real money, which never lights the badge.
    DB_ShopItem::ForEachEntity([](DB_ShopItem& _item)
                               { _item.SetPriceCurrency(DB_Currency::E_RealMoney()); });
    const auto item = DB_ShopItem::GetEntity("Small Cash Pack");
    // Must come after the loop above, which has set this item to real money as well.
    item->SetPriceCurrency(DB_Currency::GetEntity(row.Currency));
    item->SetPrice(row.Price);
    item->SetPurchaseLimit(1);
    if (row.LimitReached)
        QF::Game::Components::Shop::ShopManager::SaveProductToDB(item);
    NextPass();
    EXPECT_EQ(Shown(Screen().alertShop.Get()), row.Badge);
}

// Price alone does not decide: 2 ad watches light the badge while 20 gems do not, and a price of 0
// in real money leaves it dark. The last row differs from the first just in the purchase already
// made.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopBadgeTest,
    ::testing::Values(
        ShopBadgeCase{.Name = "FreeInGems", .Currency = "Gem", .Price = 0, .Badge = true},
        ShopBadgeCase{.Name = "PricedInGems", .Currency = "Gem", .Price = 20, .Badge = false},
        ShopBadgeCase{.Name = "AnAdWatch", .Currency = "AdWatch", .Price = 2, .Badge = true},
        ShopBadgeCase{.Name = "FreeForRealMoney", .Currency = "RealMoney", .Price = 0, .Badge = false},
        ShopBadgeCase{
            .Name = "FreeButTaken", .Currency = "Gem", .Price = 0, .LimitReached = true, .Badge = false}),
    TestSupport::CaseName());

// Follows the challenge button through its states: no list hides it, a list shows it with the time
// left, a completed challenge lights its badge and a collected reward puts the badge out.
TEST_F(GameScreenTest, ChallengesShowTheHoursAndMinutesLeftOfTheGameDayAndABadgeForACompletedOne)
{
    auto& challenges = *QF::Game::Components::Challenges::DailyChallengeManager::Instance();
    challenges.Challenges.reset();
    NextPass();
    EXPECT_FALSE(Shown(Screen().btnChallenges.Get())) << "no challenges today";
    const auto challenge = DB_DailyChallenge::GetEntity(0);
    challenges.Challenges = DB_DailyChallenge::List{challenge};
    // The game day ends 24 h after the first launch: 5 h 7 min from now.
    const auto progress = DB_PlayerProgress::E_Default();
    // -24 + 5 hours and +7 minutes put the first launch 18 h 53 min in the past, which leaves 5 h
    // 7 min of the 24 hours.
    progress->SetFirstLoginTime(QF::Core::Utilities::LocalNow().AddHours(-24 + 5).AddMinutes(7));
    NextPass();
    EXPECT_TRUE(Shown(Screen().btnChallenges.Get()));
    EXPECT_EQ(Text(Screen().txtChallengeRemainingTime), "5H 7M");
    EXPECT_FALSE(Shown(Screen().alertChallenges.Get()));

    challenge->SetCompletedAmount(challenge->RequiredAmount());
    NextPass();
    EXPECT_TRUE(Shown(Screen().alertChallenges.Get()));
    // The challenge stays completed, so the badge goes out because of the collected reward alone.
    challenge->SetIsRewardCollected(true);
    NextPass();
    EXPECT_FALSE(Shown(Screen().alertChallenges.Get()));
}

TEST_F(GameScreenTest, TheUpgradeCardWaitsForLevelThreeAndGivesWayToTheUpgradePopup)
{
    using QF::Game::Components::Stages::Upgrade::UI::UIPopupStageUpgrade;
    auto* card = Screen().frameStageUpgradeScreenItem.Get();
    // At this level the badge already lights for an affordable upgrade; the card alone waits for
    // level 3.
    SetStars(10); // level 2
    NextPass();
    EXPECT_TRUE(Shown(Screen().alertUpgrades.Get())) << "100 cash buys the 30-cash porter";
    EXPECT_FALSE(Shown(card));

    SetStars(30); // level 3
    NextPass();
    ASSERT_TRUE(Shown(card));
    // Fatal, because the next line reads the title through Data.
    ASSERT_TRUE(card->Model().Data);
    EXPECT_EQ(card->Model().Data->Title(), "Hire a Porter") << "the first affordable card in chapter order";
    EXPECT_EQ(card->titleText->text(), "Hire a Porter");
    EXPECT_FALSE(card->IsRewarded());

    UIPopupStageUpgrade::Instance()->Show({}, {}, true);
    NextPass();
    EXPECT_FALSE(Shown(card));
    EXPECT_TRUE(Shown(Screen().alertUpgrades.Get())) << "only the card gives way";
}

TEST_F(GameScreenTest, WithNoAffordableCardTheBadgeAndTheCardHide)
{
    SetStars(30);
    NextPass();
    ASSERT_TRUE(Shown(Screen().frameStageUpgradeScreenItem.Get()));
    // One below the porter's price of 30. As the badge goes out as well, this also relies on no
    // other offered upgrade costing 29 or less.
    DB_CurrencyBalance::E_Cash()->SetAmount(Db::BigInteger(29));
    NextPass();
    EXPECT_FALSE(Shown(Screen().alertUpgrades.Get()));
    EXPECT_FALSE(Shown(Screen().frameStageUpgradeScreenItem.Get()));
}

TEST_F(GameScreenTest, AnUnopenedLootBoxReplaysTheButtonsShowOnEveryPass)
{
    EXPECT_FALSE(Shown(Screen().btnLootBox.Get()));
    int shows = 0;
    // Connected before the loot box is added, so that the first show is counted too; the later
    // subtraction of `first` leaves just the replays.
    m_Watching += Screen().btnLootBox->ActionShowStart.Connect([&shows] { ++shows; });
    DB_MainCharacterLootBoxInventory::NewEntity()->SetLootBox(DB_LootBox::GetEntity(0));
    NextPass();
    EXPECT_TRUE(Shown(Screen().btnLootBox.Get()));
    EXPECT_EQ(Text(Screen().txtLootBoxAmount), "1");
    const int first = shows;
    TapDriver::WaitSeconds(3.2);
    EXPECT_EQ(shows - first, 3);
    EXPECT_TRUE(Screen().btnLootBoxLock->gameObject().activeSelf())
        << "player level 1 with the inventory shown";
}

TEST_F(GameScreenTest, TwoShowsRunOneLoop)
{
    DB_MainCharacterLootBoxInventory::NewEntity()->SetLootBox(DB_LootBox::GetEntity(0));
    // SetUp has already left the screen visible, so these calls come on top of a loop that is
    // running.
    Screen().Show(false);
    Screen().Show(false);
    int shows = 0;
    // Connected after both shows, so a pass run inside Show itself is not counted. In 4.5 seconds
    // one loop makes four passes, while two loops would make about eight.
    m_Watching += Screen().btnLootBox->ActionShowStart.Connect([&shows] { ++shows; });
    TapDriver::WaitSeconds(4.5);
    EXPECT_EQ(shows, 4) << "a pass a second, not two";

    Screen().Hide(false);
    // Reset after the hide, so that just the shows from then on are counted.
    shows = 0;
    TapDriver::WaitSeconds(2);
    EXPECT_EQ(shows, 0) << "a hide ends the loop";
}

// Looks buttons up by id. The bundle ids equal the names of shop rows, so renaming such a row
// without its registry entry breaks the lookup.
TEST_F(GameScreenTest, TheRegistryFindsTheOffersAndTheBundlesAndWarnsOfAnUnknownId)
{
    for (const char* id : {"PlaneSpeed", "Investor"})
    {
        auto* button = Screen().GetButton(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_NE(button->GetComponent<QF::Game::UI::Gameplay::UIBoosterRewarded>(), nullptr) << id;
    }
    for (const char* id : {"Starter Bundle", "No Ads Bundle"})
        EXPECT_NE(Screen().GetButton(id), nullptr) << id << " is a shop bundle's row name";
    // Has to be checked before the unknown id is asked for, since that lookup writes the very line
    // searched for here.
    EXPECT_TRUE(LinesWith("Button ID not found").empty());

    EXPECT_EQ(Screen().GetButton("Nothing"), nullptr);
    EXPECT_EQ(LinesWith("Button ID not found: Nothing").size(), 1u);
}

TEST_F(GameScreenTest, TheLoginBadgeAsksTheLoginRewardFirstThenThePlayTimeMilestones)
{
    NextPass();
    EXPECT_FALSE(Shown(Screen().alertDailyLoginReward.Get())) << "the first day";
    // Lights the badge through play time while the login reward is not yet due, so each source is
    // tested alone.
    DB_DailyActivityReward::E_Default()->SetCurrentPlayTime(5);
    NextPass();
    EXPECT_TRUE(Shown(Screen().alertDailyLoginReward.Get())) << "five minutes played";
    // With the play time back at zero, the badge seen after 24 hours can come just from the login
    // reward.
    DB_DailyActivityReward::E_Default()->SetCurrentPlayTime(0);
    NextPass();
    EXPECT_FALSE(Shown(Screen().alertDailyLoginReward.Get()));
    Advance(std::chrono::hours(24));
    NextPass();
    EXPECT_TRUE(Shown(Screen().alertDailyLoginReward.Get())) << "a day since the first login";
}

// A screen of the test's own, with a registry holding one id twice.
class GameScreenRegistryTest : public ManagerSceneTest
{
};

TEST_F(GameScreenRegistryTest, ADuplicateIdIsReportedAndTheFirstEntryWins)
{
    // Filled in by the build callback and used after it; these are plain pointers that own
    // nothing.
    UIScreenGame* screen = nullptr;
    UIScreenGame::UIButton* first = nullptr;
    UIScreenGame::UIButton* second = nullptr;
    Build("Registry",
          [&]
          {
              auto button = [](const char* _name)
              {
                  return Engine::UI::RectTransform::CreateObject(_name)
                      .gameObject()
                      .AddComponent<UIScreenGame::UIButton>();
              };
              first = button("First");
              second = button("Second");
              screen = Engine::UI::RectTransform::CreateObject("UIScreenGame")
                           .gameObject()
                           .AddComponent<UIScreenGame>();
              // Three entries with two distinct ids. The third repeats "Investor" with another
              // button, so the lookup must still give `first`, and the dictionary ends with two
              // entries.
              screen->listButton = {{"Investor", first}, {"PlaneSpeed", second}, {"Investor", second}};
          });
    int duplicates = 0;
    // Compares whole lines, so another message that merely contains this text would not be
    // counted.
    for (const auto& [type, line] : m_Log.Lines)
        duplicates += line == "Duplicate Button ID found: Investor" ? 1 : 0;
    EXPECT_EQ(duplicates, 1);
    EXPECT_EQ(screen->GetButton("Investor"), first);
    EXPECT_EQ(screen->GetButton("PlaneSpeed"), second);
    EXPECT_EQ(screen->buttonDictionary.size(), 2u);
}

} // namespace
