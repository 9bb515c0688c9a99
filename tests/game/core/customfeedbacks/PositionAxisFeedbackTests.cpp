/*
 * Moves an object with a position step and compares where it is after a known number of 1/60 s
 * frames with values worked out by hand. The base fixture ties a step to a mover, and the derived
 * fixtures add parameters or, for the destination mode, a pair of rects. Tests set the step's
 * fields first, since the first play also initialises the player, then alternate plays and frame
 * steps. Between them they cover the straight move from A to B, the move along a curve, the move
 * to another object, and skipping and restoring.
 */
#include "game/core/customfeedbacks/StepTestSupport.h"

#include "core/customfeedbacks/PositionAxisFeedback.h"
#include "support/CaseName.h"

#include <engine/GameObject.h>
#include <engine/fx/Tween.h>
#include <engine/ui/RectTransform.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace StepTests
{
namespace
{

using Qf::Core::CustomFeedbacks::PositionAxisFeedback;
using Modes = PositionAxisFeedback::Modes;
using Spaces = PositionAxisFeedback::Spaces;

// Linear A to B moves cover 10 units a frame, so this margin still tells one frame from the next.
// The default ease moves by one unit in total and is checked to 1e-3 instead.
constexpr float kTolerance = 0.05f;

// A plain object that a step on its own player moves.
class PositionStepTest : public StepTest
{
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        m_Mover = GameObject::Create("Mover");
        m_Player = &NewPlayer();
        m_Step = &m_Player->AddFeedback<PositionAxisFeedback>();
        m_Step->AnimatePositionTarget = m_Mover;
    }

    // From 0 to (120, 0, 0) in world space, linear, over the default 0.2 s: 10 units a frame.
    void MakeLinearAtoB()
    {
        // With RelativePosition off the destination is a point in the world, not an offset from
        // the mover. The default 0.2 s is 12 frames, and 120 / 12 gives the 10 units a frame that
        // later tests count on.
        m_Step->RelativePosition = false;
        m_Step->DestinationPosition = {120, 0, 0};
        m_Step->AnimatePositionTween = Tween::FromEase(eEase::Linear);
    }
    // Initialises on the first call only, so a test can set fields up to its first play, and a
    // second play meets the step in the state the first one left.
    void Play()
    {
        if (!m_Player->IsInitialized())
            m_Player->Initialization();
        m_Player->PlayFeedbacks();
    }
    float X() const { return m_Mover->transform().position().x; }
    Vector3 Position() const { return m_Mover->transform().position(); }

    GameObject* m_Mover = nullptr;
    FeedbackPlayer* m_Player = nullptr;
    PositionAxisFeedback* m_Step = nullptr;
};

TEST_F(PositionStepTest, DefaultsEaseTheTargetByOneOnEachAxisOverAFifthOfASecond)
{
    // A start away from the origin, different on each axis, shows that the default destination is
    // an offset: (10, 20, 30) ends at (11, 21, 31).
    m_Mover->transform().SetPosition({10, 20, 30});
    Play();
    // Checked before any frame has passed: the play itself must leave the target at its start.
    ExpectNear(Position(), {10, 20, 30}, kTolerance, "at the play");
    // The ease with flat ends is 3t² − 2t³: 0.15625 at a quarter, 0.5 at the half.
    Step(3);
    ExpectNear(Position(), {10.15625f, 20.15625f, 30.15625f}, 1e-3f, "at a quarter");
    Step(3);
    ExpectNear(Position(), {10.5f, 20.5f, 30.5f}, 1e-3f, "at the half");
    // 3 + 3 + 7 makes 13 frames, one more than the 12 of the move, so the last value is written
    // and the routine has ended whatever the rounding of the frame times.
    Step(7);
    ExpectNear(Position(), {11, 21, 31}, 1e-3f, "at the end");
    EXPECT_FALSE(m_Step->IsRoutineRunning());
    EXPECT_FALSE(m_Step->IsPlaying());
}

// What a second play does while the first is half way, with additive plays refused or allowed.
// When refused, x goes on from 60 as if nothing had been asked; when allowed, it drops back to 0
// at once.
struct AdditiveCase
{
    const char* name;
    bool allow;
    float afterSecondPlay; // x right after the second play, 6 frames into the first
    float sixFramesLater;
    bool runningThen; // a routine still runs once the first play's 0.2 s are over
};

using TestSupport::PrintTo;

class PositionStepAdditive : public PositionStepTest, public ::testing::WithParamInterface<AdditiveCase>
{
};

TEST_P(PositionStepAdditive, ASecondPlayWhileRunning)
{
    const AdditiveCase& c = GetParam();
    MakeLinearAtoB();
    m_Step->AllowAdditivePlays = c.allow;
    Play();
    // Six of the 12 frames, so x is 60 and the first routine is still running when the second play
    // comes.
    Step(6);
    ASSERT_NEAR(X(), 60, kTolerance);
    EXPECT_TRUE(m_Step->IsPlaying());

    Play();
    EXPECT_NEAR(X(), c.afterSecondPlay, kTolerance);
    // The first play is now 13 frames old and over. An allowed second play is 7 frames old, so x
    // is 7 * 10 = 70 and its routine still runs.
    Step(7);
    EXPECT_NEAR(X(), c.sixFramesLater, kTolerance);
    EXPECT_EQ(m_Step->IsRoutineRunning(), c.runningThen);
    // Brings an allowed second play to 14 frames, past its own 12, so both cases meet at 120 with
    // nothing playing.
    Step(7);
    EXPECT_NEAR(X(), 120, kTolerance) << "both plays end at B";
    EXPECT_FALSE(m_Step->IsPlaying());
}

// With additive plays the second routine starts at A and writes after the first, which ends at B meanwhile.
INSTANTIATE_TEST_SUITE_P(PositionAxisFeedback, PositionStepAdditive,
                         ::testing::Values(AdditiveCase{.name = "Ignored",
                                                        .allow = false,
                                                        .afterSecondPlay = 60,
                                                        .sixFramesLater = 120,
                                                        .runningThen = false},
                                           AdditiveCase{.name = "Allowed",
                                                        .allow = true,
                                                        .afterSecondPlay = 0,
                                                        .sixFramesLater = 70,
                                                        .runningThen = true}),
                         TestSupport::CaseName());

TEST_F(PositionStepTest, ABackwardPlayRunsFromBToA)
{
    MakeLinearAtoB();
    // Set before the play, which takes its direction from the player. The same 10 units a frame
    // now count down: 120 at the play, 90 after 3 frames, 0 once 13 have passed.
    m_Player->Direction = eFeedbackDirection::BottomToTop;
    Play();
    EXPECT_NEAR(X(), 120, kTolerance) << "starts at the end of its journey";
    Step(3);
    EXPECT_NEAR(X(), 90, kTolerance);
    Step(10);
    EXPECT_NEAR(X(), 0, kTolerance);
    EXPECT_FALSE(m_Step->IsRoutineRunning());
}

class PositionStepAlongCurve : public PositionStepTest, public ::testing::WithParamInterface<float>
{
};

TEST_P(PositionStepAlongCurve, OnYOnlyMovesYByTheRemappedTweenAndKeepsTheOthers)
{
    const float intensity = GetParam();
    m_Mover->transform().SetPosition({10, 20, 30});
    m_Step->Mode = Modes::AlongCurve;
    m_Step->AnimateY = true;
    // The curve's 1 stands for 50 units from the start on y, times the intensity. At 0.15 the
    // curve is 0.5, so y is 20 + 25 = 45 at intensity 1 and 20 + 50 = 70 at intensity 2.
    m_Step->RemapCurveOne = 50;
    // One second is 60 frames, so 9 frames reach 0.15 and 18 reach 0.3.
    m_Step->SetFeedbackDuration(1.0f);
    m_Player->FeedbacksIntensity = intensity;
    Play();
    // The default axis tween: 0 at 0, 1 at 0.3, −1 at 0.6, 0 at 1, flat at each key (0.5 half way up).
    ExpectNear(Position(), {10, 20, 30}, kTolerance, "at the play");
    Step(9);
    ExpectNear(Position(), {10, 20 + 25 * intensity, 30}, kTolerance, "at 0.15");
    Step(9);
    ExpectNear(Position(), {10, 20 + 50 * intensity, 30}, kTolerance, "at 0.3");

    // Moves x in mid-flight while y keeps its value. If the step wrote back a whole stored
    // position, x would return to 10 on the next frame.
    m_Mover->transform().SetPosition({99, Position().y, 30});
    // Frame 36, or 0.6, where the curve is at −1. The remap goes on below zero instead of stopping
    // there: y is 20 − 50 = −30 at intensity 1.
    Step(18);
    ExpectNear(Position(), {99, 20 - 50 * intensity, 30}, kTolerance, "at 0.6, x as it was set");
    Step(kFramesPerSecond);
    ExpectNear(Position(), {99, 20, 30}, kTolerance, "back at the start on y at the end");
    EXPECT_FALSE(m_Step->IsPlaying());
}

// The remap bounds scale with the player's intensity.
INSTANTIATE_TEST_SUITE_P(PositionAxisFeedback, PositionStepAlongCurve, ::testing::Values(1.0f, 2.0f),
                         [](const ::testing::TestParamInfo<float>& _info) {
                             // An exact comparison of floats is fine here, since the parameter is
                             // one of the two literals listed above.
                             return _info.param == 1.0f ? std::string("Intensity1")
                                                        : std::string("Intensity2");
                         });

// secondStart and secondEnd are x right after the second play and once that play has run out. They
// show whether the step measured its positions afresh or reused those of the first play.
struct OnPlayCase
{
    const char* name;
    Vector3 initialOffset;
    float secondStart;
    float secondEnd;
};

class PositionStepOnPlay : public PositionStepTest, public ::testing::WithParamInterface<OnPlayCase>
{
};

TEST_P(PositionStepOnPlay, PositionsAreWorkedOutAtEachForwardPlay)
{
    const OnPlayCase& c = GetParam();
    m_Mover->transform().SetPosition({10, 0, 0});
    m_Step->DeterminePositionsOnPlay = true;
    m_Step->InitialPosition = c.initialOffset;
    m_Step->DestinationPosition = {100, 0, 0};
    Play();
    // The start offset is added to the mover's x at the play: 10 + 0 = 10, or 10 + 5 = 15.
    EXPECT_NEAR(X(), 10 + c.initialOffset.x, kTolerance) << "the first play is worked out too";
    // 14 frames outlast the 12 of the move. Both cases end at 110, because the destination offset
    // counts from the mover's x of 10 and not from the offset start of 15.
    Step(14);
    ASSERT_NEAR(X(), 110, kTolerance);
    // The mover now stands at 110. Measured afresh, the second play runs from 110 to 210; with the
    // first positions kept, it runs from 15 to 110 again.
    Play();
    EXPECT_NEAR(X(), c.secondStart, kTolerance);
    Step(14);
    EXPECT_NEAR(X(), c.secondEnd, kTolerance);
}

// Relative offsets from x = 10 to +100. Without a start offset each play starts where the target is; with
// one the positions of the first play stay.
INSTANTIATE_TEST_SUITE_P(PositionAxisFeedback, PositionStepOnPlay,
                         ::testing::Values(OnPlayCase{.name = "NoStartOffset",
                                                      .initialOffset = {0, 0, 0},
                                                      .secondStart = 110,
                                                      .secondEnd = 210},
                                           OnPlayCase{.name = "StartOffsetKeepsTheFirst",
                                                      .initialOffset = {5, 0, 0},
                                                      .secondStart = 15,
                                                      .secondEnd = 110}),
                         TestSupport::CaseName());

// ---- ToDestination in the step's own space

struct SpaceCase
{
    const char* name;
    Spaces space;
};

// Two rects anchored at the lower-left corner of a 400 x 400 parent that sits off the canvas centre, so that
// the world, local and anchored positions of each differ.
class PositionStepToDestination : public PositionStepTest, public ::testing::WithParamInterface<SpaceCase>
{
protected:
    // Builds on the base setup, which has already made the step, and points it at a rect instead
    // of the plain mover. The fields are set before the test's first play initialises the player.
    void SetUp() override
    {
        PositionStepTest::SetUp();
        RectTransform& parent =
            MakeRect(CanvasObject(), "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {300, 200});
        m_Target = &MakeRect(parent.gameObject(), "Target", {0, 0}, {0, 0}, {40, 40}, {50, 50});
        m_Destination = &MakeRect(parent.gameObject(), "Destination", {0, 0}, {0, 0}, {40, 40}, {250, 150});
        m_Step->AnimatePositionTarget = &m_Target->gameObject();
        m_Step->DestinationPositionTransform = &m_Destination->gameObject();
        m_Step->Mode = Modes::ToDestination;
        m_Step->Space = GetParam().space;
        m_Step->AnimateX = m_Step->AnimateY = true;
        // Linear on both axes, so that half the time means half the distance and the expected
        // points are plain midpoints.
        m_Step->AnimatePositionTweenX = m_Step->AnimatePositionTweenY = Tween::FromEase(eEase::Linear);
        m_Step->SetFeedbackDuration(1.0f);
    }
    Vector2 Anchored() const { return m_Target->anchoredPosition(); }

    RectTransform* m_Target = nullptr;
    RectTransform* m_Destination = nullptr;
};

TEST_P(PositionStepToDestination, FollowsAMovingDestinationWithoutAJump)
{
    // Taken before the play, so that a mix-up of spaces shows as a jump as soon as the step writes
    // its first position.
    const Vector3 world = m_Target->transform().position();
    Play();
    CoreUi::ExpectNear(Anchored(), {50, 50}, "at the play");
    ExpectNear(m_Target->transform().position(), world, kTolerance, "the world position at the play");

    // The destination moves right by one a frame for half a second; each frame aims where it is then.
    for (int frame = 1; frame <= 30; ++frame)
    {
        // The destination moves before the frame runs, so the step sees the new place in that same
        // frame. After 30 rounds it is at x = 280.
        m_Destination->SetAnchoredPosition({250.0f + static_cast<float>(frame), 150});
        Step();
    }
    // Half way from (50, 50) toward (280, 150).
    CoreUi::ExpectNear(Anchored(), {165, 100}, "half way");
    EXPECT_TRUE(m_Step->IsPlaying());

    // 61 frames in all, one past the 60 of the move. The destination has stood still since frame
    // 30, so the target ends exactly on it.
    Step(31);
    CoreUi::ExpectNear(Anchored(), {280, 150}, "on the destination");
    EXPECT_FALSE(m_Step->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(PositionAxisFeedback, PositionStepToDestination,
                         ::testing::Values(SpaceCase{"World", Spaces::World},
                                           SpaceCase{"Local", Spaces::Local},
                                           SpaceCase{"RectTransform", Spaces::RectTransform}),
                         TestSupport::CaseName());

// ---- skip and restore

struct SkipCase
{
    const char* name;
    // Runs inside the test, after the fixture's setup and before Initialization. Objects it
    // creates therefore belong to that test and are not made while the parameter list is built.
    std::function<void(PositionAxisFeedback&)> configure;
    bool backward = false;
    int framesBeforeSkip = 3; // -1: skipped without a play
    Vector3 skipped;
    Vector3 restored;
};

class PositionStepSkip : public PositionStepTest, public ::testing::WithParamInterface<SkipCase>
{
};

// The mover starts at (10, 20, 0); the relative destination is (+100, +50, 0), so A = (10, 20, 0) and
// B = (110, 70, 0). A skip lands on the end of the mode's own movement, never at the origin.
TEST_P(PositionStepSkip, LandsOnTheEndOfItsOwnMovement)
{
    const SkipCase& c = GetParam();
    m_Mover->transform().SetPosition({10, 20, 0});
    m_Step->DestinationPosition = {100, 50, 0};
    c.configure(*m_Step);
    if (c.backward)
        m_Player->Direction = eFeedbackDirection::BottomToTop;
    // Called directly and not through Play(), because one case skips without having played. The
    // mode, the destination and the direction must all be set by now.
    m_Player->Initialization();
    if (c.framesBeforeSkip >= 0)
    {
        m_Player->PlayFeedbacks();
        // Three frames are a quarter of the default 0.2 s, so the skip cuts into a move that is
        // still running.
        Step(c.framesBeforeSkip);
    }
    m_Player->SkipToTheEnd();
    ExpectNear(Position(), c.skipped, kTolerance, "skipped");
    EXPECT_FALSE(m_Step->IsPlaying());
    // A routine that outlived the skip would write its own position during these frames and pull
    // the mover off the end.
    Step(3);
    ExpectNear(Position(), c.skipped, kTolerance, "nothing moves it after the skip");

    // Restoring goes back to where the mover stood before the play. For the backward case that is
    // the same point as the skip, since a backward move ends at A.
    m_Player->RestoreInitialValues();
    ExpectNear(Position(), c.restored, kTolerance, "restored");
}

INSTANTIATE_TEST_SUITE_P(
    PositionAxisFeedback, PositionStepSkip,
    ::testing::Values(
        SkipCase{.name = "AtoBForward",
                 .configure = [](PositionAxisFeedback&) {},
                 .skipped = {110, 70, 0},
                 .restored = {10, 20, 0}},
        SkipCase{.name = "AtoBBeforeItsPlay",
                 .configure = [](PositionAxisFeedback&) {},
                 .framesBeforeSkip = -1,
                 .skipped = {110, 70, 0},
                 .restored = {10, 20, 0}},
        SkipCase{.name = "AtoBBackward",
                 .configure = [](PositionAxisFeedback&) {},
                 .backward = true,
                 .skipped = {10, 20, 0},
                 .restored = {10, 20, 0}},
        // The axis tweens end at 0, which remaps to RemapCurveZero: 5 past the start on the moved axes.
        SkipCase{.name = "AlongCurve",
                 .configure =
                     [](PositionAxisFeedback& _s)
                 {
                     _s.Mode = Modes::AlongCurve;
                     _s.AnimateX = _s.AnimateY = true;
                     _s.RemapCurveZero = 5;
                     _s.RemapCurveOne = 50;
                 },
                 .skipped = {15, 25, 0},
                 .restored = {10, 20, 0}},
        SkipCase{.name = "ToDestination",
                 .configure =
                     [](PositionAxisFeedback& _s)
                 {
                     // Has no parent, so its position is the world point (300, 400, 0) the skip
                     // must land on, whatever DestinationPosition says.
                     GameObject* destination = GameObject::Create("Destination");
                     destination->transform().SetPosition({300, 400, 0});
                     _s.Mode = Modes::ToDestination;
                     _s.AnimateX = _s.AnimateY = true;
                     _s.DestinationPositionTransform = destination;
                 },
                 .skipped = {300, 400, 0},
                 .restored = {10, 20, 0}}),
    TestSupport::CaseName());

} // namespace
} // namespace StepTests
