#pragma once

#include "engine/Math.h"

namespace Engine
{

// A half line in world space. The direction is kept at unit length (zero when constructed from zero).
struct Ray
{
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    Ray(Vector3 _origin, Vector3 _direction) : origin(_origin), direction(_direction.normalized()) {}

    Vector3 GetPoint(float _distance) const { return origin + direction * _distance; }
};

} // namespace Engine
