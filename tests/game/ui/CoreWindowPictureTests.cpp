#include "game/core/startup/StartUpTest.h"
#include "support/CaseName.h"
#include "support/Screenshot.h"
#include "support/TapDriver.h"

#if defined(HOTEL_SCREENSHOT_DIR)

#include "core/ui/Element/UIElement.h"
#include "game/scenes/InterfaceScene.h"
#include "game/ui/dialogs/ModalAlertDialog.h"
#include "game/ui/popups/UIPopupCloudSave.h"
#include "game/ui/popups/UIPopupSettings.h"
#include "game/ui/popups/UIPopupUnlockChapter.h"
#include "game/ui/screens/UIScreenSplash.h"

#include <DB_CentralAirport.h>
#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <DB_Stage.h>
#include <db/GameDatabase.h>
#include <engine/Input.h>
#include <platform/cloud/DirectoryCloudStore.h>
#include <platform/dialog/AlertDialog.h>

#include <fmt/format.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{

using QF::Core::Managers::GameManager;

// One picture of the phone screen (540 x 960) with one window of the core open over the running game, in
// the build tree's screenshots folder as "core-<Name>.png".
struct PictureCase
{
    const char* Name;
};

using TestSupport::PrintTo;

class CoreWindowPictureTest : public StartUpTest, public ::testing::WithParamInterface<PictureCase>
{
protected:
    void SetUp() override
    {
        StartUpTest::SetUp();
        TestScreenshot::UseRealFonts();
        Engine::Screen::SetSize(540, 960);
    }
    void TearDown() override
    {
        TestScreenshot::UseDefaultFonts();
        StartUpTest::TearDown();
    }

    // The game started and its splash gone, the first chapter's stages a third of the way.
    void StartGame()
    {
        Launch();
        ASSERT_TRUE(RunUntilInitialized());
        TapDriver::WaitSeconds(2.0);
        for (const auto& stage : DB_Chapter::E_Chapter1()->FillStage())
            stage->FillCentralAirport().front()->SetCurrentIncrementalLevel(25);
    }
    static void Write()
    {
        std::string error;
        const auto pixels = TestScreenshot::Write(fmt::format("core-{0}.png", GetParam().Name), error);
        ASSERT_TRUE(pixels) << error;
    }
};

TEST_P(CoreWindowPictureTest, OpensOverTheRunningGame)
{
    const std::string name = GetParam().Name;
    if (name == "UIScreenSplash")
    {
        // Start-up half way: the level manager's step, the bar settling at 8/22.
        Launch();
        ASSERT_TRUE(RunUntil(
            []
            {
                return GameManager::Instance() != nullptr &&
                       GameManager::Instance()->InitState == eInitState::LevelManager;
            }));
        TapDriver::WaitSeconds(0.5);
        ASSERT_TRUE(QF::Game::UI::Screens::UIScreenSplash::Instance()->IsVisible());
        Write();
        return;
    }
    if (name == "UIPopupCloudSave")
    {
        // A conflict: the other device's record is at chapter 2, stage 3; start-up asks the player.
        Platform::DirectoryCloudStoreOptions options;
        options.Folder = (m_Folder / "cloud").string();
        Platform::DirectoryCloudStore other(options);
        ASSERT_TRUE(other.SetBytes("Default", Db::GameDatabase::Instance().SaveSlot("Default")));
        ASSERT_TRUE(other.SetInt("ChapterIndex", 1));
        ASSERT_TRUE(other.SetInt("StageIndex", 2));
        ASSERT_TRUE(other.SetText("CloudSyncTime", "2026-03-01T12:30:00+00:00"));
        LaunchToInitialized(false, true);
        auto* popup = QF::Game::UI::Popups::CloudSave::UIPopupCloudSave::Instance();
        ASSERT_TRUE(RunUntil([popup] { return popup->IsVisible(); }, 600));
        TapDriver::WaitSeconds(2.5); // the splash above it goes a second after start-up has ended
        ASSERT_FALSE(QF::Game::UI::Screens::UIScreenSplash::Instance()->IsVisible());
        Write();
        return;
    }
    StartGame();
    if (name == "UIPopupUnlockChapter")
    {
        // On the last stage of the chapter: the rewards of all four stages are listed.
        DB_PlayerProgress::E_Default()->SetCurrentStageIndex(3);
        QF::Game::UI::Popups::UnlockLevel::UIPopupUnlockChapter::Instance()->Initialize();
    }
    if (name == "AlertDialog")
    {
        // The remove-account question over the settings popup, as the window shows it.
        Platform::AlertDialog::Set(std::make_unique<QF::Game::UI::Dialogs::ModalAlertDialog>());
        QF::Game::UI::Popups::Settings::UIPopupSettings::Instance()->Show(true);
        TapDriver::WaitSeconds(0.7);
        Platform::AlertDialog::Instance().Show({"Remove Account",
                                                "Are you sure you want to remove your account?",
                                                Platform::eAlertStyle::Default,
                                                {"Yes", "No"}},
                                               [](int) {});
        TapDriver::WaitSeconds(0.5);
        Write();
        return;
    }
    const QF::Game::Scenes::InterfaceWindow* window = QF::Game::Scenes::FindInterfaceWindow(name);
    ASSERT_NE(window, nullptr);
    window->Instance()->Show(true);
    TapDriver::WaitSeconds(1.0);
    ASSERT_TRUE(window->Instance()->IsVisible());
    Write();
}

INSTANTIATE_TEST_SUITE_P(Windows, CoreWindowPictureTest,
                         ::testing::Values(PictureCase{"UIScreenSplash"}, PictureCase{"UIScreenStageLoading"},
                                           PictureCase{"UIScreenLoading"},
                                           PictureCase{"UIPopupUnlockChapter"},
                                           PictureCase{"UIPopupComingSoon"}, PictureCase{"UIPopupCloudSave"},
                                           PictureCase{"UIPopupAdBreak"}, PictureCase{"UIPopupSettings"},
                                           PictureCase{"AlertDialog"}),
                         TestSupport::CaseName());

} // namespace

#endif
