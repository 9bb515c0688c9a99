/*
 * Maps a time, clamped to 0 to 1, to the progress of the chosen ease. Where possible the out and
 * in-out shapes are derived from an "in" function by the mirroring helpers Out and InOut. Back and
 * elastic have in-out formulas of their own with different constants, and bounce is written as an
 * out shape and mirrored the other way. The time is clamped but the result is not, so back and
 * elastic can leave 0 to 1.
 */
#include "engine/fx/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the back curves (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// One elastic period is a third of the range (in and out), 4.5 periods for in-out.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticPeriodInOut = 2.0f * kPi / 4.5f;
// Bounce: a parabola arch of amplitude 7.5625 over four shrinking hops.
constexpr float kBounceAmplitude = 7.5625f;
constexpr float kBounceWidth = 2.75f;

float OutBounce(float _t)
{
    // The first arch ends at 7.5625 × (1 / 2.75)² = 1, which is where the next hop starts.
    if (_t < 1.0f / kBounceWidth)
        return kBounceAmplitude * _t * _t;
    if (_t < 2.0f / kBounceWidth)
    {
        // Recentres the time on the middle of the hop, where the value dips to 0.75; at either end
        // 7.5625 × (0.5 / 2.75)² adds 0.25 and brings it back to 1.
        _t -= 1.5f / kBounceWidth;
        return kBounceAmplitude * _t * _t + 0.75f;
    }
    if (_t < 2.5f / kBounceWidth)
    {
        _t -= 2.25f / kBounceWidth;
        return kBounceAmplitude * _t * _t + 0.9375f;
    }
    _t -= 2.625f / kBounceWidth;
    return kBounceAmplitude * _t * _t + 0.984375f;
}

// In-out from an "in" shape: the first half runs it, the second half mirrors it.
template <class In> float InOut(float _t, In _in)
{
    // The halves meet at 0.5 provided the shape reaches 1 at time 1. With a square, time 0.75
    // gives 1 - 0.5² / 2 = 0.875.
    return _t < 0.5f ? _in(2.0f * _t) / 2.0f : 1.0f - _in(2.0f - 2.0f * _t) / 2.0f;
}

// Out from an "in" shape: mirrored in time and value.
template <class In> float Out(float _t, In _in)
{
    return 1.0f - _in(1.0f - _t);
}

float InPower(float _t, int _power)
{
    return std::pow(_t, static_cast<float>(_power));
}
float InSine(float _t)
{
    return 1.0f - std::cos(_t * kPi / 2.0f);
}
float InExpo(float _t)
{
    // The power alone would give 2^-10, about 0.001, at time 0, so the start is pinned to exactly
    // 0.
    return _t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * _t - 10.0f);
}
float InCirc(float _t)
{
    // The root needs a time of at most 1, which the clamp in Evaluate ensures.
    return 1.0f - std::sqrt(1.0f - _t * _t);
}
float InBack(float _t)
{
    // Dips below 0 before rising: at 0.5 it is 2.70158 / 8 - 1.70158 / 4, about -0.088.
    return (kBackOvershoot + 1.0f) * _t * _t * _t - kBackOvershoot * _t * _t;
}
float InElastic(float _t)
{
    // At time 0 the wave would still be off by about 0.0005, so the ends are returned exactly.
    if (_t <= 0.0f || _t >= 1.0f)
        return _t;
    return -std::pow(2.0f, 10.0f * _t - 10.0f) * std::sin((_t * 10.0f - 10.75f) * kElasticPeriod);
}

float InOutBack(float _t)
{
    const float c = kBackOvershootInOut;
    if (_t < 0.5f)
        return (std::pow(2.0f * _t, 2.0f) * ((c + 1.0f) * 2.0f * _t - c)) / 2.0f;
    // At 0.5 this gives (-1 + 2) / 2 = 0.5, the same value the first half approaches.
    return (std::pow(2.0f * _t - 2.0f, 2.0f) * ((c + 1.0f) * (_t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
}

float InOutElastic(float _t)
{
    if (_t <= 0.0f || _t >= 1.0f)
        return _t;
    const float s = std::sin((20.0f * _t - 11.125f) * kElasticPeriodInOut);
    if (_t < 0.5f)
        return -(std::pow(2.0f, 20.0f * _t - 10.0f) * s) / 2.0f;
    return (std::pow(2.0f, -20.0f * _t + 10.0f) * s) / 2.0f + 1.0f;
}

} // namespace

float Easing::Evaluate(eEase _ease, float _t)
{
    const float t = std::clamp(_t, 0.0f, 1.0f);
    // Binds the exponent, because Out and InOut call their shape with the time alone.
    const auto power = [](int _p) { return [_p](float _x) { return InPower(_x, _p); }; };
    switch (_ease)
    {
    case eEase::Linear:
        return t;
    case eEase::InQuad:
        return InPower(t, 2);
    case eEase::OutQuad:
        return Out(t, power(2));
    case eEase::InOutQuad:
        return InOut(t, power(2));
    case eEase::InCubic:
        return InPower(t, 3);
    case eEase::OutCubic:
        return Out(t, power(3));
    case eEase::InOutCubic:
        return InOut(t, power(3));
    case eEase::InQuart:
        return InPower(t, 4);
    case eEase::OutQuart:
        return Out(t, power(4));
    case eEase::InOutQuart:
        return InOut(t, power(4));
    case eEase::InQuint:
        return InPower(t, 5);
    case eEase::OutQuint:
        return Out(t, power(5));
    case eEase::InOutQuint:
        return InOut(t, power(5));
    case eEase::InSine:
        return InSine(t);
    case eEase::OutSine:
        return Out(t, InSine);
    case eEase::InOutSine:
        return InOut(t, InSine);
    case eEase::InExpo:
        return InExpo(t);
    case eEase::OutExpo:
        return Out(t, InExpo);
    case eEase::InOutExpo:
        return InOut(t, InExpo);
    case eEase::InCirc:
        return InCirc(t);
    case eEase::OutCirc:
        return Out(t, InCirc);
    case eEase::InOutCirc:
        return InOut(t, InCirc);
    case eEase::InBack:
        return InBack(t);
    case eEase::OutBack:
        return Out(t, InBack);
    case eEase::InOutBack:
        return InOutBack(t);
    case eEase::InElastic:
        return InElastic(t);
    case eEase::OutElastic:
        return Out(t, InElastic);
    case eEase::InOutElastic:
        return InOutElastic(t);
    case eEase::InBounce:
        // OutBounce is already an out shape, so mirroring it with Out yields the in shape.
        return Out(t, OutBounce);
    case eEase::OutBounce:
        return OutBounce(t);
    case eEase::InOutBounce:
        // InOut expects an in shape, so OutBounce is mirrored before it is passed.
        return InOut(t, [](float _x) { return 1.0f - OutBounce(1.0f - _x); });
    }
    // A value matching no case runs linearly on the clamped time.
    return t;
}

} // namespace Engine
