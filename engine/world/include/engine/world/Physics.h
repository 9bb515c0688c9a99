#pragma once

#include "engine/world/Ray.h"
#include "engine/world/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine
{

enum class eTriggerQuery
{
    Collide, // triggers are hit like any collider
    Ignore,
};

// Ray casts against the enabled colliders of active objects. A layer mask has bit i set for layer i.
class Physics
{
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    static constexpr std::uint32_t LayerBit(int _layer)
    {
        return _layer >= 0 && _layer < 32 ? (1u << static_cast<unsigned>(_layer)) : 0u;
    }

    // The nearest hit within `_maxDistance` on the mask's layers; false (and `_hit` untouched) when none.
    static bool Raycast(const Ray& _ray, float _maxDistance, std::uint32_t _layerMask, RaycastHit& _hit,
                        eTriggerQuery _triggers = eTriggerQuery::Collide);
    // Every layer, no distance limit.
    static bool Raycast(const Ray& _ray, RaycastHit& _hit);
    // Every hit, nearest first; equal distances keep the order the colliders were enabled in.
    static std::vector<RaycastHit> RaycastAll(const Ray& _ray, float _maxDistance = kInfinity,
                                              std::uint32_t _layerMask = kAllLayers,
                                              eTriggerQuery _triggers = eTriggerQuery::Collide);
};

} // namespace Engine
