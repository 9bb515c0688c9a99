/*
 * Maps normalized time to a value through either a named easing or a custom curve; Definition
 * selects which one is read, and the factories set it together with the matching field.
 */
#include "engine/fx/Tween.h"

namespace Engine
{

Tween Tween::FromEase(eEase _ease)
{
    Tween tween;
    tween.Definition = eTweenDefinition::Easing;
    tween.Ease = _ease;
    return tween;
}

Tween Tween::FromCurve(AnimationCurve _curve)
{
    Tween tween;
    tween.Definition = eTweenDefinition::Curve;
    tween.Curve = std::move(_curve);
    return tween;
}

float Tween::Evaluate(float _normalizedTime) const
{
    return Definition == eTweenDefinition::Easing ? Easing::Evaluate(Ease, _normalizedTime)
                                                  : Curve.Evaluate(_normalizedTime);
}

} // namespace Engine
