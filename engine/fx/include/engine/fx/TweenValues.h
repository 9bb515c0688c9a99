#pragma once

#include "engine/Math.h"
#include "engine/ui/DrawList.h"

namespace Engine
{

// Interpolation (not clamped, so curves may overshoot) and the relative offset of the tweened value types.
// A relative offset is added to the base value; a relative colour tints (multiplies) the base colour.
inline float LerpUnclamped(float _a, float _b, float _t)
{
    return _a + (_b - _a) * _t;
}
inline Vector2 LerpUnclamped(Vector2 _a, Vector2 _b, float _t)
{
    return _a + (_b - _a) * _t;
}
inline Vector3 LerpUnclamped(Vector3 _a, Vector3 _b, float _t)
{
    return _a + (_b - _a) * _t;
}
inline UI::Color LerpUnclamped(const UI::Color& _a, const UI::Color& _b, float _t)
{
    return UI::Color::Lerp(_a, _b, _t);
}

inline float ApplyRelative(float _base, float _offset)
{
    return _base + _offset;
}
inline Vector2 ApplyRelative(Vector2 _base, Vector2 _offset)
{
    return _base + _offset;
}
inline Vector3 ApplyRelative(Vector3 _base, Vector3 _offset)
{
    return _base + _offset;
}
inline UI::Color ApplyRelative(const UI::Color& _base, const UI::Color& _offset)
{
    return _base * _offset;
}

} // namespace Engine
