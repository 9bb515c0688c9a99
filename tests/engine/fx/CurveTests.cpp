/*
 * Compares animation curves, easing shapes and tweens with values worked out by hand. Two tables
 * feed parameterized tests that evaluate one point per row. The remaining tests cover the editing
 * of curve keys, the end points shared by the easing shapes, and a Tween's choice between an
 * easing and a curve.
 */
#include "engine/fx/AnimationCurve.h"
#include "engine/fx/Easing.h"
#include "engine/fx/Tween.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace Engine;

// An absolute margin, as the evaluation uses float and some expected values are rounded decimals.
constexpr float kTolerance = 1e-5f;

struct CurvePoint
{
    const char* name;
    // Held by value, so each row has its own curve with its own keys and wrap modes.
    AnimationCurve curve;
    float time;
    float expected;
};

using TestSupport::PrintTo;

// Between 0 and 1 the value of this curve equals the time, so the expected value of a wrap row is
// simply the time after wrapping. With PingPong 1.25 runs back to 0.75 and 2.25 forward again to
// 0.25; with Loop -0.25 becomes 0.75.
AnimationCurve Wrapped(eWrapMode _pre, eWrapMode _post)
{
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    curve.preWrapMode = _pre;
    curve.postWrapMode = _post;
    return curve;
}

// The per-axis default of the position step: (0, 0), (.3, 1), (.6, −1), (1, 0) with flat tangents.
const AnimationCurve kWave{{0.0f, 0.0f}, {0.3f, 1.0f}, {0.6f, -1.0f}, {1.0f, 0.0f}};

// Hand-computed with h00 = 2s³ − 3s² + 1, h10 = s³ − 2s² + s, h01 = −2s³ + 3s², h11 = s³ − s².
const CurvePoint kCurvePoints[] = {
    {.name = "EaseInOutQuarter",
     .curve = AnimationCurve::EaseInOut(0, 0, 1, 1),
     .time = 0.25f,
     .expected = 0.15625f}, // h01(.25)
    {.name = "EaseInOutMiddle",
     .curve = AnimationCurve::EaseInOut(0, 0, 1, 1),
     .time = 0.5f,
     .expected = 0.5f},
    {.name = "EaseInOutScaledRange",
     .curve = AnimationCurve::EaseInOut(2, 10, 4, 20),
     .time = 2.5f,
     .expected = 11.5625f},
    {.name = "LinearStaysOnTheLine",
     .curve = AnimationCurve::Linear(0, 0, 2, 4),
     .time = 0.5f,
     .expected = 1.0f},
    {.name = "LinearThreeQuarters",
     .curve = AnimationCurve::Linear(0, 0, 2, 4),
     .time = 1.5f,
     .expected = 3.0f},
    {.name = "ConstantHolds", .curve = AnimationCurve::Constant(0, 1, 5), .time = 0.3f, .expected = 5.0f},
    {.name = "OutTangentLifts",
     .curve = AnimationCurve{{0, 0, 0, 2}, {1, 1, 0, 0}},
     .time = 0.5f,
     .expected = 0.75f}, // h10·2 + h01
    {.name = "TangentsScaleWithSpan",
     .curve = AnimationCurve{{0, 0, 0, 1}, {2, 0, -1, 0}},
     .time = 1.0f,
     .expected = 0.5f}, // (h10 − h11)·2
    {.name = "WaveFirstHalfSegment", .curve = kWave, .time = 0.15f, .expected = 0.5f},
    {.name = "WaveFirstQuarterSegment", .curve = kWave, .time = 0.075f, .expected = 0.15625f},
    {.name = "WaveCrossesZero", .curve = kWave, .time = 0.45f, .expected = 0.0f},
    {.name = "WaveLastSegment", .curve = kWave, .time = 0.8f, .expected = -0.5f},
    {.name = "WaveOnAKey", .curve = kWave, .time = 0.6f, .expected = -1.0f},
    {.name = "SteppedHoldsLeftKey",
     .curve = AnimationCurve{{0, 1, 0, Keyframe::kStepped}, {1, 3}},
     .time = 0.99f,
     .expected = 1.0f},
    {.name = "SteppedReachesRightKey",
     .curve = AnimationCurve{{0, 1, 0, Keyframe::kStepped}, {1, 3}},
     .time = 1.0f,
     .expected = 3.0f},
    {.name = "ClampBefore",
     .curve = Wrapped(eWrapMode::Clamp, eWrapMode::Clamp),
     .time = -3.0f,
     .expected = 0.0f},
    {.name = "ClampAfter",
     .curve = Wrapped(eWrapMode::Clamp, eWrapMode::Clamp),
     .time = 7.0f,
     .expected = 1.0f},
    {.name = "LoopAfter",
     .curve = Wrapped(eWrapMode::Clamp, eWrapMode::Loop),
     .time = 1.25f,
     .expected = 0.25f},
    {.name = "LoopBefore",
     .curve = Wrapped(eWrapMode::Loop, eWrapMode::Clamp),
     .time = -0.25f,
     .expected = 0.75f},
    {.name = "PingPongAfterFirstTurn",
     .curve = Wrapped(eWrapMode::Clamp, eWrapMode::PingPong),
     .time = 1.25f,
     .expected = 0.75f},
    {.name = "PingPongAfterSecondTurn",
     .curve = Wrapped(eWrapMode::Clamp, eWrapMode::PingPong),
     .time = 2.25f,
     .expected = 0.25f},
    {.name = "PingPongBefore",
     .curve = Wrapped(eWrapMode::PingPong, eWrapMode::Clamp),
     .time = -0.25f,
     .expected = 0.25f},
    {.name = "NoKeys", .curve = AnimationCurve{}, .time = 0.5f, .expected = 0.0f},
    {.name = "OneKey", .curve = AnimationCurve{{3, 7}}, .time = -10.0f, .expected = 7.0f},
};

