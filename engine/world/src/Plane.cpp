#include "engine/world/Plane.h"

#include <cmath>

namespace Engine
{
namespace
{
// Below this |cos| between the ray and the plane the two count as parallel.
constexpr float kParallelEpsilon = 1e-6f;
} // namespace

Plane::Plane(Vector3 _normal, Vector3 _point)
    : normal(_normal.normalized()), distance(-Vector3::Dot(normal, _point))
{
}

Plane::Plane(Vector3 _normal, float _distance) : normal(_normal.normalized()), distance(_distance) {}

bool Plane::Raycast(const Ray& _ray, float& _enter) const
{
    const float along = Vector3::Dot(_ray.direction, normal);
    const float toPlane = -GetDistanceToPoint(_ray.origin);
    if (std::fabs(along) < kParallelEpsilon)
    {
        _enter = 0.0f;
        return false;
    }
    _enter = toPlane / along;
    return _enter > 0.0f;
}

} // namespace Engine
