/*
 * Clicks the buttons of the running game's main screen with a simulated mouse and checks what each
 * click brings. The fixture starts the game and finishes the first conversation, so each test
 * begins on the usable screen. Most buttons are rows of one table, run by a single parameterized
 * test: prepare, confirm that nothing has happened yet, click, wait some frames, check the
 * reaction. Popups that must also close again, the cash bar and the timed lock hint have tests of
 * their own.
 */
#include "support/CaseName.h"
#include "support/RunningGameTest.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/ResourceBar/UIResourceBar.h"
#include "game/boost/BoostManager.h"
#include "game/boost/UIPopupActiveBoosts.h"
#include "game/challenges/UIPopupDailyChallengeItem.h"
#include "game/challenges/UIPopupDailyChallenges.h"
#include "game/components/ChangeName.h"
#include "game/dailyevents/UIPopupDailyActivityReward.h"
#include "game/dailyevents/UIPopupDailyLoginReward.h"
#include "game/dailyevents/UIScreenDailySpin.h"
#include "game/managers/UIManager.h"
#include "game/missions/UIPopupMissions.h"
#include "game/stages/UIPopupStageUpgrade.h"
#include "game/ui/gameplay/UIBoosterRewarded.h"
#include "game/ui/popups/UIPopupComingSoon.h"
#include "game/ui/popups/UIPopupLootBoxInventory.h"
#include "game/ui/popups/UIPopupSettings.h"
#include "game/ui/popups/UIPopupUnlockChapter.h"
#include "game/ui/screens/UIScreenGame.h"
#include "game/ui/screens/UIScreenMainCharacterInventory.h"
#include "game/ui/screens/UIScreenShop.h"
#include "game/vault/UIPopupVault.h"

#include <DB_Boost.h>
#include <DB_Chapter.h>
#include <DB_CurrencyBalance.h>
#include <DB_DailyChallenge.h>
#include <DB_DailyEvent.h>
#include <DB_LootBox.h>
#include <DB_MainCharacterLootBoxInventory.h>
#include <DB_PlayerProgress.h>
#include <DB_Shop.h>
#include <DB_ShopItem.h>
#include <DB_ShopNoAds.h>
#include <DB_Stage.h>
#include <DB_StageUpgrade.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>
#include <engine/ui/Text.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using QF::Game::UI::Screens::Game::UIScreenGame;
using UIButton = QF::UI::Core::Components::Button::UIButton;

// The running game past its first conversation; every click goes through Engine::Input as the mouse's.
class GameScreenClickTest : public RunningGameTest
{
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(FinishConversation());
        NextPass();
    }

    static UIScreenGame& Screen() { return *UIScreenGame::Instance(); }
    // Waits slightly more than one second of play; Then() gives a table row's change the same time
    // to reach the screen.
    static void NextPass() { TapDriver::WaitSeconds(1.05); }
    // The middle of an element's rectangle, clicked.
    void Click(const Engine::Component& _element)
    {
        Engine::UI::Canvas* canvas = Engine::UI::Canvas::Find(_element.gameObject());
        ASSERT_NE(canvas, nullptr);
        const Engine::UI::Rect rect = Engine::UI::RectTransformUtility::ScreenRect(
            *_element.GetComponent<Engine::UI::RectTransform>(), canvas->eventCamera());
        m_Mouse.Tap(rect.center());
    }
    // A popup opened by `_open` closes from its close button once that shows, and from its background.
    template <class Popup> void ClosesByButtonAndBackground(const std::function<void()>& _open)
    {
        Popup& popup = *Popup::Instance();
        // A failed assertion inside `_open` leaves only that lambda, not this helper; the
        // visibility check below then stops the helper.
        _open();
        TapDriver::WaitSeconds(0.6);
        ASSERT_TRUE(popup.IsVisible());
        // Click() would tap the rectangle even while the button is hidden, so the button has to be
        // showing first.
        ASSERT_TRUE(popup.buttonClose->IsVisible());
        Click(*popup.buttonClose);
        TapDriver::WaitSeconds(0.3);
        EXPECT_FALSE(popup.IsVisible()) << "the close button";

        _open();
        TapDriver::WaitSeconds(0.6);
        ASSERT_TRUE(popup.IsVisible());
        // A fixed screen point instead of an element's center. It has to lie outside the popup's
        // panel, or the tap would not count as one on the background.
        m_Mouse.Tap({8, 952});
        TapDriver::WaitSeconds(0.3);
        EXPECT_FALSE(popup.IsVisible()) << "the background";
    }

