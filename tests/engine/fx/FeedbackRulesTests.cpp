#include "FxTestSupport.h"

#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "engine/fx/CanvasGroupAlphaStep.h"
#include "engine/fx/LocalScaleStep.h"
#include "support/CaseName.h"

#include <string>

namespace FxTests
{
namespace
{

// A step that runs its own routine on the player's object, as the game's steps do.
class RoutineStep final : public FeedbackStep
{
public:
    RoutineStep() { m_Duration = 0.0f; }

    int frames = 5;
    int finished = 0;
    int stopped = 0;

    std::unique_ptr<FeedbackStep> Clone() const override { return std::make_unique<RoutineStep>(*this); }

protected:
    void CustomPlay(Vector3 /*_position*/, float /*_intensity*/) override
    {
        SetPlaying(true);
        m_Routine = Owner()->StartRoutine(Run());
    }
    void CustomStop(Vector3 /*_position*/, float /*_intensity*/) override
    {
        ++stopped;
        Owner()->StopRoutine(m_Routine);
    }

private:
    Task<void> Run()
    {
        for (int i = 0; i < frames; ++i)
            co_await Scheduler::NextFrame();
        ++finished;
        SetPlaying(false);
    }

    std::uint64_t m_Routine = 0;
};

using FeedbackPlayerRules = FxTest;

TEST_F(FeedbackPlayerRules, AStepKeptPlayingByItsRoutineHoldsTheCompletion)
{
    auto& player = *GameObject::Create("Player")->AddComponent<FeedbackPlayer>();
    auto& step = player.AddFeedback<RoutineStep>();
    EventLog log(player);
    const std::int64_t playFrame = Time::frameCount();
    player.PlayFeedbacks();
    EXPECT_TRUE(step.IsPlaying());
    Step(5);
    EXPECT_EQ(step.finished, 1);
    EXPECT_TRUE(log.completes.empty()) << "the player sees the step's end on its next frame";
    Step();
    EXPECT_EQ(log.completes, (std::vector<std::int64_t>{playFrame + 6}));

    player.PlayFeedbacks();
    Step(2);
    player.StopFeedbacks();
    EXPECT_EQ(step.stopped, 1);
    EXPECT_FALSE(step.IsPlaying());
    EXPECT_FALSE(player.IsPlaying());
    Step(10);
    EXPECT_EQ(step.finished, 1) << "the stopped routine never ran on";
    EXPECT_EQ(log.completes.size(), 1u);
}

struct ClockCase
{
    const char* name;
    float durationMultiplier = 1.0f;
    float timeScale;
    eTimescaleMode playerClock;
    bool alphaUnscaled = false;
    int framesToAlphaEnd;
    int framesToComplete; // -1: never within 200 frames
};

using TestSupport::PrintTo;

// Alpha 0.5 s and scale 0.2 s after 0.3 s: 30 frames at full speed.
const ClockCase kClockCases[] = {
    {.name = "FullSpeed",
     .timeScale = 1.0f,
     .playerClock = eTimescaleMode::Scaled,
     .framesToAlphaEnd = 30,
     .framesToComplete = 30},
    {.name = "MultiplierDoubles",
     .durationMultiplier = 2.0f,
     .timeScale = 1.0f,
     .playerClock = eTimescaleMode::Scaled,
     .framesToAlphaEnd = 60,
     .framesToComplete = 60},
    {.name = "HalfTimeScale",
     .timeScale = 0.5f,
     .playerClock = eTimescaleMode::Scaled,
     .framesToAlphaEnd = 60,
     .framesToComplete = 60},
    {.name = "UnscaledPlayerWhileTimeStops",
     .timeScale = 0.0f,
     .playerClock = eTimescaleMode::Unscaled,
     .framesToAlphaEnd = 30,
     .framesToComplete = 30},
    {.name = "OneUnscaledStepWhileTimeStops",
     .timeScale = 0.0f,
     .playerClock = eTimescaleMode::Scaled,
     .alphaUnscaled = true,
     .framesToAlphaEnd = 30,
     .framesToComplete = -1},
};

class FeedbackClocks : public FxTest, public ::testing::WithParamInterface<ClockCase>
{
};

TEST_P(FeedbackClocks, StepsRunOnTheirOwnClockOrThePlayers)
{
    const ClockCase& c = GetParam();
    ShowRig rig;
    FeedbackPlayer& player = *rig.player;
    player.DurationMultiplier = c.durationMultiplier;
    player.TimescaleMode = c.playerClock;
    if (c.alphaUnscaled)
        rig.alpha->Timing.TimescaleMode = eTimescaleMode::Unscaled;
    EventLog log(player);
    EXPECT_NEAR(player.TotalDuration(), 0.5f * c.durationMultiplier, kEps);
    Time::SetTimeScale(c.timeScale);

    player.PlayFeedbacks();
    Step(c.framesToAlphaEnd - 1);
    EXPECT_LT(rig.Alpha(), 1.0f);
    Step();
    EXPECT_EQ(rig.Alpha(), 1.0f);
    if (c.framesToComplete < 0)
    {
        Step(200);
        EXPECT_TRUE(log.completes.empty());
        EXPECT_TRUE(player.IsPlaying());
        return;
    }
    Step(c.framesToComplete - c.framesToAlphaEnd);
    EXPECT_EQ(log.completes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackClocks, ::testing::ValuesIn(kClockCases), TestSupport::CaseName());

struct InitCase
{
    const char* name;
    eInitializationMode mode;
    bool afterCreation;
    bool afterFirstFrame;
};

const InitCase kInitCases[] = {
    {.name = "Script", .mode = eInitializationMode::Script, .afterCreation = false, .afterFirstFrame = false},
    {.name = "Awake", .mode = eInitializationMode::Awake, .afterCreation = true, .afterFirstFrame = true},
    {.name = "Start", .mode = eInitializationMode::Start, .afterCreation = false, .afterFirstFrame = true},
};

class FeedbackInitialization : public FxTest, public ::testing::WithParamInterface<InitCase>
{
};

TEST_P(FeedbackInitialization, FollowsItsModeAndPlayInitialisesOnDemand)
{
    const InitCase& c = GetParam();
    // Built as a template, so that the mode is set before the clone's hooks run.
    GameObject& original = *GameObject::CreateTemplate("Host");
    auto& templatePlayer = *original.AddComponent<FeedbackPlayer>();
    templatePlayer.InitializationMode = c.mode;
    original.AddComponent<CanvasGroup>()->SetAlpha(0.4f);
    auto& templateAlpha = templatePlayer.AddFeedback<CanvasGroupAlphaStep>();
    templateAlpha.Mode = eTweenValueMode::Relative;
    templateAlpha.To = 0.5f;

    GameObject& object = *GameObject::Instantiate(original);
    auto& player = *object.GetComponent<FeedbackPlayer>();
    auto& group = *object.GetComponent<CanvasGroup>();
    auto& alpha = static_cast<CanvasGroupAlphaStep&>(*player.FeedbacksList()[0]);
    EXPECT_EQ(player.IsInitialized(), c.afterCreation);
    Step();
    EXPECT_EQ(player.IsInitialized(), c.afterFirstFrame);
    if (!c.afterFirstFrame)
    {
        group.SetAlpha(0.2f);
        player.PlayFeedbacks();
        EXPECT_TRUE(player.IsInitialized());
    }
    EXPECT_NEAR(alpha.InitialValue(), c.afterFirstFrame ? 0.4f : 0.2f, kEps) << "read at initialisation";
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackInitialization, ::testing::ValuesIn(kInitCases),
                         TestSupport::CaseName());

TEST_F(FeedbackPlayerRules, StopResetAndForcedInitialisationEndThePlayWhereItIsWithoutEvents)
{
    using Action = void (*)(FeedbackPlayer&);
    const std::pair<const char*, Action> actions[] = {
        {"stop", [](FeedbackPlayer& _p) { _p.StopFeedbacks(); }},
        {"reset", [](FeedbackPlayer& _p) { _p.ResetFeedbacks(); }},
        {"forced initialisation", [](FeedbackPlayer& _p) { _p.Initialization(true); }},
    };
    for (const auto& [what, action] : actions)
    {
        SCOPED_TRACE(what);
        ShowRig rig;
        rig.scale->Active = false;
        FeedbackPlayer& player = *rig.player;
        CanvasGroupAlphaStep& alpha = *rig.alpha;
        EventLog log(player);
        player.PlayFeedbacks();
        Step(15);
        action(player);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_FALSE(alpha.IsPlaying());
        EXPECT_NEAR(rig.Alpha(), 0.5f, kEps);
        Step(30);
        EXPECT_NEAR(rig.Alpha(), 0.5f, kEps);
        EXPECT_TRUE(log.completes.empty());
        EXPECT_EQ(log.plays.size(), 1u);
    }
}

TEST_F(FeedbackPlayerRules, IntensityScalesTheChangeAndChanceZeroNeverPlays)
{
    PlayerRig rig;
    CanvasGroup& group = *rig.group;
    FeedbackPlayer& player = *rig.player;
    player.AddFeedback<CanvasGroupAlphaStep>();
    player.FeedbacksIntensity = 0.5f;
    player.PlayFeedbacks(Vector3::zero(), 0.5f);
    Step(12);
    EXPECT_NEAR(group.alpha(), 0.25f, kEps) << "play intensity × player intensity";
    player.SkipToTheEnd();
    EXPECT_NEAR(group.alpha(), 0.25f, kEps) << "a skip keeps the play's intensity";

    group.SetAlpha(0.7f);
    player.FeedbacksList()[0]->Chance = 0.0f;
    player.FeedbacksIntensity = 1.0f;
    player.PlayFeedbacks();
    Step(12);
    EXPECT_NEAR(group.alpha(), 0.7f, kEps);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackPlayerRules, AClonedPlayerCarriesItsStepsOntoTheClonedTargets)
{
    GameObject& original = *GameObject::CreateTemplate("Window");
    GameObject& panel = *GameObject::Create("Panel", &original);
    panel.AddComponent<CanvasGroup>();
    auto& player = *original.AddComponent<FeedbackPlayer>();
    auto& alpha = player.AddFeedback<CanvasGroupAlphaStep>();
    alpha.Target = panel.GetComponent<CanvasGroup>();
    alpha.Label = "Fade";
    player.DurationMultiplier = 0.5f;

    GameObject& clone = *GameObject::Instantiate(original);
    auto& clonedPlayer = *clone.GetComponent<FeedbackPlayer>();
    ASSERT_EQ(clonedPlayer.FeedbacksList().size(), 1u);
    auto& clonedAlpha = static_cast<CanvasGroupAlphaStep&>(*clonedPlayer.FeedbacksList()[0]);
    CanvasGroup* clonedGroup = clone.FindChild("Panel")->GetComponent<CanvasGroup>();
    EXPECT_EQ(clonedAlpha.Target.Get(), clonedGroup);
    EXPECT_EQ(clonedAlpha.Label, "Fade");
    EXPECT_EQ(clonedPlayer.DurationMultiplier, 0.5f);
    EXPECT_EQ(clonedAlpha.Owner(), &clonedPlayer);

    clonedPlayer.PlayFeedbacks();
    Step(6);
    EXPECT_EQ(clonedGroup->alpha(), 1.0f);
    EXPECT_EQ(panel.GetComponent<CanvasGroup>()->alpha(), 1.0f);
    clonedPlayer.Direction = eFeedbackDirection::BottomToTop;
    clonedPlayer.SkipToTheEnd();
    EXPECT_EQ(clonedGroup->alpha(), 0.0f);
    EXPECT_EQ(panel.GetComponent<CanvasGroup>()->alpha(), 1.0f) << "the original is untouched";
}

} // namespace
} // namespace FxTests
