#pragma once

namespace Engine
{

// The usual easing shapes; each maps 0 → 0 and 1 → 1 (back and elastic overshoot in between).
enum class eEase
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing
{
public:
    // `_t` is clamped to 0..1.
    static float Evaluate(eEase _ease, float _t);
};

} // namespace Engine
