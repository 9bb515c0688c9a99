#pragma once

#include "engine/ui/DrawList.h"

#include <initializer_list>
#include <vector>

namespace Engine
{

// A colour key of a gradient: the colour (alpha included) at `time`, 0 to 1.
struct GradientColorKey
{
    float time = 0.0f;
    UI::Color color;

    constexpr bool operator==(const GradientColorKey&) const = default;
};

// Colours along 0 to 1, blended linearly between neighbouring keys (alpha too).
class Gradient
{
public:
    Gradient() = default;
    Gradient(std::initializer_list<GradientColorKey> _keys);

    // Inserts in time order (times clamped to 0..1); a key at the time of an existing one replaces it.
    void SetKey(GradientColorKey _key);
    const std::vector<GradientColorKey>& keys() const { return m_Keys; }

    // The colour at `_time`, clamped to 0..1: the first key's before it, the last key's after it, white
    // without keys.
    UI::Color Evaluate(float _time) const;

private:
    std::vector<GradientColorKey> m_Keys; // sorted by time, times unique
};

} // namespace Engine
