#pragma once

#include "engine_sdl/RgbaImage.h"

#include <string>
#include <string_view>

namespace Engine
{

class TtfFontLibrary;

namespace UI
{
struct DrawCommand;
}

// Paints the placeholder art of a sprite key (see engine/ui/Sprite.h) at its pixel size: every layer with
// 4x4 supersampled edges, then its glyph in the bold face when `_glyphs` can draw one. Same key, same bytes.
// The empty key gives an empty image.
RgbaImage RasterizeSprite(const std::string& _key, TtfFontLibrary* _glyphs);

// Rasterises SVG text with SDL2_image at `_width` x `_height` pixels (the picture fitted inside, its aspect
// kept); empty when the text draws nothing. Same text and size, same bytes.
RgbaImage RasterizeSvg(std::string_view _svg, int _width, int _height);

// Pixels the whole sprite picture spans where a geometry command draws it: the screen length of one uv unit
// along u and along v, from its first triangle that spans both (rotation and partial fills do not change it),
// rounded and clamped to 1..kMaxDrawnSpriteSide. {0, 0} when no triangle spans them.
struct DrawnSize
{
    int width = 0;
    int height = 0;
    constexpr bool operator==(const DrawnSize&) const = default;
};
inline constexpr int kMaxDrawnSpriteSide = 2048;
DrawnSize DrawnSpriteSize(const UI::DrawCommand& _command);

} // namespace Engine
