/*
 * Plays the missions through taps in the running game, from buying levels to collecting the reward
 * and pressing Go. SetUp starts the game and gets past the opening conversation, so a test begins
 * with the first chapter in play. The first test moves from the lobby's level window to the
 * mission button and then the popup, waiting after a tap wherever a window has to open or close.
 * The second unlocks the next chapter and checks that manager, popup and button all moved to its
 * missions.
 */
#include "support/RunningGameTest.h"
#include "support/Screenshot.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/LevelManager.h"
#include "core/managers/WalletManager.h"
#include "game/ObjectPicker.h"
#include "game/chapter/ChapterController.h"
#include "game/controllers/CameraController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/UICentralAirportIncrementalWindow.h"
#include "game/helpers/GameCameras.h"
#include "game/missions/MissionManager.h"
#include "game/missions/UIButtonMission.h"
#include "game/missions/UIPopupMissionItem.h"
#include "game/missions/UIPopupMissions.h"
#include "game/stages/StageController.h"
#include "game/ui/screens/UIScreenGame.h"

#include <DB_Currency.h>
#include <DB_Incremental.h>
#include <DB_MissionData.h>
#include <DB_Missions.h>
#include <DB_PlayerProgress.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/world/Camera.h>
#include <engine/world/VirtualCamera.h>

#include <string>

namespace
{

using QF::Core::Data::Local::Wallet::CurrencyBalance;
using QF::Game::Components::Missions::MissionManager;
using QF::Game::Components::Missions::UI::UIButtonMission;
using QF::Game::Components::Missions::UI::UIPopupMissions;
using QF::Game::Components::Stations::Production::CentralAirport;
using QF::Game::Controllers::CameraController;

// The first chapter after its story, in the running game; the tutorial is off.
class MissionGameTest : public RunningGameTest
{
protected:
    void SetUp() override
    {
        RunningGameTest::SetUp();
#if defined(HOTEL_SCREENSHOT_DIR)
        // Switched before the game starts, so the texts are built with the fonts the pictures
        // need.
        TestScreenshot::UseRealFonts();
#endif
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a
        // started game.
        ASSERT_TRUE(StartGame());
        ASSERT_TRUE(FinishConversation());
        TapDriver::WaitSeconds(1);
    }
    void TearDown() override
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        // Undone before the base tears down, in reverse order of SetUp, so later tests get the
        // default fonts again.
        TestScreenshot::UseDefaultFonts();
#endif
        RunningGameTest::TearDown();
    }

    // The first floor of the first stage. Needs a loaded chapter, since neither front() nor the
    // instance is checked.
    static CentralAirport& Lobby()
    {
        return *QF::Game::Components::Chapter::ChapterController::Instance()
                    ->m_ListStageController.front()
                    ->centralAirports.front();
    }
    // Drops the depth, as a tap needs only the two screen coordinates.
    static Engine::Vector2 ScreenOf(Engine::Vector3 _world)
    {
        const Engine::Vector3 screen =
            QF::Game::Helpers::GameCameras::MainCamera()->WorldToScreenPoint(_world);
        return {screen.x, screen.y};
    }
    static CurrencyBalance& Balance(const std::string& _name)
    {
        return *QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(_name);
    }
    static UIButtonMission& Button()
    {
        return *QF::Game::UI::Screens::Game::UIScreenGame::Instance()->btnMission.Get();
    }
    static UIPopupMissions& Popup()
    {
        return *UIPopupMissions::Instance();
    }
    static MissionManager& Manager()
    {
        return *MissionManager::Instance();
    }
    // Does nothing unless HOTEL_SCREENSHOT_DIR is defined. The ASSERT leaves only this helper, so
    // a picture that can't be written marks the test failed but lets it run on.
    static void Picture(const std::string& _name)
    {
#if defined(HOTEL_SCREENSHOT_DIR)
        std::string error;
        ASSERT_TRUE(TestScreenshot::Write(_name, error)) << error;
#endif
    }

    // World taps read the touches.
    TapDriver m_Touch;
};

