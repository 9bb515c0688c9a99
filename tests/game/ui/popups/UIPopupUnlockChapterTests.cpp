/*
 * Drives the chapter unlock popup in a launched game, with real taps and database rows. The
 * fixture shrinks the stages, swaps in known rewards and rebuilds the popup's list; a test then
 * sets stage levels, opens the popup and compares its widgets, the wallet, the item inventory and
 * the player's progress. Levels must be set before opening, and the list must be rebuilt with
 * Initialize() after reward rows or the stage index change. The claim is followed through its
 * delay, the loading screen and the chapter change.
 */
#include "game/core/startup/StartUpTest.h"
#include "support/TapDriver.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"
#include "game/managers/MainCharacterInventoryManager.h"
#include "game/ui/popups/UIPopupUnlockChapter.h"
#include "game/ui/popups/UIUnlockStageRewardItem.h"
#include "game/ui/screens/UIScreenStageLoading.h"

#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_CharacterItem.h>
#include <DB_CompleteReward.h>
#include <DB_Currency.h>
#include <DB_Incremental.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <engine/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <string>
#include <vector>

namespace
{

using QF::Core::Managers::WalletManager;
using QF::Game::UI::Popups::UnlockLevel::UIPopupUnlockChapter;
using QF::Game::UI::Popups::UnlockLevel::UIUnlockStageRewardItem;
using StageLoading = QF::Game::UI::Screens::StageLoading::UIScreenStageLoading;

// Each floor of the first chapter keeps 11 level rows: 10 levels to buy, 4 stages x 10 = 40 for the chapter.
constexpr int kLevelsPerStage = 10;
constexpr int kChapterLevels = 4 * kLevelsPerStage;

// The game started on chapter 1, its stages cut down to 10 levels each, and the first stage's completion
// rewards replaced by 500 Gem, a character item x2 and 3 RealMoney (a currency without a wallet balance).
class UnlockChapterTest : public StartUpTest
{
protected:
    // The game has to be initialized before the rows are touched, and the popup's list is rebuilt
    // last, so that it reads the replaced rewards.
    void SetUp() override
    {
        StartUpTest::SetUp();
        Launch();
        ASSERT_TRUE(RunUntilInitialized());
        // Indices 0 to 10 stay and deletion starts at 11, which leaves 11 rows. The first row is
        // the starting one, so ten can be bought per floor.
        for (const auto& stage : Stages())
            for (const auto& floor : stage->FillCentralAirport())
            {
                const auto levels = floor->FillIncremental();
                for (std::size_t i = kLevelsPerStage + 1; i < levels.size(); ++i)
                    levels[i]->Delete();
            }
        const auto first = Stages().front();
        // The stage's own rewards go first; otherwise they would stand in the list next to the
        // three added below and the exact comparisons would fail.
        DeleteRewards(*first);
        AddReward(*first, DB_Currency::E_Gem(), 500);
        AddReward(*first, DB_CharacterItem::GetEntity(0), 2);
        AddReward(*first, DB_Currency::E_RealMoney(), 3);
        Popup().Initialize(); // as the chapter load does
        m_Tap.Wait(1);
    }

    static void DeleteRewards(const DB_Stage& _stage)
    {
        // A stage may have no reward collection at all, so the pointer is tested before it is
        // walked.
        if (const auto rewards = _stage.CompleteReward())
            for (const auto& reward : *rewards)
                reward->Delete();
    }
    static void AddReward(const DB_Stage& _stage, const Db::RowArg<DB_ViewReward>& _reward, long _amount)
    {
        // The row is filled inside the creation callback, so the stage, the reward and the amount
        // are supplied by this one call.
        DB_CompleteReward::NewEntity(_stage,
                                     [&](DB_CompleteReward& _row)
                                     {
                                         _row.SetReward(_reward);
                                         _row.SetAmount(Db::BigInteger(_amount));
                                     });
    }
    static Db::TypedRowList<DB_Stage> Stages() { return DB_Chapter::E_Chapter1()->FillStage(); }
    // Buys levels of each stage's floor, in stage order.
    static void SetStageLevels(const std::vector<int>& _levels)
    {
        // The i-th number goes to the i-th stage's first floor. The vector may be shorter than the
        // stage list, which leaves the later stages alone, but it must not be longer, since the
        // index is not checked.
        const auto stages = Stages();
        for (std::size_t i = 0; i < _levels.size(); ++i)
            stages[i]->FillCentralAirport().front()->SetCurrentIncrementalLevel(_levels[i]);
    }
    static UIPopupUnlockChapter& Popup() { return *UIPopupUnlockChapter::Instance(); }
    // Returned by value, so a test can keep the amount from before a tap and compare it with the
    // one after.
    static Db::BigInteger Gems() { return WalletManager::Instance()->GetCurrencyBalance("Gem")->Amount(); }
    static int Items() { return DB_MainCharacterItemInventory::CountEntities(); }
    void Open()
    {
        Popup().Show(true);
        m_Tap.WaitSeconds(0.7); // the close button shows after its delay
    }

