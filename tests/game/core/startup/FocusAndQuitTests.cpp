/*
 * Sends focus and quit events to the game and checks what it stores, uploads and offers in
 * response. Leaving an initialized game stamps the logout time, uploads and then saves, while
 * leaving during start-up or a cloud reload must change nothing. The leave tests run once for a
 * lost focus and once for a quit. The last test covers the way back, where the time since the
 * focus loss becomes an offline earning offer.
 */
#include "StartUpTest.h"

#include "core/data/PlayerDataSo.h"
#include "core/ui/Slider/UISlider.h"
#include "core/utilities/LocalNow.h"
#include "game/managers/CloudSaveManager.h"
#include "game/ui/popups/UIPopupOfflineEarning.h"
#include "support/CaseName.h"

#include <DB_PlayerProgress.h>

#include <chrono>
#include <string>

namespace
{

using QF::Core::Utilities::LocalNow;
using QF::Game::Managers::CloudSaveManager;
using OfflinePopup = QF::Game::UI::Popups::OfflineEarning::UIPopupOfflineEarning;

struct LeaveCase
{
    const char* Name;
    bool Quit;
    // The text that ends the upload and save log lines for this kind of leave, by which the test
    // finds them.
    const char* Source;
};

using TestSupport::PrintTo;

class LeaveTest : public StartUpTest, public ::testing::WithParamInterface<LeaveCase>
{
protected:
    static void Leave(const LeaveCase& _case)
    {
        if (_case.Quit)
            Engine::FrameLoop::SendQuit();
        else
            Engine::FrameLoop::SendFocus(false);
    }
};

TEST_P(LeaveTest, OnceInitializedStampsTheLogoutTimeUploadsThenSavesAndLetsTheScreenSleep)
{
    const LeaveCase& param = GetParam();
    LaunchToInitialized(false, true);
    // The save is looked up in the log below, so the player data has to write its log lines.
    Data().IsLoggingEnabled = true;
    // Moves the clock away from the launch, so that an older stamp cannot pass for the new one.
    Advance(std::chrono::hours{2});
    const auto writes = Data().WriteCount();
    const int from = static_cast<int>(m_Log.Lines.size());

    Leave(param);

    // No frame has run since the leave, so the current time is still the stamped one.
    EXPECT_EQ(DB_PlayerProgress::E_Default()->LastLogoutTime(), LocalNow());
    const int upload = LineIndex(std::string("[CloudSaveManager] Repo To Cloud ") + param.Source, from);
    const int save = LineIndex(std::string("[Player Data] Player Data Saved ") + param.Source, from);
    // An upload found at 0 or later, together with the next check, also proves that the save line
    // exists, since a missing line gives -1.
    EXPECT_GE(upload, 0);
    EXPECT_GT(save, upload);
    EXPECT_EQ(Data().WriteCount(), writes + 1);
    EXPECT_FALSE(Engine::Application::neverSleep());
}

TEST_P(LeaveTest, DuringStartUpOrACloudReloadWritesNothing)
{
    const LeaveCase& param = GetParam();
    // Switched on and saved before the launch, so that the missing upload below comes from the
    // unfinished start-up and not from a disabled cloud save.
    DB_PlayerSettings::E_Default()->SetCloudSaveEnabled(true);
    Data().SaveToFile("Test");
    Launch();
    // One launch serves both rounds: the first stops at the LevelManager step, the second lets
    // start-up finish and then starts a reload.
    for (const bool duringReload : {false, true})
    {
        SCOPED_TRACE(duringReload ? "during a reload" : "during start-up");
        if (duringReload)
        {
            ASSERT_TRUE(RunUntilInitialized());
            CloudSaveManager::Instance()->StartRoutine(Game().DOReloadCloudSave());
        }
        else
            ASSERT_TRUE(RunUntil([] { return Game().InitState == eInitState::LevelManager; }));
        // Read anew in each round, because start-up may itself write between the two.
        const auto logout = DB_PlayerProgress::E_Default()->LastLogoutTime();
        const auto writes = Data().WriteCount();
        const int from = static_cast<int>(m_Log.Lines.size());
        Advance(std::chrono::hours{2});

        Leave(param);
        RunFrame();

        EXPECT_EQ(DB_PlayerProgress::E_Default()->LastLogoutTime(), logout);
        EXPECT_EQ(Data().WriteCount(), writes);
        EXPECT_EQ(LineIndex("Repo To Cloud", from), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LeaveTest,
                         ::testing::Values(LeaveCase{"FocusLost", false, "App Focus"},
                                           LeaveCase{"Quit", true, "App Quit"}),
                         TestSupport::CaseName());

TEST_F(StartUpTest, RegainingFocusOffersTheOfflineEarningOnceInitializedWhileHiddenFromTheFocusLoss)
{
    Launch();
    ASSERT_TRUE(RunUntil(
        [] { return OfflinePopup::Instance() != nullptr && Game().InitState == eInitState::LevelManager; }));
    Engine::FrameLoop::SendFocus(true);
    RunFrame();
    EXPECT_FALSE(OfflinePopup::Instance()->IsVisible()) << "still starting: ignored";

    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_FALSE(OfflinePopup::Instance()->IsVisible()) << "a new game has been away for no time";
    Engine::FrameLoop::SendFocus(false);
    Advance(std::chrono::minutes{30});
    // Cleared by hand, so that the true below can only come from regaining the focus.
    Engine::Application::SetNeverSleep(false);
    Engine::FrameLoop::SendFocus(true);
    EXPECT_TRUE(Engine::Application::neverSleep());
    ASSERT_TRUE(OfflinePopup::Instance()->IsVisible());
    EXPECT_FLOAT_EQ(OfflinePopup::Instance()->sliderOfflineEarningMaxTime->value(), 30.0f)
        << "measured from the focus loss, not from the start of the game";
    const Db::BigInteger offered = OfflinePopup::Instance()->Reward();
    EXPECT_GT(offered, 0);

    // A second absence of 40 minutes with the popup still open. Measured again, the slider would
    // show 40, but it stays at 30 and the reward stays as offered.
    Engine::FrameLoop::SendFocus(false);
    Advance(std::chrono::minutes{40});
    Engine::FrameLoop::SendFocus(true);
    EXPECT_EQ(OfflinePopup::Instance()->Reward(), offered) << "an open popup keeps the amount it opened with";
    EXPECT_FLOAT_EQ(OfflinePopup::Instance()->sliderOfflineEarningMaxTime->value(), 30.0f);
}

} // namespace
