/*
 * Checks the text and the progress bar of the splash screen against the game's start-up state,
 * without running a real start-up. Each test sets the game state and init state by hand, runs
 * single frames and reads the screen after them. While the game is Initializing, the target is the
 * number of the init state divided by 22, and the bar moves toward it by at most 0.04 a frame, up
 * or down. In the other states tested, text and bar stay as they are.
 */
#include "support/CaseName.h"
#include "support/ManagerSceneTest.h"
#include "support/PublishingGameManager.h"

#include "core/ui/Slider/UISlider.h"
#include "game/scenes/StartScene.h"
#include "game/ui/screens/UIScreenSplash.h"

#include <engine/FrameLoop.h>
#include <engine/Time.h>
#include <engine/ui/Text.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using QF::Core::Managers::GameManager;
using QF::Game::UI::Screens::UIScreenSplash;
using eInitState = GameManager::eInitState;
using eGameState = GameManager::eGameState;

// The bar moves at most fillSpeed 2 x the fixed step of 0.02 s a frame.
constexpr float kStep = 2.0f * 0.02f;
// Absorbs the rounding of repeated float additions and is far below one step of 0.04, so a missing
// or extra step still fails.
constexpr float kEpsilon = 1e-5f;

// The splash of the start scene, alone with a game manager whose states the test sets.
class SplashTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Build("SplashScene",
              []
              {
                  QF::Game::Scenes::BuildSplashCanvas();
                  Engine::GameObject::Create("Game")->AddComponent<PublishingGameManager>();
              });
        // Fatal, because Splash() dereferences the instance without a check.
        ASSERT_NE(UIScreenSplash::Instance(), nullptr);
        Splash().Show(false);
        RunFrame(); // the screen starts: 22 steps, an empty bar
    }

    static UIScreenSplash& Splash() { return *UIScreenSplash::Instance(); }
    static float Bar() { return Splash().fillImage->value(); }
    static std::string Text() { return Splash().txtInfo->text(); }
    // Writes the two states and runs no frame, so the text and the bar follow with the next frame.
    static void Set(eGameState _game, eInitState _init)
    {
        GameManager::Instance()->GameState = _game;
        GameManager::Instance()->InitState = _init;
    }
    // The bar's value after each of `_frames` frames.
    static std::vector<float> BarOverFrames(int _frames,
                                            long long _frameUnits = Engine::kUnitsPerHeadlessFrame)
    {
        std::vector<float> values;
        for (int i = 0; i < _frames; ++i)
        {
            Engine::FrameLoop::RunFrame(_frameUnits);
            // Read after the frame has run, so values[i] is the bar after i + 1 frames.
            values.push_back(Bar());
        }
        return values;
    }
};

// One init state and the text that the splash must show for it.
struct TextCase
{
    const char* Name;
    eInitState State;
    const char* Text;
};

using TestSupport::PrintTo;

class SplashTextTest : public SplashTest, public ::testing::WithParamInterface<TextCase>
{
};

// The number behind the enum value is the step shown: LevelManager is 8, so its target is 8/22,
// about 0.364. Moving a state within the enum therefore moves the bar too.
TEST_P(SplashTextTest, ShowsTheTextOfTheInitStateWhileInitializing)
{
    Set(eGameState::Initializing, GetParam().State);
    RunFrame();
    EXPECT_EQ(Text(), GetParam().Text);
    EXPECT_EQ(Splash().CurrentStep(), static_cast<int>(GetParam().State));
    EXPECT_NEAR(Splash().TargetProgress(), static_cast<float>(GetParam().State) / 22.0f, kEpsilon);
}

// Several states have no text of their own and share the plain "Loading...", which a newly added
// state may also need to be checked for.
INSTANTIATE_TEST_SUITE_P(
    InitStates, SplashTextTest,
    ::testing::Values(TextCase{"LoadCloud", eInitState::LoadCloud, "Loading..."},
                      TextCase{"LoadLocal", eInitState::LoadLocal, "Loading Local Config..."},
                      TextCase{"LoadRemote", eInitState::LoadRemote, "Loading Remote Config..."},
                      TextCase{"WalletManager", eInitState::WalletManager, "Loading Wallet..."},
                      TextCase{"PlayerLevelManager", eInitState::PlayerLevelManager, "Loading..."},
                      TextCase{"SaveManager", eInitState::SaveManager, "Loading..."},
                      TextCase{"SettingsManager", eInitState::SettingsManager, "Loading Settings..."},
                      TextCase{"LevelManager", eInitState::LevelManager, "Loading Levels..."},
                      TextCase{"AdManager", eInitState::AdManager, "Loading Ads..."},
                      TextCase{"ChallengeManager", eInitState::ChallengeManager, "Loading..."},
                      TextCase{"ShopManager", eInitState::ShopManager, "Loading Shop..."},
                      TextCase{"IAPManager", eInitState::IAPManager, "Loading IAP..."},
                      TextCase{"AnalyticManager", eInitState::AnalyticManager, "Loading..."},
                      TextCase{"Initialized", eInitState::Initialized, "Loading..."},
                      TextCase{"MissionManager", eInitState::MissionManager, "Loading..."}),
    TestSupport::CaseName());

