/*
 * Answers ray queries by testing the enabled colliders one by one. Raycast finds the nearest hit,
 * while RaycastAll gathers and sorts them all; both filter with Considered and build results with
 * MakeHit. Ties follow the order in which the colliders were enabled.
 */
#include "engine/world/Physics.h"

#include "engine/GameObject.h"
#include "engine/world/Collider.h"

#include <algorithm>

namespace Engine
{
namespace
{

// The collider's layer must be in the mask, and triggers are dropped only when the query asks to
// ignore them.
bool Considered(const Collider& _collider, std::uint32_t _layerMask, eTriggerQuery _triggers)
{
    if ((Physics::LayerBit(_collider.layer()) & _layerMask) == 0)
        return false;
    return !(_collider.isTrigger() && _triggers == eTriggerQuery::Ignore);
}

RaycastHit MakeHit(const Ray& _ray, Collider& _collider, const Collider::Intersection& _intersection)
{
    return {_ray.GetPoint(_intersection.distance), _intersection.normal, _intersection.distance, &_collider,
            &_collider.transform()};
}

} // namespace

GameObject* RaycastHit::gameObject() const
{
    return collider != nullptr ? &collider->gameObject() : nullptr;
}

bool Physics::Raycast(const Ray& _ray, float _maxDistance, std::uint32_t _layerMask, RaycastHit& _hit,
                      eTriggerQuery _triggers)
{
    bool found = false;
    float nearest = _maxDistance;
    for (Collider* collider : Collider::All())
    {
        if (!Considered(*collider, _layerMask, _triggers))
            continue;
        // The nearest distance so far becomes the limit for the next test, so the search narrows
        // as it goes.
        const auto intersection = collider->Intersect(_ray, nearest);
        // Strictly nearer: an equal distance keeps the collider enabled first.
        if (!intersection || (found && intersection->distance >= nearest))
            continue;
        // Written on a hit alone, so the caller's value is unchanged when the result is false.
        // With hits at 5, 3 and 3, the second collider is reported.
        _hit = MakeHit(_ray, *collider, *intersection);
        nearest = intersection->distance;
        found = true;
    }
    return found;
}

bool Physics::Raycast(const Ray& _ray, RaycastHit& _hit)
{
    return Raycast(_ray, kInfinity, kAllLayers, _hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& _ray, float _maxDistance, std::uint32_t _layerMask,
                                            eTriggerQuery _triggers)
{
    std::vector<RaycastHit> hits;
    for (Collider* collider : Collider::All())
        if (Considered(*collider, _layerMask, _triggers))
            if (const auto intersection = collider->Intersect(_ray, _maxDistance))
                hits.push_back(MakeHit(_ray, *collider, *intersection));
    // A stable sort keeps hits at equal distance in the order the colliders were enabled.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& _a, const RaycastHit& _b) { return _a.distance < _b.distance; });
    return hits;
}

} // namespace Engine
