#pragma once

// Headless pictures of game UI with the SDL backend, saved in the build tree's screenshots folder.
#if defined(HOTEL_SCREENSHOT_DIR)

#include "support/Screenshot.h"

#include <engine/ui/DrawList.h>
#include <engine/ui/FontMetrics.h>
#include <engine_sdl/PngFile.h>
#include <engine_sdl/SdlOffscreen.h>
#include <engine_sdl/TtfFontLibrary.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace Engine
{
// Readable colours in failures.
inline void PrintTo(const Rgba8& _color, std::ostream* _out)
{
    *_out << "rgba(" << int{_color.r} << ", " << int{_color.g} << ", " << int{_color.b} << ", "
          << int{_color.a} << ")";
}
} // namespace Engine

namespace PictureTest
{

// The phone screen the pictures show: the 1080 × 1920 canvas at half size.
inline constexpr int kScreenWidth = 540;
inline constexpr int kScreenHeight = 960;

constexpr Engine::UI::Color Hex(unsigned _rgb)
{
    return {static_cast<float>((_rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((_rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(_rgb & 0xFF) / 255.0f, 1};
}

// The real fonts, the same library as the other pictures'.
using TestScreenshot::Fonts;

// Paints the current draw lists on the phone screen into `_pixels` and saves them as `_fileName`.
inline void RenderAndSave(const std::string& _fileName, Engine::RgbaImage& _pixels)
{
    Engine::SdlOffscreen offscreen(kScreenWidth, kScreenHeight, Fonts());
    ASSERT_TRUE(offscreen.IsOpen()) << offscreen.error();
    offscreen.Render(Engine::UI::CurrentDrawLists());
    _pixels = offscreen.Pixels();
    const std::filesystem::path folder = HOTEL_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(Engine::SavePng(_pixels, (folder / _fileName).string(), error)) << error;
}

} // namespace PictureTest

#endif
