/*
 * Builds the draw commands, pixel checks and mouse input that the SDL tests share. Positions are
 * given with a bottom-left origin throughout, and the flip to the image's top-down rows happens in
 * one place, which the pixel checks go through. Input helpers run whole headless frames, so a
 * click passes through the frame loop's input phase instead of calling a handler directly.
 */
#include "SdlTestSupport.h"

#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Time.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace EngineSdlTests
{

Engine::TtfFontLibrary& Fonts()
{
    // Created on the first call and kept until the process ends, so the tests share its state.
    static Engine::TtfFontLibrary fonts;
    return fonts;
}

Engine::UI::DrawCommand Quad(const Engine::UI::Rect& _rect, const Engine::UI::Color& _color,
                             const std::string& _sprite)
{
    Engine::UI::DrawCommand command;
    command.sprite = _sprite;
    // Corners run bottom-left, top-left, top-right, bottom-right, and v grows upwards with y.
    command.vertices = {{{_rect.x, _rect.y}, _color, {0, 0}},
                        {{_rect.x, _rect.yMax()}, _color, {0, 1}},
                        {{_rect.xMax(), _rect.yMax()}, _color, {1, 1}},
                        {{_rect.xMax(), _rect.y}, _color, {1, 0}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    command.indices = {0, 1, 2, 2, 3, 0};
    return command;
}

Engine::UI::DrawCommand TextRun(const std::string& _text, Engine::Vector2 _baseline, int _size,
                                const Engine::UI::Color& _color)
{
    Engine::UI::DrawCommand command;
    command.kind = Engine::UI::eDrawKind::Text;
    command.text = _text;
    command.font = Engine::UI::kDefaultFont;
    command.fontSize = _size;
    command.textColor = _color;
    command.baseline = _baseline;
    return command;
}

Engine::Rgba8 PixelAt(const Engine::RgbaImage& _image, int _x, int _y)
{
    // In an image 64 high, y = 0 reads row 63 and y = 63 reads row 0.
    return _image.At(_x, _image.height - 1 - _y);
}

bool Near(Engine::Rgba8 _a, Engine::Rgba8 _b, int _tolerance)
{
    // Alpha counts like the colours, and the limit is inclusive: with a tolerance of 2, 253
    // matches 255 but 252 does not.
    return std::abs(_a.r - _b.r) <= _tolerance && std::abs(_a.g - _b.g) <= _tolerance &&
           std::abs(_a.b - _b.b) <= _tolerance && std::abs(_a.a - _b.a) <= _tolerance;
}

void ExpectPixels(const Engine::RgbaImage& _image, std::initializer_list<PixelCheck> _checks, int _tolerance)
{
    for (const PixelCheck& check : _checks)
    {
        const Engine::Rgba8 actual = PixelAt(_image, check.x, check.y);
        EXPECT_TRUE(Near(actual, check.color, _tolerance))
            << check.what << " at " << check.x << "," << check.y << ": " << ::testing::PrintToString(actual)
            << " instead of " << ::testing::PrintToString(check.color);
    }
}

void FrameWithInput(const std::function<void()>& _input)
{
    // The hook lasts for one frame. Left in place it would repeat the input, and the move in
    // ClickAt refers to a parameter that is gone after the call.
    const int hook = Engine::FrameLoop::AddHook(Engine::eFramePhase::Input, _input);
    Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
    Engine::FrameLoop::RemoveHook(hook);
}

void ClickAt(Engine::Vector2 _position)
{
    FrameWithInput([&] { Engine::Input::SetMousePosition(_position); });
    FrameWithInput([] { Engine::Input::SetMouseButton(0, true); });
    FrameWithInput([] { Engine::Input::SetMouseButton(0, false); });
}

} // namespace EngineSdlTests

// GoogleTest finds this by argument-dependent lookup, so it has to be in the namespace of Rgba8.
void Engine::PrintTo(const Rgba8& _color, std::ostream* _out)
{
    *_out << fmt::format("rgba({}, {}, {}, {})", _color.r, _color.g, _color.b, _color.a);
}
