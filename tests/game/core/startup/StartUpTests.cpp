/*
 * Starts the whole game from its start scene and checks what a start-up leaves behind: the order
 * and frames of the init states, the game state, the splash and the player's login stamps. A case
 * first sets switches, clock, save file or chapter data, because the launch reads them, then
 * launches and runs frames until Initialized. The fixture collects the init states from the log as
 * they appear, so a test that launches twice has to clear that list in between, while the log
 * itself keeps both runs.
 */
#include "StartUpTest.h"

#include "core/data/PlayerDataSo.h"
#include "core/utilities/LocalNow.h"
#include "game/ui/screens/UIScreenSplash.h"
#include "support/CaseName.h"

#include <DB_Chapter.h>
#include <DB_PlayerProgress.h>
#include <db/GameDatabase.h>
#include <engine/Runtime.h>
#include <platform/Services.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Splash = QF::Game::UI::Screens::UIScreenSplash;

struct OrderCase
{
    const char* Name;
    bool RemoteConfig;
    bool CloudSave;
};

using TestSupport::PrintTo;

class StartUpOrderTest : public StartUpTest, public ::testing::WithParamInterface<OrderCase>
{
};

// The init states in start-up order; the remote and cloud steps only when switched on.
std::vector<std::string> ExpectedOrder(bool _remote, bool _cloud)
{
    // With both switches off the result is AnalyticManager, AdManager, LoadLocal, SaveManager, the
    // generic steps, then AdManager, IAPManager, LevelManager, Initialized. AdManager is listed
    // twice on purpose, since the state is set at two points.
    std::vector<std::string> order = {"AnalyticManager"};
    if (_remote)
        order.emplace_back("LoadRemote");
    order.insert(order.end(), {"AdManager", "LoadLocal"});
    if (_cloud)
        order.emplace_back("LoadCloud");
    order.emplace_back("SaveManager");
    const std::vector<std::string> generic = GenericStepStates();
    order.insert(order.end(), generic.begin(), generic.end());
    order.insert(order.end(), {"AdManager", "IAPManager", "LevelManager", "Initialized"});
    return order;
}

TEST_P(StartUpOrderTest, SetsEveryInitStateInOrderAndEndsInitialized)
{
    const OrderCase& param = GetParam();
    // A failed ASSERT inside the helper only leaves the helper, so after a start-up that never
    // finishes the checks below still run and show how far it got.
    LaunchToInitialized(param.RemoteConfig, param.CloudSave);

    EXPECT_EQ(InitStateNames(), ExpectedOrder(param.RemoteConfig, param.CloudSave));
    EXPECT_EQ(LinesWith("[Game Manager] Cloud Save is Disabled").size(), param.CloudSave ? 0u : 1u);
    EXPECT_EQ(Game().GameState, eGameState::Game);
    // "Initialization Completed" is the game manager's last line, one frame before Initialized.
    const int completed = LineIndex("[Game Manager] Initialization Completed");
    // LineIndex gives -1 for a missing line, and the next search would then start at 0 and find an
    // unrelated line.
    ASSERT_GE(completed, 0);
    EXPECT_EQ(LineIndex("[Game Manager] ", completed + 1),
              LineIndex("[Game Manager] Init State Initialized"));
    // A missing level line gives -1 and fails here; the upper bound below would accept -1 by
    // itself.
    EXPECT_GT(LineIndex("[Level Manager] Initialized"), LineIndex("[Game Manager] Init State LevelManager"));
    EXPECT_LT(LineIndex("[Level Manager] Initialized"), completed);
}

INSTANTIATE_TEST_SUITE_P(Switches, StartUpOrderTest,
                         ::testing::Values(OrderCase{"RemoteOnCloudOff", true, false},
                                           OrderCase{"RemoteOffCloudOff", false, false},
                                           OrderCase{"RemoteOnCloudOn", true, true},
                                           OrderCase{"RemoteOffCloudOn", false, true}),
                         TestSupport::CaseName());

