/*
 * Writes an RgbaImage to a PNG through SDL_image and reads one back; a failure gives false or an
 * empty image, with the reason in _error. Saving goes through a temporary file that is renamed
 * over the target once it is complete, so a failed write leaves an existing file as it was.
 */
#include "engine_sdl/PngFile.h"

#include "SurfaceImage.h"

#include <SDL_image.h>

#include <filesystem>
#include <system_error>

namespace Engine
{

bool SavePng(const RgbaImage& _image, const std::string& _path, std::string& _error)
{
    if (_image.empty())
    {
        _error = "nothing to write";
        return false;
    }
    // The surface borrows the image's pixels without copying them, in rows of width * 4 bytes, so
    // _image must outlive it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(_image.pixels.data()), _image.width,
                                           _image.height, 32, _image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
    {
        _error = SDL_GetError();
        return false;
    }
    const std::string temporary = _path + ".tmp";
    const bool written = IMG_SavePNG(surface, temporary.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code error;
    if (!written)
    {
        _error = IMG_GetError();
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, _path, error);
    if (error)
    {
        _error = error.message();
        // The message is taken first because remove() overwrites error.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

RgbaImage LoadPng(const std::string& _path, std::string& _error)
{
    SDL_Surface* surface = IMG_Load(_path.c_str());
    if (surface == nullptr)
    {
        _error = IMG_GetError();
        return {};
    }
    RgbaImage image = ImageFromSurface(surface);
    SDL_FreeSurface(surface);
    if (image.empty())
        _error = SDL_GetError();
    return image;
}

} // namespace Engine
