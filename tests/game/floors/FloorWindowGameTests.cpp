#include "support/RecordingAudioDevice.h"
#include "support/RunningGameTest.h"
#include "support/Screenshot.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "core/ui/ResourceBar/UIResourceBar.h"
#include "game/ObjectPicker.h"
#include "game/SelectableObject.h"
#include "game/chapter/ChapterController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/FloorTemplates.h"
#include "game/floors/ProductionStationIncremental.h"
#include "game/floors/Tip.h"
#include "game/floors/UICentralAirportIncrementalWindow.h"
#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/helpers/GameCameras.h"
#include "game/kit/Style.h"
#include "game/stages/StageController.h"

#include <DB_Currency.h>
#include <DB_Incremental.h>
#include <DB_PlayerProgress.h>
#include <engine/Time.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Text.h>
#include <engine/world/Camera.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{

using QF::Core::Data::Local::Wallet::CurrencyBalance;
using QF::Game::Components::Stations::Production::CentralAirport;

// The first chapter after its story, in the running game, with the mouse as the player's finger.
class FloorWindowGameTest : public RunningGameTest
{
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
#if defined(HOTEL_SCREENSHOT_DIR)
        TestScreenshot::UseRealFonts();
#endif
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(FinishConversation());
        TapDriver::WaitSeconds(1);
    }
    void TearDown() override
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        TestScreenshot::UseDefaultFonts();
#endif
        RunningGameTest::TearDown();
    }

    static CentralAirport& FloorAt(int _stage)
    {
        return *QF::Game::Components::Chapter::ChapterController::Instance()
                    ->m_ListStageController.at(static_cast<std::size_t>(_stage))
                    ->centralAirports.front();
    }
    static Engine::Vector2 ScreenOf(Engine::Vector3 _world)
    {
        const Engine::Vector3 screen =
            QF::Game::Helpers::GameCameras::MainCamera()->WorldToScreenPoint(_world);
        return {screen.x, screen.y};
    }
    static CurrencyBalance& Balance(const std::shared_ptr<DB_Currency>& _currency)
    {
        return *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(_currency);
    }
    static Db::BigInteger CostOfLevel(int _index)
    {
        return (*FloorAt(0).Incremental())[static_cast<std::size_t>(_index)]->Cost();
    }

    // A tap on the reception desk, then the window's show.
    void OpenLobby()
    {
        // The story's last tap may have picked a floor: the next tap would only let it go.
        QF::Game::ObjectPicker::Instance()->ClearSelection();
        m_Touch.Tap(ScreenOf(FloorAt(0).gameObject().FindChild("Reception")->transform().position() +
                             Engine::Vector3{0, 0.5f, 0}));
        TapDriver::WaitSeconds(0.5);
    }

    // Frames (since the press) of the purchases made while the buy button is held for `_seconds`.
    std::vector<std::int64_t> HoldBuy(double _seconds)
    {
        std::vector<std::int64_t> frames;
        const std::int64_t start = Engine::Time::frameCount();
        Engine::Connection watch = FloorAt(0).IncrementalController()->ActionIncrementValue.Connect(
            [&frames, start](std::int32_t, const std::shared_ptr<DB_Incremental>&)
            { frames.push_back(Engine::Time::frameCount() - start); });
        const auto button = TapDriver::CenterOf("UpgradeButton");
        EXPECT_TRUE(button.has_value());
        m_Mouse.Hold(*button);
        TapDriver::WaitSeconds(_seconds);
        return frames;
    }

    // World taps read the touches.
    TapDriver m_Touch;

    static void Picture(const std::string& _name)
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        std::string error;
        ASSERT_TRUE(TestScreenshot::Write(_name, error)) << error;
#endif
    }
};

