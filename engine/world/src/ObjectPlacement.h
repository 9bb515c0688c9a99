#pragma once

#include "engine/Math.h"
#include "engine/Transform.h"

namespace Engine::WorldDrawing
{

// A transform's local → world mapping, read once (the hierarchy walk is not repeated per vertex).
struct ObjectPlacement
{
    Vector3 origin, axisX, axisY, axisZ;

    explicit ObjectPlacement(const Transform& _t)
    {
        origin = _t.TransformPoint(Vector3::zero());
        axisX = _t.TransformPoint(Vector3::right()) - origin;
        axisY = _t.TransformPoint(Vector3::up()) - origin;
        axisZ = _t.TransformPoint(Vector3::forward()) - origin;
    }

    Vector3 Point(Vector3 _local) const
    {
        return origin + axisX * _local.x + axisY * _local.y + axisZ * _local.z;
    }

    float Determinant() const { return Vector3::Dot(axisX, Vector3::Cross(axisY, axisZ)); }
    // An odd number of negative scales: triangles turn the other way round.
    bool Mirrored() const { return Determinant() < 0.0f; }

    // A local normal in world space (inverse transpose, so non-uniform scales keep it perpendicular); unit.
    Vector3 Normal(Vector3 _local) const
    {
        const Vector3 n = Vector3::Cross(axisY, axisZ) * _local.x + Vector3::Cross(axisZ, axisX) * _local.y +
                          Vector3::Cross(axisX, axisY) * _local.z;
        return (Mirrored() ? -n : n).normalized();
    }
};

} // namespace Engine::WorldDrawing
