#pragma once

#include "engine_sdl/RgbaImage.h"

#include <SDL.h>

namespace Engine
{

// Copies any surface into RGBA bytes (empty on failure).
RgbaImage ImageFromSurface(SDL_Surface* _surface);

// A texture of the image's pixels with alpha blending; nullptr on failure (logged).
SDL_Texture* TextureFromImage(SDL_Renderer* _renderer, const RgbaImage& _image);

} // namespace Engine
