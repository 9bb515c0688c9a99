#include "FxTestSupport.h"

#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "engine/fx/CanvasGroupAlphaStep.h"
#include "engine/fx/HapticStep.h"
#include "engine/fx/LocalScaleStep.h"
#include "engine/fx/PauseStep.h"
#include "engine/fx/SetActiveStep.h"
#include "support/CaseName.h"

#include <string>

namespace FxTests
{
namespace
{

struct ShowPoint
{
    const char* name;
    eFeedbackDirection direction;
    int frames; // after the play
    float alpha;
    float scale;
};

using TestSupport::PrintTo;

// The scale is left alone (2) until its delay has run, in both directions.
const ShowPoint kShowPoints[] = {
    {.name = "ForwardAtThePlay",
     .direction = eFeedbackDirection::TopToBottom,
     .frames = 0,
     .alpha = 0.0f,
     .scale = 2.0f},
    {.name = "ForwardMiddle",
     .direction = eFeedbackDirection::TopToBottom,
     .frames = 15,
     .alpha = 0.5f,
     .scale = 2.0f},
    {.name = "ForwardScaleStarts",
     .direction = eFeedbackDirection::TopToBottom,
     .frames = 18,
     .alpha = 0.6f,
     .scale = 0.5f},
    {.name = "ForwardScaleMiddle",
     .direction = eFeedbackDirection::TopToBottom,
     .frames = 24,
     .alpha = 0.8f,
     .scale = 0.75f},
    {.name = "ForwardEnd",
     .direction = eFeedbackDirection::TopToBottom,
     .frames = 30,
     .alpha = 1.0f,
     .scale = 1.0f},
    {.name = "ForwardAfterTheEnd",
     .direction = eFeedbackDirection::TopToBottom,
     .frames = 45,
     .alpha = 1.0f,
     .scale = 1.0f},
    {.name = "BackwardAtThePlay",
     .direction = eFeedbackDirection::BottomToTop,
     .frames = 0,
     .alpha = 1.0f,
     .scale = 2.0f},
    {.name = "BackwardMiddle",
     .direction = eFeedbackDirection::BottomToTop,
     .frames = 15,
     .alpha = 0.5f,
     .scale = 2.0f},
    {.name = "BackwardScaleStarts",
     .direction = eFeedbackDirection::BottomToTop,
     .frames = 18,
     .alpha = 0.4f,
     .scale = 1.0f},
    {.name = "BackwardScaleMiddle",
     .direction = eFeedbackDirection::BottomToTop,
     .frames = 24,
     .alpha = 0.2f,
     .scale = 0.75f},
    {.name = "BackwardEnd",
     .direction = eFeedbackDirection::BottomToTop,
     .frames = 30,
     .alpha = 0.0f,
     .scale = 0.5f},
};

class FeedbackShow : public FxTest, public ::testing::WithParamInterface<ShowPoint>
{
};

TEST_P(FeedbackShow, AlphaAndScaleFollowTheDirection)
{
    const ShowPoint& c = GetParam();
    ShowRig rig;
    rig.player->Direction = c.direction;
    rig.player->PlayFeedbacks();
    Step(c.frames);
    EXPECT_NEAR(rig.Alpha(), c.alpha, kEps);
    EXPECT_NEAR(rig.Scale(), c.scale, kEps);
    EXPECT_EQ(rig.player->IsPlaying(), c.frames < 30);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackShow, ::testing::ValuesIn(kShowPoints), TestSupport::CaseName());

using FeedbackPlayerEvents = FxTest;

TEST_F(FeedbackPlayerEvents, OnPlayIsRaisedInsideThePlayAndOnCompleteOnTheFrameTheLastStepEnds)
{
    ShowRig rig;
    EventLog log(*rig.player);
    float alphaSeenByOnPlay = -1.0f;
    bool playingSeenByOnPlay = false;
    auto probe = rig.player->Events.OnPlay.Connect(
        [&]
        {
            alphaSeenByOnPlay = rig.Alpha();
            playingSeenByOnPlay = rig.player->IsPlaying();
        });
    Step(3);
    const std::int64_t playFrame = Time::frameCount();
    rig.player->PlayFeedbacks();
    ASSERT_EQ(log.plays, (std::vector<std::int64_t>{playFrame})) << "raised before PlayFeedbacks returns";
    EXPECT_TRUE(playingSeenByOnPlay);
    EXPECT_EQ(alphaSeenByOnPlay, 0.0f) << "the undelayed steps have started when OnPlay runs";
    EXPECT_NEAR(rig.player->TotalDuration(), 0.5f, kEps);

    Step(29);
    EXPECT_TRUE(log.completes.empty());
    EXPECT_LT(rig.Alpha(), 1.0f);
    Step();
    EXPECT_EQ(log.completes, (std::vector<std::int64_t>{playFrame + 30}));
    EXPECT_EQ(rig.Alpha(), 1.0f);
    EXPECT_FALSE(rig.player->IsPlaying());
    Step(30);
    EXPECT_EQ(log.completes.size(), 1u);
}

// A component that plays a player from its own OnFrame, before the player's OnFrame in the same frame.
class PlayFromFrame : public Component
{
public:
    FeedbackPlayer* player = nullptr;
    std::int64_t playFrame = -1;

protected:
    void OnFrame() override
    {
        if (player != nullptr && playFrame < 0)
        {
            playFrame = Time::frameCount();
            player->PlayFeedbacks();
        }
    }
};

TEST_F(FeedbackPlayerEvents, AListOfInstantStepsAppliesInsideThePlayAndCompletesOnTheNextFrame)
{
    GameObject& target = *GameObject::Create("Target");
    target.SetActive(false);
    GameObject& host = *GameObject::Create("Host");
    auto& trigger = *host.AddComponent<PlayFromFrame>();
    auto& player = *host.AddComponent<FeedbackPlayer>();
    player.AddFeedback<SetActiveStep>().Target = &target;
    player.AddFeedback<HapticStep>().Preset = eHapticPreset::Success;
    EventLog log(player);
    EXPECT_EQ(player.TotalDuration(), 0.0f);

    trigger.player = &player; // plays in the next frame, before the player's own OnFrame
    Step();
    ASSERT_EQ(log.plays.size(), 1u);
    EXPECT_TRUE(target.activeSelf()) << "instant steps act inside the play";
    EXPECT_EQ(Haptics::History(), (std::vector<eHapticPreset>{eHapticPreset::Success}));
    EXPECT_TRUE(log.completes.empty()) << "never in the frame of the play";
    EXPECT_TRUE(player.IsPlaying());
    Step();
    EXPECT_EQ(log.completes, (std::vector<std::int64_t>{trigger.playFrame + 1}));

    FeedbackPlayer& empty = *GameObject::Create("Empty")->AddComponent<FeedbackPlayer>();
    EventLog emptyLog(empty);
    empty.PlayFeedbacks();
    EXPECT_TRUE(emptyLog.completes.empty());
    Step();
    EXPECT_EQ(emptyLog.completes.size(), 1u) << "a player without steps completes on the next frame too";
}

TEST_F(FeedbackPlayerEvents, ACompleteListenerMayPlayAgain)
{
    ShowRig rig;
    int completes = 0;
    auto again = rig.player->Events.OnComplete.Connect(
        [&]
        {
            if (++completes == 1)
                rig.player->PlayFeedbacks();
        });
    rig.player->PlayFeedbacks();
    Step(30);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(rig.player->IsPlaying());
    EXPECT_EQ(rig.Alpha(), 0.0f) << "the second play started over";
    Step(30);
    EXPECT_EQ(completes, 2);
}

TEST_F(FeedbackPlayerEvents, ListenersCanBeRemovedOneByOneOrAllAtOnce)
{
    ShowRig rig;
    int a = 0;
    int b = 0;
    auto first = rig.player->Events.OnPlay.Connect([&] { ++a; });
    auto second = rig.player->Events.OnPlay.Connect([&] { ++b; });
    EXPECT_EQ(rig.player->Events.OnPlay.Count(), 2u);
    first.Disconnect();
    rig.player->PlayFeedbacks();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    rig.player->Events.OnPlay.Clear();
    rig.player->PlayFeedbacks();
    EXPECT_EQ(b, 1);
    {
        auto scoped = rig.player->Events.OnPlay.Connect([&] { ++a; });
    }
    rig.player->PlayFeedbacks();
    EXPECT_EQ(a, 0) << "a dropped connection unsubscribes";
}

struct CooldownCase
{
    const char* name;
    eTimescaleMode clock;
    float timeScale;
    int framesBeforeSecondPlay;
    bool accepted;
};

// Cooldown 0.5 s = 30 frames at full speed.
const CooldownCase kCooldownCases[] = {
    {.name = "InsideTheCooldown",
     .clock = eTimescaleMode::Scaled,
     .timeScale = 1.0f,
     .framesBeforeSecondPlay = 29,
     .accepted = false},
    {.name = "AtTheEndOfTheCooldown",
     .clock = eTimescaleMode::Scaled,
     .timeScale = 1.0f,
     .framesBeforeSecondPlay = 30,
     .accepted = true},
    {.name = "ScaledClockStopped",
     .clock = eTimescaleMode::Scaled,
     .timeScale = 0.0f,
     .framesBeforeSecondPlay = 90,
     .accepted = false},
    {.name = "UnscaledClockWhileTimeStops",
     .clock = eTimescaleMode::Unscaled,
     .timeScale = 0.0f,
     .framesBeforeSecondPlay = 30,
     .accepted = true},
};

class FeedbackCooldown : public FxTest, public ::testing::WithParamInterface<CooldownCase>
{
};

TEST_P(FeedbackCooldown, APlayInsideTheCooldownIsIgnored)
{
    const CooldownCase& c = GetParam();
    ShowRig rig;
    rig.player->CooldownDuration = 0.5f;
    rig.player->TimescaleMode = c.clock;
    rig.alpha->Timing.TimescaleMode = eTimescaleMode::Unscaled;
    rig.scale->Active = false;
    EventLog log(*rig.player);
    Time::SetTimeScale(c.timeScale);
    rig.player->PlayFeedbacks();
    Step(c.framesBeforeSecondPlay);
    EXPECT_EQ(rig.player->InCooldown(), !c.accepted);
    rig.player->PlayFeedbacks();
    EXPECT_EQ(log.plays.size(), c.accepted ? 2u : 1u);
    if (!c.accepted)
    {
        rig.player->ResetFeedbacks();
        EXPECT_FALSE(rig.player->InCooldown()) << "a reset forgets the cooldown";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackCooldown, ::testing::ValuesIn(kCooldownCases),
                         TestSupport::CaseName());

using FeedbackPlayerRules = FxTest;

TEST_F(FeedbackPlayerRules, APlayWhilePlayingRestartsOrIsIgnored)
{
    for (const bool canReplay : {true, false})
    {
        ShowRig rig;
        rig.player->CanPlayWhileAlreadyPlaying = canReplay;
        EventLog log(*rig.player);
        rig.player->PlayFeedbacks();
        Step(20);
        rig.player->PlayFeedbacks();
        EXPECT_EQ(log.plays.size(), canReplay ? 2u : 1u);
        EXPECT_NEAR(rig.Alpha(), canReplay ? 0.0f : 20.0f / 30.0f, kEps);
        Step(10);
        EXPECT_EQ(log.completes.size(), canReplay ? 0u : 1u);
        Step(20);
        EXPECT_EQ(log.completes.size(), 1u) << "one completion, for the play that ran to its end";
    }
}

struct HoldCase
{
    const char* name;
    bool hold;
    eFeedbackDirection direction;
    float totalDuration;
    float alphaAt24;
    float scaleAt24;
};

// Alpha 0.2 s, then a 0.3 s pause, then scale 0.2 s, none delayed. With the hold, the step played after the
// pause (scale forward, alpha backward) runs from 0.3 s to 0.5 s; without it everything ends by 0.3 s.
const HoldCase kHoldCases[] = {
    {.name = "ParallelForward",
     .hold = false,
     .direction = eFeedbackDirection::TopToBottom,
     .totalDuration = 0.3f,
     .alphaAt24 = 1.0f,
     .scaleAt24 = 1.0f},
    {.name = "ParallelBackward",
     .hold = false,
     .direction = eFeedbackDirection::BottomToTop,
     .totalDuration = 0.3f,
     .alphaAt24 = 0.0f,
     .scaleAt24 = 0.5f},
    {.name = "HoldForward",
     .hold = true,
     .direction = eFeedbackDirection::TopToBottom,
     .totalDuration = 0.5f,
     .alphaAt24 = 1.0f,
     .scaleAt24 = 0.75f},
    {.name = "HoldBackward",
     .hold = true,
     .direction = eFeedbackDirection::BottomToTop,
     .totalDuration = 0.5f,
     .alphaAt24 = 0.5f,
     .scaleAt24 = 0.5f},
};

class FeedbackHold : public FxTest, public ::testing::WithParamInterface<HoldCase>
{
};

TEST_P(FeedbackHold, AHoldingPauseDelaysTheStepsPlayedAfterIt)
{
    const HoldCase& c = GetParam();
    PlayerRig rig;
    FeedbackPlayer& player = *rig.player;
    auto& alpha = player.AddFeedback<CanvasGroupAlphaStep>();
    alpha.Curve = Tween::FromEase(eEase::Linear);
    auto& pause = player.AddFeedback<PauseStep>();
    pause.SetFeedbackDuration(0.3f);
    pause.Hold = c.hold;
    auto& scale = player.AddFeedback<LocalScaleStep>();
    scale.From = Vector3{0.5f, 0.5f, 0.5f};
    scale.Curve = Tween::FromEase(eEase::Linear);
    EventLog log(player);

    player.Direction = c.direction;
    EXPECT_NEAR(player.TotalDuration(), c.totalDuration, kEps);
    player.PlayFeedbacks();
    Step(24);
    EXPECT_NEAR(rig.Alpha(), c.alphaAt24, kEps);
    EXPECT_NEAR(rig.Scale(), c.scaleAt24, kEps);
    Step(6);
    EXPECT_EQ(log.completes.size(), 1u) << "ends with the latest step, at 0.5 s at the most";
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackHold, ::testing::ValuesIn(kHoldCases), TestSupport::CaseName());

} // namespace
} // namespace FxTests
