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

constexpr float kTolerance = 1e-5f;

struct CurvePoint
{
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

using TestSupport::PrintTo;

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
    {"EaseInOutQuarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f}, // h01(.25)
    {"EaseInOutMiddle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
    {"EaseInOutScaledRange", AnimationCurve::EaseInOut(2, 10, 4, 20), 2.5f, 11.5625f},
    {"LinearStaysOnTheLine", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
    {"LinearThreeQuarters", AnimationCurve::Linear(0, 0, 2, 4), 1.5f, 3.0f},
    {"ConstantHolds", AnimationCurve::Constant(0, 1, 5), 0.3f, 5.0f},
    {"OutTangentLifts", AnimationCurve{{0, 0, 0, 2}, {1, 1, 0, 0}}, 0.5f, 0.75f},       // h10·2 + h01
    {"TangentsScaleWithSpan", AnimationCurve{{0, 0, 0, 1}, {2, 0, -1, 0}}, 1.0f, 0.5f}, // (h10 − h11)·2
    {"WaveFirstHalfSegment", kWave, 0.15f, 0.5f},
    {"WaveFirstQuarterSegment", kWave, 0.075f, 0.15625f},
    {"WaveCrossesZero", kWave, 0.45f, 0.0f},
    {"WaveLastSegment", kWave, 0.8f, -0.5f},
    {"WaveOnAKey", kWave, 0.6f, -1.0f},
    {"SteppedHoldsLeftKey", AnimationCurve{{0, 1, 0, Keyframe::kStepped}, {1, 3}}, 0.99f, 1.0f},
    {"SteppedReachesRightKey", AnimationCurve{{0, 1, 0, Keyframe::kStepped}, {1, 3}}, 1.0f, 3.0f},
    {"ClampBefore", Wrapped(eWrapMode::Clamp, eWrapMode::Clamp), -3.0f, 0.0f},
    {"ClampAfter", Wrapped(eWrapMode::Clamp, eWrapMode::Clamp), 7.0f, 1.0f},
    {"LoopAfter", Wrapped(eWrapMode::Clamp, eWrapMode::Loop), 1.25f, 0.25f},
    {"LoopBefore", Wrapped(eWrapMode::Loop, eWrapMode::Clamp), -0.25f, 0.75f},
    {"PingPongAfterFirstTurn", Wrapped(eWrapMode::Clamp, eWrapMode::PingPong), 1.25f, 0.75f},
    {"PingPongAfterSecondTurn", Wrapped(eWrapMode::Clamp, eWrapMode::PingPong), 2.25f, 0.25f},
    {"PingPongBefore", Wrapped(eWrapMode::PingPong, eWrapMode::Clamp), -0.25f, 0.25f},
    {"NoKeys", AnimationCurve{}, 0.5f, 0.0f},
    {"OneKey", AnimationCurve{{3, 7}}, -10.0f, 7.0f},
};

class CurveValues : public ::testing::TestWithParam<CurvePoint>
{
};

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
    EXPECT_EQ(curve.AddKey({0.0f, 0.0f}), 0);
    EXPECT_EQ(curve.AddKey({0.5f, 2.0f}), 1);
    EXPECT_EQ(curve.AddKey({0.5f, 4.0f}), 1) << "same time replaces";
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[1].value, 4.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 4.0f, kTolerance);
    curve.RemoveKey(1);
    curve.RemoveKey(9); // out of range: ignored
    EXPECT_EQ(curve.length(), 2);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, kTolerance);
}

struct EasePoint
{
    const char* name;
    eEase ease;
    float t;
    float expected;
};

const EasePoint kEasePoints[] = {
    {"InQuad", eEase::InQuad, 0.5f, 0.25f},
    {"OutQuad", eEase::OutQuad, 0.5f, 0.75f},
    {"InOutCubicFirstHalf", eEase::InOutCubic, 0.25f, 0.0625f},
    {"InOutCubicSecondHalf", eEase::InOutCubic, 0.75f, 0.9375f},
    {"OutQuart", eEase::OutQuart, 0.5f, 0.9375f},
    {"InQuint", eEase::InQuint, 0.5f, 0.03125f},
    {"InOutSine", eEase::InOutSine, 0.5f, 0.5f},
    {"InExpo", eEase::InExpo, 0.5f, 0.03125f},
    {"OutCirc", eEase::OutCirc, 0.6f, 0.9165151f},
    {"InBackDipsBelowZero", eEase::InBack, 0.5f, -0.0876975f},
    {"OutBackOvershoots", eEase::OutBack, 0.5f, 1.0876975f},
    {"OutElasticOvershoots", eEase::OutElastic, 0.5f, 1.015625f}, // 1 + 2^−5 · sin(150°)
    {"OutBounceSecondHop", eEase::OutBounce, 0.5f, 0.765625f},
    {"InBounceMirrorsOut", eEase::InBounce, 0.5f, 0.234375f},
    {"ClampsBelow", eEase::OutQuad, -1.0f, 0.0f},
    {"ClampsAbove", eEase::InQuad, 2.0f, 1.0f},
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
    for (int i = 0; i <= static_cast<int>(eEase::InOutBounce); ++i)
    {
        const auto ease = static_cast<eEase>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, kTolerance) << "shape " << i;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, kTolerance) << "shape " << i;
        EXPECT_TRUE(std::isfinite(Easing::Evaluate(ease, 0.37f))) << "shape " << i;
    }
    for (eEase inOut :
         {eEase::InOutQuad, eEase::InOutCubic, eEase::InOutQuart, eEase::InOutQuint, eEase::InOutExpo,
          eEase::InOutCirc, eEase::InOutBack, eEase::InOutElastic, eEase::InOutBounce})
        EXPECT_NEAR(Easing::Evaluate(inOut, 0.5f), 0.5f, kTolerance) << static_cast<int>(inOut);
}

TEST(TweenDefinitions, EvaluateTheirEasingOrTheirCurve)
{
    const Tween byDefault;
    EXPECT_NEAR(byDefault.Evaluate(0.25f), 0.15625f, kTolerance) << "flat (0,0)→(1,1) curve";
    EXPECT_NEAR(Tween::FromEase(eEase::InQuad).Evaluate(0.5f), 0.25f, kTolerance);
    EXPECT_NEAR(Tween::FromCurve(AnimationCurve::Linear(0, 1, 1, 0)).Evaluate(0.25f), 0.75f, kTolerance);
}

} // namespace
