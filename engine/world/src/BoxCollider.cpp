/*
 * Finds where a ray enters a rotated, scaled box by turning the ray into the box's axes and
 * intersecting the three ranges between opposite faces. The face entered last gives the distance
 * and the normal, which is turned back to world space.
 */
#include "engine/world/BoxCollider.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine
{
namespace
{
constexpr float kParallel = 1e-8f;
}

std::optional<Collider::Intersection> BoxCollider::Intersect(const Ray& _ray, float _maxDistance) const
{
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    const Vector3 scale = t.lossyScale();
    // Absolute scale keeps the half sizes positive on a mirrored object.
    const Vector3 half =
        Vector3::Scale(m_Size, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 0.5f;
    // The ray in the box's own axes, centred on the box (world units, unscaled).
    const Vector3 origin = rotation.Inverse() * (_ray.origin - t.TransformPoint(center()));
    const Vector3 direction = rotation.Inverse() * _ray.direction;

    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float h[3] = {half.x, half.y, half.z};
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::fabs(d[axis]) < kParallel)
        {
            if (std::fabs(o[axis]) > h[axis])
                return std::nullopt;
            continue;
        }
        // With h = 0.5, o = 3 and d = -1 this gives 3.5 and 2.5; the swap makes 2.5 the entry and
        // the normal +1, towards the ray.
        float tNear = (-h[axis] - o[axis]) / d[axis];
        float tFar = (h[axis] - o[axis]) / d[axis];
        // The face entered first is the one facing against the ray.
        float sign = -1.0f;
        if (tNear > tFar)
        {
            std::swap(tNear, tFar);
            sign = 1.0f;
        }
        if (tNear > enter)
        {
            enter = tNear;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, tFar);
        if (enter > exit)
            return std::nullopt;
    }
    // A ray starting inside the box has a negative entry and counts as a miss; enterAxis stays -1
    // only for a direction near zero on every axis.
    if (enterAxis < 0 || enter < 0.0f || enter > _maxDistance)
        return std::nullopt;
    Vector3 localNormal;
    (enterAxis == 0 ? localNormal.x : enterAxis == 1 ? localNormal.y : localNormal.z) = enterSign;
    return Intersection{enter, rotation * localNormal};
}

} // namespace Engine
