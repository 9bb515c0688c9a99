#pragma once

#include "engine/Math.h"
#include "engine/ui/DrawList.h"

namespace Engine
{

// The one fixed light of the world: from above, a little to the left and in front, so the top, front and
// sides of a box get three different shades. Lambert diffuse over an ambient floor.
class WorldLight
{
public:
    static constexpr Vector3 kTowardsLight{-0.3f, 1.0f, -0.5f}; // not unit length
    static constexpr float kAmbient = 0.5f; // share of the base colour faces turned away keep

    // Unit vector from a surface towards the light.
    static Vector3 TowardsLight();
    // The base colour scaled by ambient + (1 − ambient) · max(0, n · l); alpha unchanged. `_normal` unit
    // length.
    static UI::Color Shade(const UI::Color& _base, Vector3 _normal);
};

} // namespace Engine
