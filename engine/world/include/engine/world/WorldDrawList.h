#pragma once

#include "engine/Object.h"
#include "engine/ui/DrawList.h"

#include <optional>
#include <vector>

namespace Engine
{

// One drawn thing (a mesh renderer, or one particle of a system) and its triangles in the geometry.
struct WorldDrawItem
{
    ObjectId source;    // the MeshRenderer or ParticleSystem
    float depth = 0;    // the sort key: view depth of its farthest point
    int firstIndex = 0; // into geometry.indices
    int indexCount = 0;
};

// The 3D world of one frame as the main camera sees it, painted before every canvas: untextured triangles
// in screen pixels (bottom-left origin), back faces removed, already in paint order (farthest first).
struct WorldDrawList
{
    UI::DrawCommand geometry; // kind Geometry, no sprite, no clip
    std::vector<WorldDrawItem> items;
    std::optional<UI::Color> background; // the camera's clear colour (none: the backend's own)

    bool empty() const { return geometry.indices.empty(); }
    void Clear();
};

// The world draw list of the current frame (built in the frame loop's render phase, or now when that phase
// skipped it: no one drew the frames, Application::framesDrawn()).
const WorldDrawList& CurrentWorldDrawList();

} // namespace Engine
