/*
 * Moves pixels between SDL and RgbaImage, one function for each direction. The caller keeps
 * ownership of the surface passed in and has to destroy the texture handed out.
 */
#include "SurfaceImage.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine
{

RgbaImage ImageFromSurface(SDL_Surface* _surface)
{
    if (_surface == nullptr)
        return {};
    // Converting first means the copy below deals with one layout only: four bytes per pixel in
    // the order R, G, B, A on any byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr)
        return {};
    RgbaImage image(rgba->w, rgba->h);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
    {
        // Surface rows may be padded, so the source steps by pitch while the image's rows are
        // packed at width * 4 bytes.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + rowBytes,
                  image.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    }
    SDL_FreeSurface(rgba);
    return image;
}

SDL_Texture* TextureFromImage(SDL_Renderer* _renderer, const RgbaImage& _image)
{
    if (_image.empty())
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             _image.width, _image.height);
    if (texture == nullptr ||
        SDL_UpdateTexture(texture, nullptr, _image.pixels.data(), _image.width * 4) != 0)
    {
        Debug::LogError(
            fmt::format("Cannot make a {}x{} texture: {}", _image.width, _image.height, SDL_GetError()));
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace Engine
