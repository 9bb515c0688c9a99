/*
 * Stateless helpers for component-wise vector, interpolation and rectangle arithmetic.
 */
#pragma once

#include "engine/Math.h"
#include "engine/ui/DrawList.h"

#include <algorithm>

// Small vector helpers of the canvas layer.
namespace Engine::UI::Detail
{

constexpr Vector2 Scale(Vector2 _a, Vector2 _b)
{
    return {_a.x * _b.x, _a.y * _b.y};
}
// The factor is not clamped: from 2 to 4, a factor of 1.5 gives 5.
constexpr float Lerp(float _a, float _b, float _t)
{
    return _a + (_b - _a) * _t;
}
constexpr Vector2 Lerp(Vector2 _a, Vector2 _b, Vector2 _t)
{
    return {Lerp(_a.x, _b.x, _t.x), Lerp(_a.y, _b.y, _t.y)};
}
constexpr Vector2 Lerp(Vector2 _a, Vector2 _b, float _t)
{
    return {Lerp(_a.x, _b.x, _t), Lerp(_a.y, _b.y, _t)};
}
constexpr Vector3 ToVector3(Vector2 _v)
{
    return {_v.x, _v.y, 0.0f};
}
constexpr Vector2 ToVector2(Vector3 _v)
{
    return {_v.x, _v.y};
}
// Returns a reference into the caller's vector, so one layout routine can write either axis. Zero
// picks x; every other value picks y.
constexpr float& AxisRef(Vector2& _v, int _axis)
{
    return _axis == 0 ? _v.x : _v.y;
}
constexpr float Axis(Vector2 _v, int _axis)
{
    return _axis == 0 ? _v.x : _v.y;
}
inline float Clamp01(float _v)
{
    return std::clamp(_v, 0.0f, 1.0f);
}

// Overlap of two rects; empty (zero size) when they do not meet.
inline Rect Intersect(const Rect& _a, const Rect& _b)
{
    const float x0 = std::max(_a.x, _b.x), y0 = std::max(_a.y, _b.y);
    const float x1 = std::min(_a.xMax(), _b.xMax()), y1 = std::min(_a.yMax(), _b.yMax());
    // Each axis is clamped separately: x spans 0..2 and 5..6 give x0 = 5 and x1 = 2, so the width
    // becomes 0 rather than -3.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace Engine::UI::Detail
