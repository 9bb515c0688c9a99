#pragma once

#include "engine/ui/DrawList.h"

#include <cstdint>
#include <vector>

namespace Engine
{

// An 8-bit colour with straight alpha.
struct Rgba8
{
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr bool operator==(const Rgba8&) const = default;
    // Rounds 0..1 channels (clamped) to bytes.
    static Rgba8 From(const UI::Color& _color);
};

// Pixels of a picture, top row first, four bytes (R, G, B, A) a pixel, straight alpha.
struct RgbaImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    RgbaImage() = default;
    RgbaImage(int _width, int _height);
    bool empty() const { return width <= 0 || height <= 0; }
    // `_x`, `_y` from the top-left corner; must be inside.
    Rgba8 At(int _x, int _y) const;
    void Set(int _x, int _y, Rgba8 _color);
};

} // namespace Engine