public:
    // Public because the table's Prepare lambdas stand outside the class and could not reach an
    // inherited protected member.
    void AdvanceClock(std::chrono::system_clock::duration _by) { Advance(_by); }
};

TEST_F(GameScreenClickTest, SettingsOpensTheSettingsPopup)
{
    ClosesByButtonAndBackground<QF::Game::UI::Popups::Settings::UIPopupSettings>(
        [this] { ASSERT_TRUE(m_Mouse.TapObject("BtnSettings")); });
}

TEST_F(GameScreenClickTest, NextHotelOpensTheChapterUnlockWhileANextChapterExistsElseComingSoon)
{
    // The game starts on the first chapter, so a next one exists and the button must lead to the
    // unlock popup.
    ClosesByButtonAndBackground<QF::Game::UI::Popups::UnlockLevel::UIPopupUnlockChapter>(
        [this] { ASSERT_TRUE(m_Mouse.TapObject("BtnNextLevel")); });

    // Indices start at zero, so count - 1 is the last chapter; with three chapters it would be 2.
    // No chapter follows it, which turns the same button to the other popup.
    DB_PlayerProgress::E_Default()->SetCurrentChapterIndex(DB_Chapter::CountEntities() - 1);
    ClosesByButtonAndBackground<QF::Game::UI::Popups::UnlockLevel::UIPopupComingSoon>(
        [this] { ASSERT_TRUE(m_Mouse.TapObject("BtnNextLevel")); });
    // Makes sure the second part did not open the unlock popup besides the expected one.
    EXPECT_FALSE(QF::Game::UI::Popups::UnlockLevel::UIPopupUnlockChapter::Instance()->IsVisible());
}

TEST_F(GameScreenClickTest, TheCashBarsAddButtonOpensTheShopOnCashPacks)
{
    using Bar = QF::UI::Core::Components::ResourceBar::UIResourceBar;
    // Several bars share this component type, so the right one is picked by its object's name. If
    // none matches, nothing is clicked and the shop check below fails.
    for (Bar* bar : Screen().GetComponentsInChildren<Bar>())
        if (bar->gameObject().name == "CashBar")
            Click(*bar->buttonAdd);
    auto& shop = *QF::Game::UI::Screens::Shop::UIScreenShop::Instance();
    EXPECT_TRUE(shop.IsVisible());
    // Stops here when no category is shown, as the next line goes through the pointer.
    ASSERT_NE(shop.ShownCategory(), nullptr);
    EXPECT_EQ(shop.ShownCategory()->Name(), "Cash Packs");
}

// One button of the screen: what the test sets up first, the object clicked, what the click must bring.
struct ClickCase
{
    const char* Name;
    const char* Object;
    // May be left out of a row: it is then an empty function, which the test checks for before
    // calling.
    std::function<void(GameScreenClickTest&)> Prepare{};
    // Has to be set in each row, since it is called without a check and an empty std::function
    // throws. It is called before the click as well as after, so it should only look at the state
    // and not change it.
    std::function<bool()> Reacted;
    // Frames from the click to the reaction.
    int Frames = 2;
};

using TestSupport::PrintTo;

class ButtonClickTest : public GameScreenClickTest, public ::testing::WithParamInterface<ClickCase>
{
};

TEST_P(ButtonClickTest, ALeftClickReaches)
{
    const ClickCase& row = GetParam();
    // The preparation comes before the check that nothing has happened yet, so a row whose setup
    // alone brings the reaction fails instead of passing without its click.
    if (row.Prepare)
        row.Prepare(*this);
    // Without this, a window that was already open would pass although the button did nothing.
    ASSERT_FALSE(row.Reacted());
    ASSERT_TRUE(m_Mouse.TapObject(row.Object)) << row.Object << " is not on the screen";
    // The reaction is read once, after exactly this many frames, not polled. A row whose effect
    // takes longer has to raise Frames, as the purchases do.
    TapDriver::Wait(row.Frames);
    EXPECT_TRUE(row.Reacted());
}