TEST_F(FloorWindowGameTest, ATapOnTheLobbyOpensItsLevelWindowAndHoldingBuyRepeatsWhileTheCashLasts)
{
    CentralAirport& lobby = FloorAt(0);
    ASSERT_EQ(lobby.CurrentIncrementalLevel(), 0);
    // Levels 1, 2 and 3 and no more.
    Balance(DB_Currency::E_Cash()).SetBalance(CostOfLevel(1) + CostOfLevel(2) + CostOfLevel(3));
    OpenLobby();
    ASSERT_TRUE(lobby.IncrementalWindow->IsVisible());

    Engine::Audio::ClearHistory();
    const std::vector<std::int64_t> frames = HoldBuy(1.5);
    const std::vector<std::string> sounds = TestSupport::SoundsPlayed();
    EXPECT_EQ(std::ranges::count(sounds, "Purchase"), 3) << "one purchase sound per level bought";

    // Nothing for the first 0.5 s (30 frames); the 30th held frame passes it and six more make 0.1 s.
    ASSERT_EQ(frames.size(), 3u) << "one purchase per 0.1 s while the cash lasts";
    EXPECT_GE(frames[0], 35);
    EXPECT_LE(frames[0], 36);
    EXPECT_EQ(frames[1] - frames[0], 6);
    EXPECT_EQ(frames[2] - frames[1], 6);
    EXPECT_EQ(lobby.CurrentIncrementalLevel(), 3);
    EXPECT_EQ(Balance(DB_Currency::E_Cash()).Amount(), 0);
    m_Mouse.Release();
    EXPECT_EQ(lobby.CurrentIncrementalLevel(), 3) << "the release's click finds no cash";
    EXPECT_TRUE(lobby.IncrementalWindow->IsVisible()) << "a tap on the window keeps its floor selected";
}

TEST_F(FloorWindowGameTest, APurchaseThatRaisesThePlayersLevelEndsTheHold)
{
    CentralAirport& lobby = FloorAt(0);
    lobby.SetCurrentIncrementalLevel(8);
    // Level 10 (index 10) is a milestone paying 10 stars: the XP still missing for the next player level.
    const auto progress = DB_PlayerProgress::E_Default();
    const std::int32_t playerLevel = progress->CurrentPlayerLevel();
    Balance(DB_Currency::E_Star()).SetBalance(progress->NextPlayerLevelXp() - 10);
    ASSERT_EQ(progress->CurrentPlayerLevel(), playerLevel);
    Balance(DB_Currency::E_Cash()).SetBalance(Db::BigInteger(1000000));
    OpenLobby();

    Engine::Audio::ClearHistory();
    const std::vector<std::int64_t> frames = HoldBuy(2.0);

    EXPECT_EQ(frames.size(), 2u) << "levels 9 and 10, then the hold ended";
    EXPECT_EQ(std::ranges::count(TestSupport::SoundsPlayed(), "LevelUp"), 1) << "the milestone's star";
    EXPECT_EQ(lobby.CurrentIncrementalLevel(), 10);
    EXPECT_EQ(progress->CurrentPlayerLevel(), playerLevel + 1);
    m_Mouse.Release();
}

// The lobby's window reaches over the floors above it, where the chapter start shows their unlock windows.
TEST_F(FloorWindowGameTest, AnOpenLevelWindowDrawsOverTheUnlockWindowsOfTheFloorsAbove)
{
    const auto orderOf = [](const Engine::Component& _window)
    { return _window.gameObject().GetComponentInParent<Engine::UI::Canvas>()->renderOrder(); };
    OpenLobby();
    ASSERT_TRUE(FloorAt(0).IncrementalWindow->IsVisible());
    TapDriver::Wait(1);
    const int level = orderOf(*FloorAt(0).IncrementalWindow);
    ASSERT_GE(level, 0) << "drawn";
    const std::size_t stages =
        QF::Game::Components::Chapter::ChapterController::Instance()->m_ListStageController.size();
    for (int stage = 1; stage < static_cast<int>(stages); ++stage)
    {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(FloorAt(stage).UnlockWindow->IsVisible());
        EXPECT_GT(level, orderOf(*FloorAt(stage).UnlockWindow));
    }
}

