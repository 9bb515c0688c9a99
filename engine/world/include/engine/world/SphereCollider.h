#pragma once

#include "engine/world/Collider.h"

namespace Engine
{

// A sphere of `radius` (local units) around `center`; the world radius uses the largest axis of the
// object's lossy scale.
class SphereCollider : public Collider
{
public:
    float radius() const { return m_Radius; }
    void SetRadius(float _radius) { m_Radius = _radius; }

    std::optional<Intersection> Intersect(const Ray& _ray, float _maxDistance) const override;

private:
    float m_Radius = 0.5f;
};

} // namespace Engine
