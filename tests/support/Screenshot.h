#pragma once

// Headless pictures of the current frame (world and canvases), for the tests built with the SDL backend.
#if defined(HOTEL_SCREENSHOT_DIR)

#include <engine/Input.h>
#include <engine/ui/FontMetrics.h>
#include <engine/ui/Sprite.h>
#include <engine_sdl/PngFile.h>
#include <engine_sdl/RgbaImage.h>
#include <engine_sdl/SdlOffscreen.h>
#include <engine_sdl/TtfFontLibrary.h>

#include <filesystem>
#include <optional>
#include <string>

namespace TestScreenshot
{

// The real fonts, measured and drawn; tests that lay text out set them before they build.
inline Engine::TtfFontLibrary& Fonts()
{
    static Engine::TtfFontLibrary fonts;
    return fonts;
}

inline void UseRealFonts()
{
    Engine::UI::SetFontMetrics(&Fonts());
}

inline void UseDefaultFonts()
{
    Engine::UI::SetFontMetrics(nullptr);
}

// Paints the current frame at the screen's size, with the game's icon art, and writes it to the build tree's
// screenshots folder as `_name`; the pixels, or nothing when the picture could not be made (`_error` says
// why).
inline std::optional<Engine::RgbaImage> Write(const std::string& _name, std::string& _error)
{
    Engine::UI::SetSpriteArtFolder(HOTEL_DATA_DIR "/art");
    Engine::SdlOffscreen offscreen(Engine::Screen::width(), Engine::Screen::height(), Fonts());
    if (!offscreen.IsOpen())
    {
        _error = offscreen.error();
        return std::nullopt;
    }
    offscreen.RenderCurrentFrame();
    Engine::RgbaImage pixels = offscreen.Pixels();
    const std::filesystem::path folder = HOTEL_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    if (!Engine::SavePng(pixels, (folder / _name).string(), _error))
        return std::nullopt;
    return pixels;
}

} // namespace TestScreenshot

#endif