TEST_F(MissionGameTest, BuyingLobbyLevelsCompletesTheFirstMissionCollectPaysAndGoShowsTheStage)
{
    const auto first = Manager().GetFirstMissionData();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Button().FirstMission(), first);
    EXPECT_TRUE(Button().IsVisible());
    // The cost below is summed from level 1, which is right only if no level has been bought yet.
    ASSERT_EQ(Lobby().CurrentIncrementalLevel(), 0);
    // Exactly the four levels of the first mission.
    Db::BigInteger cost = 0;
    // The index is the level being bought: with 4 required it adds the costs of levels 1 to 4 and
    // leaves out entry 0, where the lobby stands already.
    for (std::size_t level = 1; level <= static_cast<std::size_t>(first->RequiredAmount()); ++level)
        cost += (*Lobby().Incremental())[level]->Cost();
    // Replaces the balance, so cash from the start of the game doesn't count.
    Balance("Cash").SetBalance(cost);

    // Leaves nothing selected, so the tap that follows is a fresh selection of the lobby.
    QF::Game::ObjectPicker::Instance()->ClearSelection();
    // Aims half a unit above the reception's origin.
    m_Touch.Tap(ScreenOf(Lobby().gameObject().FindChild("Reception")->transform().position() +
                         Engine::Vector3{0, 0.5f, 0}));
    TapDriver::WaitSeconds(0.5);
    ASSERT_TRUE(Lobby().IncrementalWindow->IsVisible());
    for (int purchase = 0; purchase < first->RequiredAmount(); ++purchase)
    {
        ASSERT_TRUE(m_Mouse.TapObject("UpgradeButton"));
        // Lets two frames pass so that one purchase is dealt with before the next tap.
        TapDriver::Wait(2);
    }
    ASSERT_EQ(Lobby().CurrentIncrementalLevel(), first->RequiredAmount());
    EXPECT_TRUE(first->IsCompleted());
    // Nothing refreshes the button by hand here: it has to change colour on the completion itself.
    EXPECT_EQ(Button().m_ContainerImage->color(), Button().ContainerCollectColor);
    EXPECT_EQ(Button().FirstMission(), first) << "kept on the button until the claim";

    m_Touch.Tap({270, 900}); // the lawn: the level window goes
    TapDriver::WaitSeconds(0.5);
    ASSERT_TRUE(m_Mouse.TapObject("BtnMission"));
    TapDriver::WaitSeconds(0.6);
    ASSERT_TRUE(Popup().IsVisible());
    Picture("missions-popup.png");

    // Read right before the tap, so the difference afterwards is the reward alone.
    const Db::BigInteger gems = Balance("Gem").Amount();
    ASSERT_TRUE(m_Mouse.TapObject("btnMissionCollect"));
    // Checked without a wait: the gems must be credited in the tap, not when some animation ends.
    EXPECT_EQ(Balance("Gem").Amount(), gems + first->RewardAmount());
    EXPECT_TRUE(first->IsRewardCollected());
    ASSERT_NE(Button().FirstMission(), nullptr);
    EXPECT_NE(Button().FirstMission(), first);
    EXPECT_EQ(Button().FirstMission(), Manager().GetFirstMissionData());
    // This mission requires 9 levels bought, and the title counts from 1, hence 10.
    EXPECT_EQ(Button().m_MissionDescriptionText->text(), "Upgrade Stage1 To Level 10");
    EXPECT_EQ(Button().m_ContainerImage->color(), Button().ContainerBaseColor);
    TapDriver::WaitSeconds(0.5);
    Picture("missions-popup-collected.png");

    // The next open line is the lobby's second mission: Go shows the lobby.
    ASSERT_TRUE(m_Mouse.TapObject("btnMissionGo"));
    TapDriver::WaitSeconds(0.6);
    EXPECT_FALSE(Popup().IsVisible());
    // Focus is checked 0.6 s after the tap, while the camera is still held on the lobby; the check
    // after the next wait comes at 3.6 s, past the 3 s hold.
    EXPECT_EQ(Lobby().VirtualCamera->priority(), CameraController::kFocusPriority);
    TapDriver::WaitSeconds(3);
    EXPECT_EQ(Lobby().VirtualCamera->priority(), CameraController::kUnfocusPriority) << "back after 3 s";
}

TEST_F(MissionGameTest, AChapterUnlockRerunsTheManagerAndRebuildsTheLinesWithTheNextChaptersMissions)
{
    ASSERT_EQ(Manager().CurrentMission(), DB_Missions::GetEntity(0));
    QF::Core::Managers::LevelManager::Instance()->UnlockNextChapter();
    // Waiting for Initializing first is essential: the state is still Game when the unlock is
    // requested, so a lone wait for Game could end before the reload began.
    ASSERT_TRUE(TapDriver::WaitUntil([] { return Game().GameState == GameManager::eGameState::Initializing; },
                                     kStartUpFrames));
    ASSERT_TRUE(TapDriver::WaitUntil([] { return Game().GameState == GameManager::eGameState::Game; },
                                     kStartUpFrames));
    ASSERT_EQ(DB_PlayerProgress::E_Default()->CurrentChapterIndex(), 1);

    const auto chapter2 = DB_Missions::GetEntity(1);
    EXPECT_EQ(Manager().CurrentMission(), chapter2);
    const auto missions = chapter2->FillMissionData();
    // Sizes are asserted first, so the loop can index both lists; lines must follow the order of
    // the chapter's missions.
    ASSERT_EQ(Popup().MissionItems().size(), missions.size());
    for (std::size_t i = 0; i < missions.size(); ++i)
        EXPECT_EQ(Popup().MissionItems()[i]->MissionData(), missions[i]) << i;
    EXPECT_EQ(Button().FirstMission(), missions.front());
}

} // namespace
