#pragma once

#include "engine/Math.h"

#include <algorithm>

namespace Engine
{

// An axis-aligned box given by its corners.
struct Bounds
{
    Vector3 min;
    Vector3 max;

    constexpr Vector3 center() const { return (min + max) * 0.5f; }
    constexpr Vector3 size() const { return max - min; }
    constexpr Vector3 extents() const { return size() * 0.5f; }
    // Corner `_index` (0..7): bit 0 picks max x, bit 1 max y, bit 2 max z.
    constexpr Vector3 Corner(int _index) const
    {
        return {(_index & 1) != 0 ? max.x : min.x, (_index & 2) != 0 ? max.y : min.y,
                (_index & 4) != 0 ? max.z : min.z};
    }
    constexpr bool Contains(Vector3 _p) const
    {
        return _p.x >= min.x && _p.x <= max.x && _p.y >= min.y && _p.y <= max.y && _p.z >= min.z &&
               _p.z <= max.z;
    }
    void Encapsulate(Vector3 _p)
    {
        min = {std::min(min.x, _p.x), std::min(min.y, _p.y), std::min(min.z, _p.z)};
        max = {std::max(max.x, _p.x), std::max(max.y, _p.y), std::max(max.z, _p.z)};
    }
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace Engine