template <class Window> std::function<bool()> Opens()
{
    // Instance() is called when the check runs, not when the table is built: the table's values
    // are made before a test has started the game.
    return [] { return Window::Instance()->IsVisible(); };
}

std::function<void(GameScreenClickTest&)> Then(std::function<void()> _change)
{
    // The change is moved into the returned function, which then owns it and can run it later,
    // once the game is up. The test passed in is not needed.
    return [change = std::move(_change)](GameScreenClickTest&)
    {
        change();
        TapDriver::WaitSeconds(1.05);
    };
}

// The offer armed as its feature arms it: an action, a long countdown, shown.
std::function<void(GameScreenClickTest&)> Armed(const char* _id, int& _taken)
{
    // The button is looked up when the row is prepared, for the same reason as in Opens(). The
    // counter is held by reference and must outlive the test's run, which the variables at
    // namespace scope below do.
    return [_id, &_taken](GameScreenClickTest&)
    {
        UIButton* button = UIScreenGame::Instance()->GetButton(_id);
        auto* offer = button->GetComponent<QF::Game::UI::Gameplay::UIBoosterRewarded>();
        // The action only counts, so the row can tell one run from none or from two.
        offer->Setup("", [&_taken] { ++_taken; });
        offer->SetTimer(99999);
        // Shown only after the action and the countdown are set, so the button never appears
        // without something to run.
        button->Show(true);
        TapDriver::WaitSeconds(0.5);
    };
}

// One counter for each offer, so a click that ran the other offer's action would not satisfy a
// row.
int g_SpeedOffersTaken = 0;
int g_InvestorOffersTaken = 0;

// The loading message, the success message and the pause before the payout: 2.5 s, and the store's answer.
constexpr int kPurchaseFrames = 160;

int PurchasedAmount(const std::string& _item)
{
    return DB_ShopItem::GetEntity(_item)->PurchasedAmount();
}

int LootBoxes(const std::string& _box)
{
    // Counts inventory rows, one for each box held. Rows without a box are passed over before the
    // name is read, since the name comes through that pointer.
    return static_cast<int>(DB_MainCharacterLootBoxInventory::FindEntities(
                                [&](const DB_MainCharacterLootBoxInventory& _row)
                                { return _row.LootBox() && _row.LootBox()->Name() == _box; })
                                .size());
}

// The challenges of a game day, by name, in their order.
std::vector<std::string> DayChallenges(int _day)
{
    std::vector<std::string> names;
    // The order is kept because the result is compared with ShownChallenges() as a whole vector,
    // where a swap counts as a difference.
    for (const auto& challenge : DB_DailyEvent::GetEntity(_day)->FillChallenge())
        names.push_back(challenge->Name());
    return names;
}

// The challenges the popup's items show, by name, in the items' order.
std::vector<std::string> ShownChallenges()
{
    std::vector<std::string> names;
    // Reads the data bound to the popup's items and not the database, so the comparison covers
    // what the popup was really given.
    for (const auto& item :
         QF::Game::Components::Challenges::UI::UIPopupDailyChallenges::Instance()->ChallengeItems())
        names.push_back(item->ChallengeData()->Name());
    return names;
}

void AddLootBox()
{
    DB_MainCharacterLootBoxInventory::NewEntity()->SetLootBox(DB_LootBox::GetEntity(0));
}