class CurveValues : public ::testing::TestWithParam<CurvePoint>
{
};

// Within a segment, s is the time as a share of its span. EaseInOutScaledRange has s = (2.5 - 2) /
// 2 = 0.25 and h01 = 0.15625, so 10 + 10 * 0.15625 = 11.5625. Tangents are multiplied by the span:
// in TangentsScaleWithSpan h10 is 0.125 and h11 is -0.125 at s = 0.5, so (0.125 + 0.125) * 2 =
// 0.5. WaveFirstQuarterSegment has s = 0.075 / 0.3 = 0.25 and so gives 0.15625 as well.
TEST_P(CurveValues, MatchHandComputedPoints)
{
    const CurvePoint& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveValues, ::testing::ValuesIn(kCurvePoints), TestSupport::CaseName());

TEST(CurveKeys, StayInTimeOrderAndReplaceAtTheSameTime)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({1.0f, 10.0f}), 0);
    // AddKey returns the index the key ends up at. Time 0 sorts before the key at time 1, so this
    // one gets index 0 and the earlier key moves to 1.
    EXPECT_EQ(curve.AddKey({0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey({0.5f, 2.0f}), 1);
    EXPECT_EQ(curve.AddKey({0.5f, 4.0f}), 1) << "same time replaces";
    // Four calls leave three keys, because the last one replaced the value at time 0.5.
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 4.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 4.0f, kTolerance);
    curve.RemoveKey(1);
    curve.RemoveKey(9); // out of range: ignored
    EXPECT_EQ(curve.length(), 2);
    // With the middle key gone the point lies halfway between 0 and 10.
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, kTolerance);
}

// One shape, the time it is evaluated at and the value expected there. `t` may lie outside 0 to 1,
// which the two clamp rows use.
struct EasePoint
{
    const char* name;
    eEase ease;
    float t;
    float expected;
};