TEST_F(StartUpTest, StartUpRunsToInitializedTwiceInOneProcess)
{
    LaunchToInitialized(false, false);
    const std::vector<std::string> expected = ExpectedOrder(false, false);
    EXPECT_EQ(InitStateNames(), expected);

    // Everything process-wide goes back to a fresh start, one reset per library; the data folder stays.
    Engine::FrameLoop::SendQuit();
    // The log handler connected in SetUp has to outlive this reset, because the second run's init
    // states are collected through it.
    Engine::ResetRuntime();
    Platform::ResetServicesForTests();
    Db::GameDatabase::Instance();
    QF::Game::Scenes::RegisterGameScenes();
    // Without this the second run's names would be appended to the first run's and the comparison
    // would fail.
    m_InitSteps.clear();

    DB_GameSettings::E_Default()->SetIsRemoteConfigEnabled(false); // shipped on; the same switches again
    Launch();
    ASSERT_TRUE(RunUntilInitialized());
    EXPECT_EQ(InitStateNames(), expected);
    EXPECT_EQ(Game().GameState, eGameState::Game);
    // The log is not cleared between the runs, so each launch adds one of the two lines.
    EXPECT_EQ(LinesWith("[Game Manager] Initialization Completed").size(), 2u);
}

TEST_F(StartUpTest, EveryManagerStepTakesAFrameButTheAdCompletionCall)
{
    // Both optional steps are on so that LoadRemote and LoadCloud are held to the frame rule too.
    LaunchToInitialized(true, true);

    ASSERT_GE(m_InitSteps.size(), 2u);
    for (std::size_t i = 1; i < m_InitSteps.size(); ++i)
    {
        const InitStep& before = m_InitSteps[i - 1];
        const InitStep& after = m_InitSteps[i];
        // BoostManager's step is followed by the plain completion call, then the store step at once.
        const bool sameFrame = before.Name == "AdManager" && after.Name == "IAPManager";
        // Only the second AdManager is followed by IAPManager. The first is followed by LoadLocal
        // and still has to take a frame.
        if (sameFrame)
            EXPECT_EQ(after.Frame, before.Frame) << before.Name << " -> " << after.Name;
        else
            EXPECT_GT(after.Frame, before.Frame) << before.Name << " -> " << after.Name;
    }
}

TEST_F(StartUpTest, TheFirstPartRunsInsideTheCreationHookAndTheSplashHidesOneSecondAfterInitialized)
{
    Launch();
    // Assets and database are there: the analytics step started inside the hook.
    EXPECT_EQ(Game().GameState, eGameState::Initializing);
    // No frame has run since Launch, so whatever these checks see was done inside the scene load.
    EXPECT_EQ(Game().InitState, eInitState::AnalyticManager);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_TRUE(Engine::Application::neverSleep());
    ASSERT_NE(Splash::Instance(), nullptr);
    EXPECT_TRUE(Splash::Instance()->IsVisible());

    ASSERT_TRUE(RunUntilInitialized());
    const std::int64_t initialized = Engine::Time::frameCount();
    ASSERT_TRUE(RunUntil([] { return !Splash::Instance()->IsVisible(); }));
    // RunUntil tests its condition before each frame and stops at the first one where it holds, so
    // the difference is exact: 60 frames at the target rate of 60 are one second.
    EXPECT_EQ(Engine::Time::frameCount() - initialized, 60);
}