// Each row is a test of its own with a freshly started game, so rows do not depend on each other's
// purchases or open windows. Rows that leave out Frames are checked two frames after the click.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonClickTest,
    ::testing::Values(
        ClickCase{.Name = "ShopOpensTheShop",
                  .Object = "BtnShop",
                  .Reacted = Opens<QF::Game::UI::Screens::Shop::UIScreenShop>()},
        ClickCase{.Name = "VaultOpensTheVault",
                  .Object = "BtnVault",
                  .Reacted = Opens<QF::Game::Components::Vault::UI::UIPopupVault>()},
        ClickCase{.Name = "StaffOpensTheInventoryWithItsNameEditor",
                  .Object = "BtnInventory",
                  .Reacted = []
            {
                // Both must be visible: the inventory without its name editor does not count as
                // the reaction.
                auto* inventory =
                    QF::Game::UI::Screens::MainCharacterInventory::UIScreenMainCharacterInventory::Instance();
                return inventory->IsVisible() && inventory->m_ChangeName->IsVisible();
            }},
        ClickCase{.Name = "SpinOpensTheDailySpin",
                  .Object = "BtnDailySpin",
                  .Reacted = Opens<QF::Game::Components::DailyEvents::DailySpin::UI::UIScreenDailySpin>()},
        ClickCase{.Name = "RewardsOpensThePlayTimeRewardWhileNoLoginRewardIsDue",
                  .Object = "BtnDailyLoginRewards",
                  .Reacted = Opens<QF::Game::Components::DailyEvents::DailyActivityReward::UI::UIPopupDailyActivityReward>()},
        ClickCase{.Name = "RewardsOpensTheLoginRewardWhenOneIsDue",
                  .Object = "BtnDailyLoginRewards",
                  .Prepare = [](GameScreenClickTest& _test) { _test.AdvanceClock(std::chrono::hours(25)); },
                  .Reacted = Opens<QF::Game::Components::DailyEvents::DailyLoginReward::UI::UIPopupDailyLoginReward>()},
        ClickCase{.Name = "MissionsOpensTheMissions",
                  .Object = "BtnMission",
                  .Reacted = Opens<QF::Game::Components::Missions::UI::UIPopupMissions>()},
        ClickCase{.Name = "UpgradesOpensTheStageUpgrades",
                  .Object = "BtnUpgrades",
                  .Reacted = Opens<QF::Game::Components::Stages::Upgrade::UI::UIPopupStageUpgrade>()},
        ClickCase{.Name = "UpgradesOpensTheChapterUnlockOnceEveryCardIsUsed",
                  .Object = "BtnUpgrades",
                  .Prepare = Then(
                      []
                      {
                          // Two conditions are set together, every card used and the last stage
                          // reached. The row before it clicks the same button without them and
                          // gets the upgrades popup.
                          DB_StageUpgrade::ForEachEntity([](DB_StageUpgrade& _card)
                                                         { _card.SetIsUsed(true); });
                          const auto chapter = DB_Chapter::GetEntity(0);
                          // The last stage's index is size - 1, so a chapter of four stages gives
                          // 3.
                          DB_PlayerProgress::E_Default()->SetCurrentStageIndex(
                              static_cast<int>(chapter->Stage()->size()) - 1);
                      }),
                  .Reacted = Opens<QF::Game::UI::Popups::UnlockLevel::UIPopupUnlockChapter>()},
        ClickCase{.Name = "TheFreeBoxBuysTheFreeCrate",
                  .Object = "BtnFreeBox",
                  .Reacted = [] { return PurchasedAmount("Free Crate") == 1 && LootBoxes("Wooden Crate") == 1; },
                  .Frames = kPurchaseFrames},
        ClickCase{.Name = "NoAdsBuysTheNoAdsItem",
                  .Object = "BtnNoAds",
                  .Reacted = [] { return PurchasedAmount("No Ads") == 1 && DB_ShopNoAds::E_Default()->IsActive(); },
                  .Frames = kPurchaseFrames},
        ClickCase{.Name = "ChallengesOpensTheChallenges",
                  .Object = "BtnChallenges",
                  .Reacted = []
                  {
                      // An open popup is not enough; its items must also be the challenges of day
                      // 0, the day a new game is on, in the same order.
                      const auto* popup = QF::Game::Components::Challenges::UI::UIPopupDailyChallenges::Instance();
                      return popup->IsVisible() && ShownChallenges() == DayChallenges(0);
                  }},
        ClickCase{.Name = "BoostsOpensTheActiveBoosts",
                  .Object = "BtnActiveBoosts",
                  .Prepare = Then(
                      []
                      {
                          // A boost is running before the click, so the popup has something to
                          // list.
                          QF::Game::Components::Boost::BoostManager::Instance()->ActivateBoost(
                              DB_Boost::GetEntity("Plane Speed x2"));
                      }),
                  .Reacted = Opens<QF::Game::Components::Boost::UI::UIPopupActiveBoosts>()},
        ClickCase{.Name = "CratesOpensTheLootBoxesFromLevelThree",
                  .Object = "BtnLootBox",
                  .Prepare = Then(
                      []
                      {
                          // The Star balance is what sets this row apart from the lock's row
                          // below: that one adds the same box without it and is told about player
                          // level 3.
                          DB_CurrencyBalance::E_Star()->SetAmount(Db::BigInteger(30));
                          AddLootBox();
                      }),
                  .Reacted = Opens<QF::Game::UI::Popups::LootBox::UIPopupLootBoxInventory>()},
        ClickCase{.Name = "TheCratesLockTellsWhy",
                  .Object = "BtnLootBoxLock",
                  .Prepare = Then(AddLootBox),
                  .Reacted = []
                  {
                      // The text must be active in the hierarchy as well as right, because a
                      // hidden label could still hold the words.
                      const auto* text = QF::Game::Managers::UIManager::Instance()->m_InfoText.Get();
                      return text->gameObject().activeInHierarchy() &&
                             text->text() == "Crates open at player level 3";
                  }},
        ClickCase{.Name = "TheIncomeBoostBuysTheAdBoostWithATicket",
                  .Object = "BtnAdRewardBoost",
                  .Reacted = []
                  {
                      // The boost and the price are checked together: an active boost with any
                      // SkipIt balance other than 2 fails.
                      return QF::Game::Components::Boost::BoostManager::Instance()->IsBoostActive(
                                 DB_Boost::E_AdBoost()) &&
                             DB_CurrencyBalance::E_SkipIt()->Amount() == Db::BigInteger(2);
                  }},
        ClickCase{.Name = "TheSpeedOfferRunsItsAction",
                  .Object = "BtnPlaneSpeed",
                  .Prepare = Armed("PlaneSpeed", g_SpeedOffersTaken),
                  .Reacted = [] { return g_SpeedOffersTaken == 1; }},
        ClickCase{.Name = "TheInvestorOfferRunsItsAction",
                  .Object = "BtnInvestor",
                  .Prepare = Armed("Investor", g_InvestorOffersTaken),
                  .Reacted = [] { return g_InvestorOffersTaken == 1; }},
        ClickCase{.Name = "ABundleOpensTheShop",
                  .Object = "BtnStarterBundle",
                  .Prepare = [](GameScreenClickTest&)
                  {
                      // The bundle's button is switched on by hand, then given half a second, so
                      // that the click finds it on the screen.
                      UIScreenGame::Instance()->GetButton("Starter Bundle")->Show(true);
                      TapDriver::WaitSeconds(0.5);
                  },
                  .Reacted = Opens<QF::Game::UI::Screens::Shop::UIScreenShop>()}),
    TestSupport::CaseName());

