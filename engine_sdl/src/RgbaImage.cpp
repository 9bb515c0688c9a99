/*
 * Keeps an image as one byte array, row after row with four channel bytes per pixel, and converts
 * float colours to bytes. Reading and writing a pixel share one offset calculation.
 */
#include "engine_sdl/RgbaImage.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine
{
namespace
{

constexpr int kChannels = 4;

// Values outside 0 to 1 are clamped first; 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float _channel)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(_channel, 0.0f, 1.0f) * 255.0f));
}

// With width 10, pixel (1, 2) starts at byte (2 * 10 + 1) * 4 = 84. The range check is an assert,
// so it is gone when NDEBUG is defined.
std::size_t Offset(const RgbaImage& _image, int _x, int _y)
{
    assert(_x >= 0 && _x < _image.width && _y >= 0 && _y < _image.height);
    return (static_cast<std::size_t>(_y) * static_cast<std::size_t>(_image.width) +
            static_cast<std::size_t>(_x)) *
           kChannels;
}

} // namespace

Rgba8 Rgba8::From(const UI::Color& _color)
{
    return {ToByte(_color.r), ToByte(_color.g), ToByte(_color.b), ToByte(_color.a)};
}

// A negative size counts as 0. The pixel count uses the clamped members, so width and height must
// be declared before pixels.
RgbaImage::RgbaImage(int _width, int _height)
    : width(std::max(_width, 0)), height(std::max(_height, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels, 0)
{
}

Rgba8 RgbaImage::At(int _x, int _y) const
{
    const std::size_t i = Offset(*this, _x, _y);
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void RgbaImage::Set(int _x, int _y, Rgba8 _color)
{
    const std::size_t i = Offset(*this, _x, _y);
    pixels[i] = _color.r;
    pixels[i + 1] = _color.g;
    pixels[i + 2] = _color.b;
    pixels[i + 3] = _color.a;
}

} // namespace Engine