TEST_F(StartUpTest, FirstLaunchStampsLoginTimesAndTheNextLaunchLoadsTheSave)
{
    ASSERT_FALSE(Data().FileExists());
    LaunchToInitialized(false, false);
    const auto first = DB_PlayerProgress::E_Default();
    EXPECT_EQ(first->FirstLoginTime(), first->LastLogoutTime());
    // Kept as a value, because the restart sets up the database anew and the first run's stamp is
    // compared afterwards.
    const Db::DateTime firstLogin = first->FirstLoginTime();
    EXPECT_TRUE(Data().FileExists());

    // Quit an hour later (the logout time is written), then a later launch of a fresh process over the same
    // folder.
    Advance(std::chrono::hours{1});
    const Db::DateTime logout = QF::Core::Utilities::LocalNow();
    // Makes sure the clock has moved; with equal times the last two checks could not tell the
    // login stamp from the logout stamp.
    EXPECT_NE(logout, firstLogin);
    QuitAndRestartProcess();
    // The gap separates the quit from the second launch, so a logout time stamped at the launch
    // would not equal the expected one.
    Advance(std::chrono::hours{5});
    Launch();
    ASSERT_TRUE(RunUntilInitialized());

    const auto second = DB_PlayerProgress::E_Default();
    EXPECT_EQ(second->FirstLoginTime(), firstLogin);
    EXPECT_EQ(second->LastLogoutTime(), logout);
}

struct FirstLaunchCase
{
    const char* Name;
    std::optional<std::string> SaveText; // the file in the data folder; none: no file
    // Whether the launch should leave a file in the data folder whose name starts with
    // "DefaultSave.json.corrupt-".
    bool MovedAside;
};

class FirstLaunchTest : public StartUpTest, public ::testing::WithParamInterface<FirstLaunchCase>
{
};

// Without a loadable save the player starts at the launch: both login stamps hold the launch time, and the
// day count starts at 0.
TEST_P(FirstLaunchTest, StampsTheLaunchTimeWhenNoSaveLoads)
{
    const FirstLaunchCase& param = GetParam();
    // The clock is set before the launch so that both stamps can be compared with one exact time.
    SetNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + std::chrono::hours{9} +
           std::chrono::minutes{30});
    if (param.SaveText)
    {
        // An output stream creates the file but not its folder.
        std::filesystem::create_directories(m_Folder);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the launch reads it.
        std::ofstream(QF::Core::Data::PlayerDataSo::SavePath(), std::ios::binary) << *param.SaveText;
    }
    LaunchToInitialized(false, false);

    const Db::DateTime launch = *Db::DateTime::FromParts(2026, 3, 4, 9, 30, 0, Db::eDateTimeKind::Local);
    const auto progress = DB_PlayerProgress::E_Default();
    EXPECT_EQ(progress->FirstLoginTime(), launch);
    EXPECT_EQ(progress->LastLogoutTime(), launch);
    EXPECT_EQ(progress->CurrentDay(), 0);
    Advance(std::chrono::hours{26});
    // 26 hours after 9:30 is 11:30 on the next day, so one day has passed both by the calendar and
    // by full 24-hour spans.
    EXPECT_EQ(progress->CurrentDay(), 1);
    bool aside = false;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder))
        aside = aside || entry.path().filename().string().starts_with("DefaultSave.json.corrupt-");
    EXPECT_EQ(aside, param.MovedAside);
}

INSTANTIATE_TEST_SUITE_P(Saves, FirstLaunchTest,
                         ::testing::Values(FirstLaunchCase{"NoFile", std::nullopt, false},
                                           FirstLaunchCase{"EmptyFile", std::string(), true},
                                           FirstLaunchCase{"NotASave", std::string("not a save at all"),
                                                           true}),
                         TestSupport::CaseName());

TEST_F(StartUpTest, AChapterSceneThatCannotLoadEndsStartUpInTheStateTheLogNames)
{
    // Changed before the launch, since start-up loads the chapter scene by this name. The init
    // state still reaches Initialized; only the game state stays behind.
    DB_Chapter::GetEntity(0)->SetSceneName("NoSuchScene");
    LaunchToInitialized(false, false);

    EXPECT_EQ(
        LinesWith("[Level Manager] Chapter scene \"NoSuchScene\" could not be loaded; the game state stays "
                  "Initializing.")
            .size(),
        1u);
    EXPECT_EQ(Game().GameState, eGameState::Initializing);
    EXPECT_EQ(Level().CurrentChapterController(), nullptr);
    EXPECT_EQ(LinesWith("[Game Manager] Initialization Completed").size(), 1u);
}

} // namespace