// The hint of the crates' lock goes away again by itself; a second tap brings it back for as long.
TEST_F(GameScreenClickTest, TheCratesLockHintHidesAgain)
{
    using QF::Game::Managers::UIManager;
    AddLootBox();
    NextPass();
    // A lambda and not a stored value, since the state is read again after each wait.
    const auto shown = [] { return UIManager::Instance()->m_InfoText->gameObject().activeInHierarchy(); };
    ASSERT_TRUE(m_Mouse.TapObject("BtnLootBoxLock"));
    ASSERT_TRUE(shown());
    // The second tap comes one second before the first hint would run out. The next wait ends half
    // a second before the second tap's full time, so a hint that had kept the first tap's time
    // would be gone by then. One more second passes the end by half a second.
    TapDriver::WaitSeconds(UIManager::kInfoTextSeconds - 1.0);
    ASSERT_TRUE(m_Mouse.TapObject("BtnLootBoxLock"));
    TapDriver::WaitSeconds(UIManager::kInfoTextSeconds - 0.5);
    EXPECT_TRUE(shown()) << "the second tap gave it its whole time again";
    TapDriver::WaitSeconds(1.0);
    EXPECT_FALSE(shown());
    // The plate is a separate object, so the hidden text does not prove that it is gone too.
    EXPECT_FALSE(UIManager::Instance()->m_InfoTextContainer->activeSelf()) << "its plate goes with it";
}

} // namespace
