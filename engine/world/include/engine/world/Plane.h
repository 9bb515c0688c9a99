#pragma once

#include "engine/Math.h"
#include "engine/world/Ray.h"

namespace Engine
{

// The points p with Dot(normal, p) + distance == 0; the normal is kept at unit length.
struct Plane
{
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // The plane through `_point` facing `_normal`.
    Plane(Vector3 _normal, Vector3 _point);
    Plane(Vector3 _normal, float _distance);

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(Vector3 _point) const { return Vector3::Dot(normal, _point) + distance; }
    bool GetSide(Vector3 _point) const { return GetDistanceToPoint(_point) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 _point) const { return _point - normal * GetDistanceToPoint(_point); }

    // Distance along the ray to the plane. False when the ray is parallel to the plane (`_enter` = 0) or
    // meets it behind its origin (`_enter` is then negative).
    bool Raycast(const Ray& _ray, float& _enter) const;
};

} // namespace Engine