const EasePoint kEasePoints[] = {
    {.name = "InQuad", .ease = eEase::InQuad, .t = 0.5f, .expected = 0.25f},
    {.name = "OutQuad", .ease = eEase::OutQuad, .t = 0.5f, .expected = 0.75f},
    {.name = "InOutCubicFirstHalf", .ease = eEase::InOutCubic, .t = 0.25f, .expected = 0.0625f},
    {.name = "InOutCubicSecondHalf", .ease = eEase::InOutCubic, .t = 0.75f, .expected = 0.9375f},
    {.name = "OutQuart", .ease = eEase::OutQuart, .t = 0.5f, .expected = 0.9375f},
    {.name = "InQuint", .ease = eEase::InQuint, .t = 0.5f, .expected = 0.03125f},
    {.name = "InOutSine", .ease = eEase::InOutSine, .t = 0.5f, .expected = 0.5f},
    {.name = "InExpo", .ease = eEase::InExpo, .t = 0.5f, .expected = 0.03125f},
    {.name = "OutCirc", .ease = eEase::OutCirc, .t = 0.6f, .expected = 0.9165151f},
    {.name = "InBackDipsBelowZero", .ease = eEase::InBack, .t = 0.5f, .expected = -0.0876975f},
    {.name = "OutBackOvershoots", .ease = eEase::OutBack, .t = 0.5f, .expected = 1.0876975f},
    {.name = "OutElasticOvershoots",
     .ease = eEase::OutElastic,
     .t = 0.5f,
     .expected = 1.015625f}, // 1 + 2^−5 · sin(150°)
    {.name = "OutBounceSecondHop", .ease = eEase::OutBounce, .t = 0.5f, .expected = 0.765625f},
    {.name = "InBounceMirrorsOut", .ease = eEase::InBounce, .t = 0.5f, .expected = 0.234375f},
    {.name = "ClampsBelow", .ease = eEase::OutQuad, .t = -1.0f, .expected = 0.0f},
    {.name = "ClampsAbove", .ease = eEase::InQuad, .t = 2.0f, .expected = 1.0f},
};

class EasingValues : public ::testing::TestWithParam<EasePoint>
{
};

TEST_P(EasingValues, MatchHandComputedPoints)
{
    const EasePoint& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, EasingValues, ::testing::ValuesIn(kEasePoints), TestSupport::CaseName());

TEST(EasingEnds, EveryShapeStartsAtZeroAndEndsAtOneAndInOutIsHalfWayAtHalfTime)
{
    // Walks the enum by number, so it relies on the shapes being numbered without gaps from 0 and
    // on InOutBounce being the last. A shape added after it would not be tested here.
    for (int i = 0; i <= static_cast<int>(eEase::InOutBounce); ++i)
    {
        const auto ease = static_cast<eEase>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, kTolerance) << "shape " << i;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, kTolerance) << "shape " << i;
        // There is no expected value for this time; the check just catches NaN and infinity
        // between the ends.
        EXPECT_TRUE(std::isfinite(Easing::Evaluate(ease, 0.37f))) << "shape " << i;
    }
    // InOutSine is not in this list because its halfway value has a row in `kEasePoints`.
    for (eEase inOut :
         {eEase::InOutQuad, eEase::InOutCubic, eEase::InOutQuart, eEase::InOutQuint, eEase::InOutExpo,
          eEase::InOutCirc, eEase::InOutBack, eEase::InOutElastic, eEase::InOutBounce})
        EXPECT_NEAR(Easing::Evaluate(inOut, 0.5f), 0.5f, kTolerance) << static_cast<int>(inOut);
}

TEST(TweenDefinitions, EvaluateTheirEasingOrTheirCurve)
{
    const Tween byDefault;
    // A linear default would give 0.25 here; 0.15625 shows that the curve starts and ends flat.
    EXPECT_NEAR(byDefault.Evaluate(0.25f), 0.15625f, kTolerance) << "flat (0,0)→(1,1) curve";
    EXPECT_NEAR(Tween::FromEase(eEase::InQuad).Evaluate(0.5f), 0.25f, kTolerance);
    // The line falls from 1 to 0, so a quarter of the way gives 0.75. A tween that ignored its
    // curve for the default one would give 0.15625.
    EXPECT_NEAR(Tween::FromCurve(AnimationCurve::Linear(0, 1, 1, 0)).Evaluate(0.25f), 0.75f, kTolerance);
}

} // namespace
