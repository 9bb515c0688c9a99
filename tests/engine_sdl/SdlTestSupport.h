#pragma once

#include "engine_sdl/RgbaImage.h"
#include "engine_sdl/TtfFontLibrary.h"

#include "engine/ui/DrawList.h"

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

namespace Engine
{
// Readable colours in test failures.
void PrintTo(const Rgba8& _color, std::ostream* _out);
} // namespace Engine

namespace EngineSdlTests
{

// One font library for the whole test binary (opening fonts is the slow part).
Engine::TtfFontLibrary& Fonts();

// A quad over `_rect` (engine coordinates) with uv 0..1 and one vertex colour.
Engine::UI::DrawCommand Quad(const Engine::UI::Rect& _rect, const Engine::UI::Color& _color,
                             const std::string& _sprite = "");

Engine::UI::DrawCommand TextRun(const std::string& _text, Engine::Vector2 _baseline, int _size,
                                const Engine::UI::Color& _color);

// The pixel at (_x, _y) with a bottom-left origin.
Engine::Rgba8 PixelAt(const Engine::RgbaImage& _image, int _x, int _y);

// Channels within `_tolerance` of each other.
bool Near(Engine::Rgba8 _a, Engine::Rgba8 _b, int _tolerance = 2);

struct PixelCheck
{
    int x, y; // bottom-left origin
    Engine::Rgba8 color;
    const char* what = "";
};

// One failure per pixel that is not within `_tolerance` of its colour.
void ExpectPixels(const Engine::RgbaImage& _image, std::initializer_list<PixelCheck> _checks,
                  int _tolerance = 0);

// One headless frame whose input phase runs `_input`: mouse input as a backend writes it.
void FrameWithInput(const std::function<void()>& _input);
// Moves the mouse to `_position`, presses and releases the left button: three frames.
void ClickAt(Engine::Vector2 _position);

} // namespace EngineSdlTests
