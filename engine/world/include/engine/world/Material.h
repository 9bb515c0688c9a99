#pragma once

#include "engine/ui/DrawList.h"

#include <string>

namespace Engine
{

// How a mesh is painted: one base colour, shaded by the world light unless unlit.
struct Material
{
    std::string name;
    UI::Color color; // alpha below 1 blends with what was painted before
    bool lit = true; // lambert shading from WorldLight; false paints the base colour as it is

    bool operator==(const Material&) const = default;
};

} // namespace Engine
