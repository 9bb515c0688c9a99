/*
 * Finds where a ray enters a sphere from outside, by solving the quadratic for the distance along
 * the ray.
 */
#include "engine/world/SphereCollider.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

std::optional<Collider::Intersection> SphereCollider::Intersect(const Ray& _ray, float _maxDistance) const
{
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // The largest axis scale counts for all directions, so the shape stays a sphere: scale (1, −3,
    // 2) triples the radius.
    const float radius = m_Radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vector3 centre = t.TransformPoint(center());
    const Vector3 toOrigin = _ray.origin - centre;
    // |o + s·d − c|² = r² with |d| = 1.
    const float b = Vector3::Dot(toOrigin, _ray.direction);
    const float c = Vector3::Dot(toOrigin, toOrigin) - radius * radius;
    if (c <= 0.0f)
        return std::nullopt; // starts inside
    const float discriminant = b * b - c;
    if (discriminant < 0.0f)
        return std::nullopt;
    // The smaller root is the entry point. Five units from the centre of a unit sphere, b = −5 and
    // c = 24 give 5 − 1 = 4. A sphere behind the ray gives a negative distance.
    const float distance = -b - std::sqrt(discriminant);
    if (distance < 0.0f || distance > _maxDistance)
        return std::nullopt;
    return Intersection{distance, (_ray.GetPoint(distance) - centre).normalized()};
}

} // namespace Engine