    TapDriver m_Tap;
};

TEST_F(UnlockChapterTest, TwelveOfFortyShowsTheChapterAndItsRewardsWithTheButtonOff)
{
    // 5 + 4 + 3 + 0 = 12 levels out of 4 x 10 = 40, so no stage is complete and the popup has to
    // show progress instead of the button.
    SetStageLevels({5, 4, 3, 0});
    Open();

    ASSERT_TRUE(Popup().IsVisible());
    EXPECT_EQ(Popup().sliderProgressText->text(), "12/40");
    // The slider runs in levels, not in a 0 to 1 fraction: 12 of a maximum of 40.
    EXPECT_FLOAT_EQ(Popup().sliderProgress->value(), 12.0f);
    EXPECT_FLOAT_EQ(Popup().sliderProgress->maxValue(), static_cast<float>(kChapterLevels));
    EXPECT_FALSE(Popup().btnUnlock->IsInteractable());
    EXPECT_FALSE(Popup().btnUnlock->gameObject().activeSelf()) << "the bar until every stage is done";
    EXPECT_TRUE(Popup().sliderProgress->gameObject().activeSelf());
    EXPECT_EQ(Popup().txtExpand->text(), "EXPAND");
    EXPECT_EQ(Popup().nextChapterText->text(), "Chapter1") << "the chapter being completed";
    EXPECT_EQ(Popup().nextChapterIcon->sprite(), "icon/chapter1-splash");

    // The rewards of the stages up to the current one (the first), in table order, amounts as plain digits.
    ASSERT_TRUE(Popup().RewardItems().has_value());
    // Collected in list order and compared as whole vectors below, so a missing, extra or swapped
    // reward fails as well as a wrong one.
    std::vector<std::string> amounts;
    std::vector<std::string> icons;
    for (const auto& item : *Popup().RewardItems())
    {
        amounts.push_back(item->txtAmount->text());
        icons.push_back(item->imgItemIcon->sprite());
        EXPECT_EQ(item->gameObject().parent(), &Popup().rewardsContainer->gameObject());
    }
    EXPECT_EQ(amounts, (std::vector<std::string>{"500", "2", "3"}));
    EXPECT_EQ(icons, (std::vector<std::string>{DB_Currency::E_Gem()->DefaultIcon().Path,
                                               DB_CharacterItem::GetEntity(0)->DefaultIcon().Path,
                                               DB_Currency::E_RealMoney()->DefaultIcon().Path}));
    EXPECT_FALSE(m_Tap.TapObject("BtnUnlock")) << "not on screen";
}

TEST_F(UnlockChapterTest, TheClaimPaysInListOrderThenUnlocksTheNextChapterAfterOneAndAHalfSeconds)
{
    // All four stages at 10 of 10 make 40 of 40, the state in which the button takes the place of
    // the bar.
    SetStageLevels({10, 10, 10, 10});
    Open();
    EXPECT_TRUE(Popup().btnUnlock->gameObject().activeSelf()) << "switched on the frame after the show";
    EXPECT_FALSE(Popup().sliderProgress->gameObject().activeSelf());
    EXPECT_TRUE(Popup().btnUnlock->IsInteractable());

    // What the claim pays, in order: the Gem flight from its icon, then the two items.
    std::vector<std::string> paid;
    Engine::GameObject* sender = nullptr;
    float particleSeconds = 0;
    // Declared after the locals that the callbacks capture by reference, so it is destroyed before
    // them.
    Engine::Connections subscriptions;
    subscriptions += WalletManager::Instance()->GetCurrencyBalance("Gem")->ActionAddBalance.Connect(
        [&](Engine::GameObject* _sender, float _seconds, bool)
        {
            paid.push_back("Gem");
            sender = _sender;
            particleSeconds = _seconds;
        });
    subscriptions += QF::Game::Managers::MainCharacterInventoryManager::Instance()->ActionItemAdded.Connect(
        [&] { paid.push_back("Item"); });
    // The baselines are read just before the tap, so only what the claim pays counts in the
    // differences.
    const Db::BigInteger gems = Gems();
    const int items = Items();
    // Emptied so that the RealMoney line looked for below can only come from this claim.
    m_Log.Lines.clear();

    ASSERT_TRUE(m_Tap.TapObject("BtnUnlock"));
    // The item reward of 2 is reported as two separate additions, while RealMoney adds no entry
    // because it has no balance to pay into.
    EXPECT_EQ(paid, (std::vector<std::string>{"Gem", "Item", "Item"}));
    EXPECT_EQ(Gems(), gems + Db::BigInteger(500));
    EXPECT_EQ(Items(), items + 2);
    // Checked before front() is taken, which would be undefined on an empty list.
    ASSERT_FALSE(Popup().RewardItems()->empty());
    EXPECT_EQ(sender, &Popup().RewardItems()->front()->imgItemIcon->gameObject());
    EXPECT_FLOAT_EQ(particleSeconds, 0.25f);
    const auto sources = NamedEvents("currency_source");
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources.back().value("source", ""), UIUnlockStageRewardItem::kSource);
    EXPECT_FALSE(LinesWith("No wallet balance of RealMoney").empty()) << "an error, and nothing paid";
    EXPECT_FALSE(Popup().btnUnlock->IsInteractable()) << "off at the press";

