#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/world/Ray.h"

#include <optional>
#include <vector>

namespace Engine
{

// A shape that ray casts can hit, on its object's layer. Only colliders that are enabled on active objects
// take part. `center` is in the object's local space; world shapes follow the object's position, rotation
// and lossy scale (no shear). A ray that starts inside a shape does not hit that shape.
class Collider : public Component
{
public:
    ~Collider() override;

    Vector3 center() const { return m_Center; }
    void SetCenter(Vector3 _center) { m_Center = _center; }
    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool _trigger) { m_IsTrigger = _trigger; }
    int layer() const;

    struct Intersection
    {
        float distance = 0.0f;
        Vector3 normal;
    };
    // The nearest entry of the ray into the world shape, when it lies within `_maxDistance`.
    virtual std::optional<Intersection> Intersect(const Ray& _ray, float _maxDistance) const = 0;

    // Enabled colliders on active objects, in the order they were enabled.
    static const std::vector<Collider*>& All();

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Vector3 m_Center;
    bool m_IsTrigger = false;
};

} // namespace Engine
