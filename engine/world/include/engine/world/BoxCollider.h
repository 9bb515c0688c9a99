#pragma once

#include "engine/world/Collider.h"

namespace Engine
{

// A box of `size` (local units) around `center`, turned and scaled with its object.
class BoxCollider : public Collider
{
public:
    Vector3 size() const { return m_Size; }
    void SetSize(Vector3 _size) { m_Size = _size; }

    std::optional<Intersection> Intersect(const Ray& _ray, float _maxDistance) const override;

private:
    Vector3 m_Size = Vector3::one();
};

} // namespace Engine
