#pragma once

#include "engine/Object.h"

namespace Engine::UI
{

class RectTransform;

// Which rect properties a layout component drives (flags combine).
enum class eDrivenProperties : unsigned
{
    None = 0,
    AnchoredPositionX = 1u << 0,
    AnchoredPositionY = 1u << 1,
    AnchorMinX = 1u << 2,
    AnchorMinY = 1u << 3,
    AnchorMaxX = 1u << 4,
    AnchorMaxY = 1u << 5,
    SizeDeltaX = 1u << 6,
    SizeDeltaY = 1u << 7,
    PivotX = 1u << 8,
    PivotY = 1u << 9,
};

constexpr eDrivenProperties operator|(eDrivenProperties _a, eDrivenProperties _b)
{
    return static_cast<eDrivenProperties>(static_cast<unsigned>(_a) | static_cast<unsigned>(_b));
}

// A record of driven rect properties. It only matters to an editor; without one, recording does nothing.
class DrivenRectTransformTracker
{
public:
    void Add(const Object* /*_driver*/, RectTransform& /*_rect*/, eDrivenProperties /*_properties*/) {}
    void Clear() {}
};

} // namespace Engine::UI
