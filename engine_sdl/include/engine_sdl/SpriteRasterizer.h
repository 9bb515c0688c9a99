#pragma once

#include "engine_sdl/RgbaImage.h"

#include <string>

namespace Engine
{

class TtfFontLibrary;

// Paints the placeholder art of a sprite key (see engine/ui/Sprite.h) at its pixel size: every layer with
// 4x4 supersampled edges, then its glyph in the bold face when `_glyphs` can draw one. Same key, same bytes.
// The empty key gives an empty image.
RgbaImage RasterizeSprite(const std::string& _key, TtfFontLibrary* _glyphs);

} // namespace Engine
