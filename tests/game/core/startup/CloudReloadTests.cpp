/*
 * Runs the cloud reload on a game that has finished starting and checks which start-up steps it
 * repeats and which it leaves out. Both tests launch the game, start DOReloadCloudSave as a
 * routine and wait for Initialized again. The evidence comes from the recorded init steps, the log
 * lines written since the reload began, and handles to objects that the reload must replace.
 */
#include "StartUpTest.h"

#include "core/managers/AdManager.h"
#include "game/chapter/ChapterController.h"
#include "game/managers/CloudSaveManager.h"
#include "game/ui/screens/UIScreenGame.h"
#include "game/ui/screens/UIScreenSplash.h"

#include <db/Calculator.h>
#include <db/GameDatabase.h>
#include <engine/Object.h>

#include <string>
#include <vector>

namespace
{

using QF::Game::Components::Chapter::ChapterController;
using QF::Game::Managers::CloudSaveManager;
using GameScreen = QF::Game::UI::Screens::Game::UIScreenGame;
using Splash = QF::Game::UI::Screens::UIScreenSplash;

TEST_F(StartUpTest, CloudRestoreReloadRerunsTheGenericStepsAndTheChapterLoadAndEndsInitialized)
{
    LaunchToInitialized(false, false);
    // The splash has to be gone first, otherwise finding it visible below would not show that the
    // reload brought it back.
    ASSERT_TRUE(RunUntil([] { return !Splash::Instance()->IsVisible(); }));
    // Handles and not pointers: they turn false when the old screen and chapter are destroyed,
    // even if new instances take their place.
    const Engine::Handle<GameScreen> oldScreen(GameScreen::Instance());
    const Engine::Handle<ChapterController> oldChapter(Level().CurrentChapterController());
    ASSERT_TRUE(oldScreen);
    ASSERT_TRUE(oldChapter);
    // Drops the steps of the launch, and the line count below does the same for the log, so that
    // the checks see the reload alone.
    m_InitSteps.clear();
    const int from = static_cast<int>(m_Log.Lines.size());
    int bannersDestroyed = 0;
    Engine::Connections subscriptions;
    subscriptions +=
        QF::Core::Managers::AdManager::Instance()->ActionBannerDestroyed.Connect([&] { ++bannersDestroyed; });

    CloudSaveManager::Instance()->StartRoutine(Game().DOReloadCloudSave());
    // No frame has run since StartRoutine, so the routine sets both states and shows the splash in
    // its first stretch.
    EXPECT_EQ(Game().GameState, eGameState::Initializing);
    EXPECT_EQ(Game().InitState, eInitState::LoadCloud);
    EXPECT_TRUE(Splash::Instance()->IsVisible());
    ASSERT_TRUE(RunUntilInitialized());

    std::vector<std::string> expected = {"LoadCloud"};
    for (const std::string& state : GenericStepStates())
        expected.push_back(state);
    expected.emplace_back("Initialized");
    EXPECT_EQ(InitStateNames(), expected);
    // LineIndex gives -1 for a line that is not found, so a missing level start fails the
    // comparison with the BoostManager line.
    const int levelStarted = LineIndex("[Game Manager] Level Initialization Started", from);
    EXPECT_GT(levelStarted, LineIndex("[Game Manager] Init State BoostManager", from));
    EXPECT_GT(LineIndex("[Level Manager] Initialized", from), levelStarted);
    EXPECT_EQ(Game().GameState, eGameState::Game);
    EXPECT_FALSE(Splash::Instance()->IsVisible());
    // "SceneUI" and the chapter scene were built again.
    EXPECT_FALSE(oldScreen);
    EXPECT_NE(GameScreen::Instance(), nullptr);
    EXPECT_FALSE(oldChapter);
    EXPECT_NE(Level().CurrentChapterController(), nullptr);
    // The steps that the reload leaves out.
    EXPECT_EQ(LineIndex("[Game Manager] Init State AnalyticManager", from), -1);
    EXPECT_EQ(LineIndex("[Game Manager] Init State LoadLocal", from), -1);
    EXPECT_EQ(LineIndex("[Game Manager] Init State IAPManager", from), -1);
    EXPECT_EQ(bannersDestroyed, 0); // no-ads not bought
}

TEST_F(StartUpTest, AReloadAfterNoAdsWasBoughtDestroysTheBanner)
{
    // Makes the no-ads calculation true for every row. The database is then dropped and built
    // again before the launch, so that start-up works with the replaced calculator.
    Db::CalculatorRegistry::Global().Register<bool>("CalculateNoAdsActive",
                                                    [](const Db::CalculatorContext&) { return true; });
    Db::GameDatabase::ResetInstance();
    Db::GameDatabase::Instance();
    LaunchToInitialized(false, false);
    int bannersDestroyed = 0;
    Engine::Connections subscriptions;
    subscriptions +=
        QF::Core::Managers::AdManager::Instance()->ActionBannerDestroyed.Connect([&] { ++bannersDestroyed; });

    CloudSaveManager::Instance()->StartRoutine(Game().DOReloadCloudSave());
    ASSERT_TRUE(RunUntilInitialized());

    // The same reload leaves the banner alone when no-ads is not active, so the one event here
    // follows from the replaced calculation.
    EXPECT_EQ(bannersDestroyed, 1);
}

} // namespace
