#pragma once

#include "engine/Object.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ICanvasCamera.h"
#include "engine/world/WorldDrawList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine
{

class MeshRenderer;

// What one camera sees: its projection (screen pixels and depth along its forward axis), layers and range.
struct WorldView
{
    const UI::ICanvasCamera* camera = nullptr;
    std::uint32_t cullingMask = ~0u; // bit n draws layer n
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vector2 screenSize;                  // pixels; things wholly outside are skipped (zero: no such test)
    std::optional<UI::Color> background; // the camera's clear colour
};

// A small screen-facing disc in the world (a particle).
struct WorldBillboard
{
    Vector3 position;
    float size = 0.1f; // diameter in world units
    UI::Color color;
    ObjectId source;
    int layer = 0;
};

// A rim drawn around one mesh renderer (see Outline): `width` screen pixels of `color`.
struct WorldOutline
{
    ObjectId renderer;
    UI::Color color;
    float width = 0;
};

// What each mesh renderer gave the last build that used it: a renderer whose placement, mesh, material and
// layer did not change, seen through an unchanged view, is copied from here instead of projected again
// (the same vertices and indices). Entries of renderers a build did not meet are dropped.
class WorldDrawCache
{
public:
    WorldDrawCache();
    ~WorldDrawCache();
    WorldDrawCache(const WorldDrawCache&) = delete;
    WorldDrawCache& operator=(const WorldDrawCache&) = delete;

    void Clear();

    struct Impl;

private:
    friend class WorldDrawListBuilder;
    std::unique_ptr<Impl> m_Impl;
};

// Projects mesh renderers and billboards into a world draw list.
//
// Painter's algorithm by object: each renderer (each billboard) is one item, ordered farthest first by the
// view depth of the farthest corner of its box (ties keep the input order). Every primitive is convex, so
// its front faces never cover each other and need no order among themselves. The key is right for shapes
// that rest on, stand in front of or hang above larger ones (characters on a floor, stacked floors); shapes
// that cut into each other, or a long shape beside a short one, can sort wrong.
// Triangles are clipped to the near and far planes; vertex colours carry the lambert shading.
// An outlined renderer is preceded, at its own sort key, by an item of its rim: its front faces in the rim's
// colour, moved `width` pixels in eight directions (faces cut by the near or far plane get no rim).
class WorldDrawListBuilder
{
public:
    static void Build(const WorldView& _view, const std::vector<MeshRenderer*>& _renderers,
                      const std::vector<WorldBillboard>& _billboards, WorldDrawList& _out,
                      WorldDrawCache* _cache = nullptr, const std::vector<WorldOutline>& _outlines = {});

    // Corners of the disc drawn for a billboard.
    static constexpr int kBillboardCorners = 8;
};

} // namespace Engine
