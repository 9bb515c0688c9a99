#pragma once

#include "engine/fx/AnimationCurve.h"
#include "engine/fx/Easing.h"

namespace Engine
{

enum class eTweenDefinition
{
    Curve,
    Easing,
};

// The progress of a step: normalised time (0..1) → progress, from an easing function or a keyed curve.
struct Tween
{
    eTweenDefinition Definition = eTweenDefinition::Curve;
    eEase Ease = eEase::Linear;
    // (0, 0) to (1, 1) with flat tangents by default.
    AnimationCurve Curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    static Tween FromEase(eEase _ease);
    static Tween FromCurve(AnimationCurve _curve);

    float Evaluate(float _normalizedTime) const;
};

} // namespace Engine
