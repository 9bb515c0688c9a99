#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::UI
{

// Colour with 0..1 channels (also used by Graphic).
struct Color
{
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color operator*(const Color& _o) const { return {r * _o.r, g * _o.g, b * _o.b, a * _o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(const Color& _a, const Color& _b, float _t)
    {
        return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t,
                _a.a + (_b.a - _a.a) * _t};
    }
};

// x,y = bottom-left corner; y up.
struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Min edges inclusive, max edges exclusive.
    constexpr bool Contains(Vector2 _p) const
    {
        return _p.x >= x && _p.x < xMax() && _p.y >= y && _p.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct DrawVertex
{
    Vector2 position; // screen pixels, bottom-left origin
    Color color;
    Vector2 uv;
};

enum class eDrawKind
{
    Geometry,
    Text,
};

struct DrawCommand
{
    eDrawKind kind = eDrawKind::Geometry;
    std::optional<Rect> clip; // screen-space scissor (rect masks, intersected down the tree)
    // Geometry: triangles with a texture (sprite key; empty = plain white)
    std::string sprite;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    // Text: one run of one colour at a baseline origin (the core already wrapped, aligned and split colour
    // tags)
    std::string text; // UTF-8
    std::string font; // font key, "DejaVuSans" by default
    int fontSize = 0; // pixels
    Color textColor;
    Vector2 baseline; // screen pixels, bottom-left origin
};

struct DrawList
{
    int sortingOrder = 0;
    std::vector<DrawCommand> commands; // in paint order
};

// Every canvas's draw list for the current frame in paint order: camera and world canvases, then overlays;
// within each, lowest sorting order first. Built now when the frame's canvas update skipped them (no one
// drew the frames, Application::framesDrawn()).
const std::vector<DrawList>& CurrentDrawLists();

} // namespace Engine::UI
