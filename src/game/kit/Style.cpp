/*
 * Turns names, indices and backgrounds into colours without keeping any state. Contrast rests on
 * Luminance, which weighs the channels after Channel has made them linear, and TextOn falls back
 * on Contrast when the pair table has no match. Unknown names and out-of-range indices still give
 * a colour.
 */
#include "game/kit/Style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace QF::Game::Kit::Style
{

Engine::UI::Color StationColor(std::string_view _type)
{
    static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 12> kStations = {{
        {"Room", 0x6FA8DC},
        {"Suite", 0x3D6FB0},
        {"Restaurant", 0xF6A04D},
        {"Bar", 0xA86BD1},
        {"Cafe", 0xC58B5A},
        {"Gym", 0x5CB85C},
        {"Solarium", 0xF7D54A},
        {"Cinema", 0x4B4B6B},
        {"Sauna", 0xD9826B},
        {"Yoga", 0x8FD1B5},
        {"Arcade", 0xE86AA6},
        {"Reception", 0x2F6FB2},
    }};
    for (const auto& [name, rgb] : kStations)
        if (name == _type)
            return Hex(rgb);
    return kDisabled;
}

namespace
{

// Undoes the sRGB gamma, because the luminance weights hold only for linear light.
float Channel(float _srgb)
{
    return _srgb <= 0.04045f ? _srgb / 12.92f : std::pow((_srgb + 0.055f) / 1.055f, 2.4f);
}

float Luminance(Engine::UI::Color _color)
{
    return 0.2126f * Channel(_color.r) + 0.7152f * Channel(_color.g) + 0.0722f * Channel(_color.b);
}

} // namespace

float Contrast(Engine::UI::Color _a, Engine::UI::Color _b)
{
    const float a = Luminance(_a);
    const float b = Luminance(_b);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

Engine::UI::Color TextOn(Engine::UI::Color _background)
{
    // The first match wins: kPanel is listed twice, and its body text comes before its heading
    // colour.
    for (const TextPair& pair : kTextPairs)
        if (pair.Background == _background)
            return pair.Text;
    return Contrast(kTextOnLight, _background) >= Contrast(kTextOnDark, _background) ? kTextOnLight
                                                                                     : kTextOnDark;
}

Engine::UI::Color Shade(Engine::UI::Color _color, float _share)
{
    const float keep = 1.0f - _share;
    return {_color.r * keep, _color.g * keep, _color.b * keep, _color.a};
}

Engine::UI::Color GuestColor(int _index)
{
    static constexpr std::array<std::uint32_t, 8> kTones = {0xF4A6A6, 0xA6C8F4, 0xB8E0A6, 0xF4D6A6,
                                                            0xD6B8F4, 0xA6E8E0, 0xF4B8D6, 0xE0D0B0};
    const auto count = static_cast<int>(kTones.size());
    // The second modulo keeps negatives in range: -1 % 8 is -1, plus 8 gives tone 7.
    return Hex(kTones[static_cast<std::size_t>(((_index % count) + count) % count)]);
}

Engine::UI::Color WorkerColor(int _typeIndex)
{
    constexpr int kDepths = 4;
    constexpr float kDepthStep = 0.14f;
    // Index 6 gives depth 2, a shade of 0.28.
    return Shade(kWorker, kDepthStep * static_cast<float>(((_typeIndex % kDepths) + kDepths) % kDepths));
}

} // namespace QF::Game::Kit::Style
