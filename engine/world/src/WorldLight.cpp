/*
 * Scales a colour by how squarely its surface normal faces one fixed light, from kAmbient when
 * turned away up to full strength, keeping alpha.
 */
#include "engine/world/WorldLight.h"

#include <algorithm>

namespace Engine
{

Vector3 WorldLight::TowardsLight()
{
    static const Vector3 direction = kTowardsLight.normalized();
    return direction;
}

UI::Color WorldLight::Shade(const UI::Color& _base, Vector3 _normal)
{
    const float diffuse = std::max(0.0f, Vector3::Dot(_normal, TowardsLight()));
    const float k = kAmbient + (1.0f - kAmbient) * diffuse;
    return {_base.r * k, _base.g * k, _base.b * k, _base.a};
}

} // namespace Engine
