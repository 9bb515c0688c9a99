/*
 * Sends a product from its shelf to a target through a transfer step and checks its path, its
 * parent and its world position. The fixture builds the three objects and initialises the player,
 * so the duration, the curve and the direction that tests set afterwards have to be picked up at
 * the play. One group follows a flight frame by frame until the product changes parent, the other
 * covers plays that parent it without a flight.
 */
#include "game/core/customfeedbacks/StepTestSupport.h"

#include "core/customfeedbacks/TransferProductFeedback.h"
#include "support/CaseName.h"

#include <engine/GameObject.h>
#include <engine/fx/AnimationCurve.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace StepTests
{
namespace
{

using QF::Core::CustomFeedbacks::TransferProductFeedback;

// A product on a shelf at (10, 0, 0) and a target at (0, 10, 0): both 10 from the origin, a quarter turn
// apart, so the arc between them is a circle of radius 10.
class TransferStepTest : public StepTest
{
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        m_Shelf = GameObject::Create("Shelf");
        m_Shelf->transform().SetPosition({4, 0, 0});
        m_Product = GameObject::Create("Product", m_Shelf);
        // A world position, set after parenting. The shelf is at x = 4, so the product's local x
        // is 6, and a step that mixed up local and world space would miss the expected points.
        m_Product->transform().SetPosition({10, 0, 0});
        m_Target = GameObject::Create("Target");
        m_Target->transform().SetPosition({0, 10, 0});
        m_Player = &NewPlayer();
        m_Step = &m_Player->AddFeedback<TransferProductFeedback>();
        m_Step->Product = m_Product;
        m_Step->Target = m_Target;
        m_Player->Initialization();
    }
    Vector3 Position() const { return m_Product->transform().position(); }

    GameObject* m_Shelf = nullptr;
    GameObject* m_Product = nullptr;
    GameObject* m_Target = nullptr;
    FeedbackPlayer* m_Player = nullptr;
    TransferProductFeedback* m_Step = nullptr;
};

struct JumpCase
{
    const char* name;
    float peak;          // the curve's value at the middle; 0 at both ends, flat tangents
    // For a peak of 1 this is 0.5. For a peak of 3 the curve gives 1.5, which the clamp brings
    // down to 1.
    float liftAtQuarter; // the curve at 0.25 is half its peak, clamped to 1
};

using TestSupport::PrintTo;

class TransferStepJump : public TransferStepTest, public ::testing::WithParamInterface<JumpCase>
{
};

TEST_P(TransferStepJump, FliesOnTheArcLiftedByAtMostOneThenParentsWhereItLanded)
{
    const JumpCase& c = GetParam();
    m_Step->AnimationDuration = 1.0f;
    m_Step->JumpCurve = AnimationCurve{Keyframe(0, 0), Keyframe(0.5f, c.peak), Keyframe(1, 0)};
    m_Player->PlayFeedbacks();
    EXPECT_EQ(m_Product->parent(), nullptr) << "detached for the flight";
    ExpectNear(Position(), {10, 0, 0}, 1e-3f, "at the play");
    EXPECT_TRUE(m_Step->IsPlaying());

    // 22.5 degrees along the arc: (10 cos, 10 sin).
    Step(15);
    // A quarter of the 60 frames is a quarter of the 90 degrees. With a peak of 1, y is 3.8268 +
    // 0.5 = 4.3268.
    ExpectNear(Position(), {9.2388f, 3.8268f + c.liftAtQuarter, 0}, 1e-2f, "at a quarter");
    Step(15);
    // At 45 degrees both cases are lifted by 1: a peak of 1 reaches it, a peak of 3 is cut to it.
    ExpectNear(Position(), {7.0711f, 7.0711f + 1, 0}, 1e-2f, "in the middle, lifted by one");

    // The target moves away: the flight keeps to where it was at the start.
    m_Target->transform().SetPosition({0, 20, 0});
    Vector3 last = Position();
    float highestLift = 0;
    // Runs until the product has a parent again. The flight has 30 frames left, so the limit of 60
    // only keeps a flight that never lands from looping for ever.
    for (int frame = 0; frame < kFramesPerSecond && m_Product->parent() == nullptr; ++frame)
    {
        // Read before the frame runs, so after the loop it holds the last place of the free
        // product, and the check below shows that parenting did not shift it.
        last = Position();
        const float angle = std::atan2(last.y, last.x);
        highestLift = std::max(highestLift, last.y - 10 * std::sin(angle));
        Step();
    }
    ASSERT_EQ(m_Product->parent(), m_Target);
    ExpectNear(Position(), last, 1e-3f, "kept where it landed");
    ExpectNear(Position(), {0, 10, 0}, 1e-2f, "where the target was, not snapped onto it");
    EXPECT_FALSE(m_Step->IsPlaying());
    EXPECT_LE(highestLift, 1.01f);
}

INSTANTIATE_TEST_SUITE_P(TransferProductFeedback, TransferStepJump,
                         ::testing::Values(JumpCase{"PeakOfOne", 1, 0.5f},
                                           JumpCase{"PeakOfThreeClamped", 3, 1}),
                         TestSupport::CaseName());

// Two reasons for a play to skip the flight: no time to fly in, or a backward direction even with
// a full second set.
struct AtOnceCase
{
    const char* name;
    float duration;
    bool backward;
};

class TransferStepAtOnce : public TransferStepTest, public ::testing::WithParamInterface<AtOnceCase>
{
};

TEST_P(TransferStepAtOnce, ParentsTheProductAtOnceWithoutMovingIt)
{
    const AtOnceCase& c = GetParam();
    m_Step->AnimationDuration = c.duration;
    if (c.backward)
        m_Player->Direction = eFeedbackDirection::BottomToTop;
    m_Player->PlayFeedbacks();
    // No frame is stepped in between, so the new parent must be set within the play itself. The
    // product stays at (10, 0, 0) in the world although its parent is at (0, 10, 0).
    EXPECT_EQ(m_Product->parent(), m_Target);
    ExpectNear(Position(), {10, 0, 0}, 1e-3f, "unmoved");
    EXPECT_FALSE(m_Step->IsRoutineRunning());
}

INSTANTIATE_TEST_SUITE_P(TransferProductFeedback, TransferStepAtOnce,
                         ::testing::Values(AtOnceCase{"ZeroDuration", 0, false},
                                           AtOnceCase{"Backward", 1, true}),
                         TestSupport::CaseName());

} // namespace
} // namespace StepTests
