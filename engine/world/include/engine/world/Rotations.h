#pragma once

#include "engine/Math.h"

namespace Engine
{

// Rotation and easing helpers of the world layer.

// The rotation whose forward (+z) points along `_forward` and whose up lies in the plane of `_forward` and
// `_up`. Identity for a zero forward; a forward parallel to `_up` keeps the rotation about the other axes.
Quaternion LookRotation(Vector3 _forward, Vector3 _up = Vector3::up());

// Spherical interpolation along the shorter arc; `_t` is clamped to 0..1.
Quaternion Slerp(Quaternion _from, Quaternion _to, float _t);

// `_degrees` about `_axis` (any length but zero).
Quaternion AngleAxis(float _degrees, Vector3 _axis);

// Angle in degrees between two rotations (0..180).
float Angle(Quaternion _a, Quaternion _b);

// Smooth start and end: 3t² − 2t³ with `_t` clamped to 0..1.
float EaseInOut(float _t);

// The share of a remaining gap to close this frame so that 99 % of it closes in `_seconds` (1 when
// `_seconds` <= 0, which means no lag).
float DampingFactor(float _seconds, float _deltaTime);

} // namespace Engine