TEST_F(SplashTest, OutsideInitializingTheSceneTextAndTheBarStay)
{
    EXPECT_EQ(Splash().TotalSteps(), 22);
    for (const eGameState state : {eGameState::None, eGameState::Game})
    {
        // If this state were heeded, the bar would reach 0.2 in five frames. It must stay at
        // exactly zero, so the floats are compared without a tolerance.
        Set(state, eInitState::LevelManager);
        EXPECT_EQ(BarOverFrames(5), std::vector<float>(5, 0.0f));
        EXPECT_EQ(Text(), "Starting...");
    }
}

TEST_F(SplashTest, TheBarStepsTowardTheStateAndSettlesAtEightOfTwentyTwo)
{
    // The tenth frame covers the last 0.0036 and the remaining five must not move the bar, which
    // shows that it neither overshoots nor swings around its target.
    Set(eGameState::Initializing, eInitState::LevelManager);
    // 8/22 = 0.3636...: nine whole steps of 0.04 (0.36), then the rest.
    const std::vector<float> values = BarOverFrames(15);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(values[static_cast<std::size_t>(i)], kStep * static_cast<float>(i + 1), kEpsilon) << i;
    for (std::size_t i = 9; i < values.size(); ++i)
        EXPECT_NEAR(values[i], 8.0f / 22.0f, kEpsilon) << i;
}

// Both runs share one bar: three slow frames take it to 0.12 and three fast ones to 0.24. That is
// still below the target of 0.364, so the end of the way cannot hide a wrong step.
TEST_F(SplashTest, TheStepIsTheFixedStepWhateverTheFrameTime)
{
    Set(eGameState::Initializing, eInitState::LevelManager);
    // Frames of 0.1 s and of 1/240 s move the bar alike.
    const std::vector<float> slow = BarOverFrames(3, 6000);
    const std::vector<float> fast = BarOverFrames(3, 250);
    EXPECT_NEAR(slow[2], 3 * kStep, kEpsilon);
    EXPECT_NEAR(fast[2], 6 * kStep, kEpsilon);
}

TEST_F(SplashTest, TheBarMovesBackWhenTheStateFalls)
{
    Set(eGameState::Initializing, eInitState::IAPManager); // 15/22
    // 15/22 is about 0.682, which takes 18 frames, so 30 are enough to settle.
    BarOverFrames(30);
    ASSERT_NEAR(Bar(), 15.0f / 22.0f, kEpsilon);
    Set(eGameState::Initializing, eInitState::LoadLocal); // 2/22
    const std::vector<float> values = BarOverFrames(3);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], 15.0f / 22.0f - kStep * static_cast<float>(i + 1), kEpsilon) << i;
    // The way down is 13/22, about 0.591, or 15 steps; three are already done, so the bar settles
    // well within these frames.
    BarOverFrames(30);
    EXPECT_NEAR(Bar(), 2.0f / 22.0f, kEpsilon);
    EXPECT_EQ(Text(), "Loading Local Config...");
}

// Showing the splash again does not reset the bar: it starts at 8/22 and moves back toward 1/22
// one step at a time.
TEST_F(SplashTest, AShowForACloudRestoreStartsFromTheBarItHad)
{
    Set(eGameState::Initializing, eInitState::LevelManager);
    BarOverFrames(15);
    Set(eGameState::Game, eInitState::Initialized);
    Splash().Hide(true);
    // Gives the hide animation time to end. The state is Game meanwhile, so the bar keeps its
    // 8/22.
    BarOverFrames(30);
    ASSERT_FALSE(Splash().IsVisible());

    // The restore: Initializing, LoadCloud (1/22), the splash shown again with its animation.
    Set(eGameState::Initializing, eInitState::LoadCloud);
    Splash().Show(true);
    // Read before any frame has run, so this is the bar as Show left it.
    EXPECT_NEAR(Bar(), 8.0f / 22.0f, kEpsilon);
    EXPECT_NEAR(BarOverFrames(1)[0], 8.0f / 22.0f - kStep, kEpsilon);
    EXPECT_EQ(Text(), "Loading...");
}

} // namespace