TEST_F(FloorWindowGameTest, PicturesOfTheLevelWindowAndOfTwoUnlockWindowsOverTheirFloors)
{
    FloorAt(0).SetCurrentIncrementalLevel(12);
    Balance(DB_Currency::E_Cash()).SetBalance(Db::BigInteger(2500));
    OpenLobby();
    ASSERT_TRUE(FloorAt(0).IncrementalWindow->IsVisible());
    TapDriver::WaitSeconds(1.1);
    Picture("floor-level-window.png");
    EXPECT_EQ(FloorAt(0).IncrementalWindow->incrementalLevelText->text(), "Level 13");

    m_Touch.Tap({270, 900}); // the lawn: the selection goes
    TapDriver::WaitSeconds(0.5);
    EXPECT_FALSE(FloorAt(0).IncrementalWindow->IsVisible());
    // The chapter start offers the first floor of each locked stage; the rooms are affordable, the dining
    // room needs a higher level.
    Balance(DB_Currency::E_Cash()).SetBalance((*FloorAt(1).Incremental())[0]->Cost());
    FloorAt(1).UnlockWindow->Show(true);
    FloorAt(2).UnlockWindow->Show(true);
    TapDriver::WaitSeconds(1.1);
    Picture("floor-unlock-windows.png");
    EXPECT_TRUE(FloorAt(1).UnlockWindow->unlockWithCurrencyUI->activeSelf());
    EXPECT_TRUE(FloorAt(1).UnlockWindow->unlockBtn->interactable());
    EXPECT_EQ(FloorAt(2).UnlockWindow->lockedWithLevelUI->activeSelf(),
              DB_PlayerProgress::E_Default()->CurrentPlayerLevel() < FloorAt(2).m_FloorIndex);

    ASSERT_TRUE(m_Mouse.TapObject("UnlockButton"));
    TapDriver::WaitSeconds(0.5);
    EXPECT_FALSE(FloorAt(1).IsLocked()) << "the click bought the rooms";
    EXPECT_FALSE(FloorAt(1).UnlockWindow->IsVisible());
}

// The longest amounts a player meets, in the labels that show them: the cash bar of the HUD, the cost on the
// open level window's buy button and a tip pile's plate. Each reads on one line, its suffix whole; a label
// too narrow shrinks its font instead of breaking the number.
TEST_F(FloorWindowGameTest, PrettyAmountsStayOnOneLineWithTheirSuffixInTheHudTheBuyButtonAndATipPlate)
{
    OpenLobby();
    ASSERT_TRUE(FloorAt(0).IncrementalWindow->IsVisible());
    Engine::GameObject* cashBar = TapDriver::FindObject("CashBar");
    ASSERT_NE(cashBar, nullptr);
    Engine::GameObject& tipPile = *Engine::GameObject::Create("TipPile");
    QF::Game::Components::BuildTipTemplate(tipPile);

    const std::vector<std::pair<const char*, Engine::UI::Text*>> labels = {
        {"cash bar",
         cashBar->GetComponent<QF::UI::Core::Components::ResourceBar::UIResourceBar>()->textValue.Get()},
        {"buy button", FloorAt(0).IncrementalWindow->upgradeCostText.Get()},
        {"tip plate", tipPile.GetComponent<QF::Game::Components::Tip>()->tipAmountText.Get()},
    };
    for (const char* amount : {"1.6K", "4.17K", "120.53B", "999.99aa"})
        for (const auto& [where, label] : labels)
        {
            ASSERT_NE(label, nullptr) << where;
            label->SetText(amount);
            EXPECT_EQ(label->LaidOutLines(), std::vector<std::string>{amount}) << where;
            EXPECT_GE(label->LaidOutFontSize(), QF::Game::Kit::Style::kMinimumText)
                << where << ": " << amount;
        }
}

} // namespace