    // 1.4 s is just short of the delay of one and a half seconds and the 0.2 s below brings it to
    // 1.6 s, so the two waits enclose the moment of the switch.
    m_Tap.WaitSeconds(1.4);
    EXPECT_TRUE(Popup().IsVisible());
    EXPECT_FALSE(StageLoading::Instance()->IsVisible());
    m_Tap.WaitSeconds(0.2);
    EXPECT_FALSE(Popup().IsVisible()) << "hidden at once";
    EXPECT_TRUE(StageLoading::Instance()->IsVisible());
    // The chapter change, once the screen is up; the game plays on in chapter 2.
    ASSERT_TRUE(RunUntil([] { return Game().GameState == eGameState::Initializing; }, 120));
    // Chapter indices start at zero, so 1 is the second chapter.
    EXPECT_EQ(DB_PlayerProgress::E_Default()->CurrentChapterIndex(), 1);
    ASSERT_TRUE(RunUntil([] { return Game().GameState == eGameState::Game; }));
    EXPECT_FALSE(StageLoading::Instance()->IsVisible());
}

// F8: closing and reopening the popup while the claim's unlock is under way neither re-enables the button
// nor pays again, and the chapter advances once.
TEST_F(UnlockChapterTest, AReopeningWhileTheUnlockIsUnderWayPaysOnce)
{
    SetStageLevels({10, 10, 10, 10});
    Open();
    const Db::BigInteger gems = Gems();
    ASSERT_TRUE(m_Tap.TapObject("BtnUnlock"));
    // The result is ignored on purpose: what matters is that the balance below has grown by 500
    // and not by 1000.
    m_Tap.TapObject("BtnUnlock"); // a second tap on the button, off by now
    EXPECT_EQ(Gems(), gems + Db::BigInteger(500));

    ASSERT_TRUE(m_Tap.TapObject("Close"));
    m_Tap.WaitSeconds(0.3);
    Open();
    ASSERT_TRUE(Popup().IsVisible());
    EXPECT_FALSE(Popup().btnUnlock->IsInteractable());
    m_Tap.TapObject("BtnUnlock");
    EXPECT_EQ(Gems(), gems + Db::BigInteger(500));

    // Reopened again while the chapter changes.
    m_Tap.WaitSeconds(1.0);
    // At least 0.3 + 0.7 + 1.0 = 2.0 s have passed since the claim, more than its delay of 1.5 s,
    // yet the unlock must still be pending here or the second reopening would test nothing.
    ASSERT_TRUE(Level().IsChapterUnlockPending());
    Popup().Show(false);
    m_Tap.Wait(2);
    // Either a hidden popup or a disabled button is accepted; only a visible popup with a live
    // button would allow another claim.
    EXPECT_FALSE(Popup().IsVisible() && Popup().btnUnlock->IsInteractable());
    ASSERT_TRUE(RunUntil([] { return !Level().IsChapterUnlockPending(); }));
    // Index 1 and not 2 shows that the reopenings did not advance the chapter a second time.
    EXPECT_EQ(DB_PlayerProgress::E_Default()->CurrentChapterIndex(), 1);
    EXPECT_EQ(Gems(), gems + Db::BigInteger(500));
}

TEST_F(UnlockChapterTest, AStageIndexOutsideTheChapterKeepsTheListAndNoRewardsLeaveItEmpty)
{
    // A copy of the list, not a reference, so the comparison after Initialize() is with the old
    // contents.
    const auto before = *Popup().RewardItems();
    // The chapter has four stages, so the valid indices are 0 to 3 and 7 lies outside.
    DB_PlayerProgress::E_Default()->SetCurrentStageIndex(7);
    Popup().Initialize();
    EXPECT_FALSE(LinesWith("Invalid stage index.").empty());
    EXPECT_EQ(*Popup().RewardItems(), before);

    // The index is made valid again first, so that the empty reward list is what the next
    // Initialize() meets, not the index error.
    DB_PlayerProgress::E_Default()->SetCurrentStageIndex(0);
    DeleteRewards(*Stages().front());
    Popup().Initialize();
    EXPECT_FALSE(LinesWith("No complete rewards available for the selected index.").empty());
    EXPECT_TRUE(Popup().RewardItems()->empty());

    // The unlock still works and pays nothing.
    SetStageLevels({10, 10, 10, 10});
    const Db::BigInteger gems = Gems();
    Open();
    ASSERT_TRUE(m_Tap.TapObject("BtnUnlock"));
    EXPECT_EQ(Gems(), gems);
    // The chapter still has to advance, so the unlock does not depend on there being a reward to
    // pay.
    ASSERT_TRUE(RunUntil([] { return DB_PlayerProgress::E_Default()->CurrentChapterIndex() == 1; }));
}

} // namespace
