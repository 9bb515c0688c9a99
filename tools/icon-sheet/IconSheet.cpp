// icon-sheet OUT.png [NAME...]
// Draws every icon of the art folder's icons/ (or those whose name starts with one of NAMEs) through the
// game's renderer at 48, 96 and 150 px, on the window panel's cream and on the dark background, with its key,
// into one PNG. Same files, same bytes.
#include "engine_sdl/PngFile.h"
#include "engine_sdl/SdlOffscreen.h"
#include "engine_sdl/TtfFontLibrary.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using Engine::UI::Color;
using Engine::UI::DrawCommand;
using Engine::UI::Rect;

// Must stay in ascending order: kStripHeight takes the last entry as the tallest icon. Adding a
// size widens the strips, cells and image through the constants below.
constexpr std::array kSizes{48, 96, 150};
constexpr int kGap = 12;
constexpr int kLabelHeight = 30;
constexpr int kLabelSize = 18;
constexpr int kColumns = 3;
constexpr int kMargin = 16;
constexpr Color kSheet{1, 1, 1, 1};
constexpr Color kLight{0xFF / 255.0f, 0xF6 / 255.0f, 0xE8 / 255.0f, 1};
constexpr Color kDark{0x2B / 255.0f, 0x3A / 255.0f, 0x55 / 255.0f, 1};
constexpr Color kLabel{0x3A / 255.0f, 0x2E / 255.0f, 0x22 / 255.0f, 1};

// Starts with one gap and adds another after each icon, so icons have a gap on both sides: 12 + 60
// + 108 + 162 = 342 px.
constexpr int StripWidth()
{
    int width = kGap;
    for (const int size : kSizes)
        width += size + kGap;
    return width;
}
constexpr int kStripWidth = StripWidth();
constexpr int kStripHeight = kSizes.back() + 2 * kGap;
// Two strips, light and dark, with a gap between: 2 * 342 + 12 = 696 px.
constexpr int kCellWidth = 2 * kStripWidth + kGap;
// Includes the gap below the strip, 30 + 174 + 12 = 216 px, so rows are stepped by this height
// alone while columns need kGap added.
constexpr int kCellHeight = kLabelHeight + kStripHeight + kGap;

// A quad over `_rect` (top-left origin, y down) of a sheet `_height` tall: the whole sprite, or plain colour.
DrawCommand Quad(const Rect& _rect, int _height, const std::string& _sprite, const Color& _color)
{
    DrawCommand quad;
    quad.sprite = _sprite;
    // Layout runs downwards but vertices run upwards, so y is flipped against the sheet height. On
    // a 248 px sheet, a 174 px strip at y 46 spans 28 to 202.
    const float bottom = static_cast<float>(_height) - _rect.y - _rect.height;
    const float top = bottom + _rect.height;
    quad.vertices = {{{_rect.x, bottom}, _color, {0, 0}},
                     {{_rect.xMax(), bottom}, _color, {1, 0}},
                     {{_rect.xMax(), top}, _color, {1, 1}},
                     {{_rect.x, top}, _color, {0, 1}}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    return quad;
}

std::vector<std::string> IconNames(const std::filesystem::path& _folder,
                                   const std::vector<std::string>& _prefixes)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened yields no entries instead of throwing,
    // and main then reports that there are no icons.
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error))
    {
        if (entry.path().extension() != ".svg")
            continue;
        const std::string name = entry.path().stem().string();
        // No prefixes means every icon. A name matching several prefixes is still added once, and
        // a prefix that matches nothing is silently ignored.
        if (_prefixes.empty() || std::any_of(_prefixes.begin(), _prefixes.end(),
                                             [&](const std::string& _p) { return name.starts_with(_p); }))
            names.push_back(name);
    }
    // Directory order is unspecified, so sorting is what keeps the layout the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

Engine::UI::DrawList Sheet(const std::vector<std::string>& _names, int _height,
                           Engine::TtfFontLibrary& _fonts)
{
    Engine::UI::DrawList list;
    // The width is not passed in, so the background is simply made far wider than the image. It
    // comes first so that everything else lies over it.
    list.commands.push_back(Quad({0, 0, 1e5f, static_cast<float>(_height)}, _height, "", kSheet));
    for (std::size_t i = 0; i < _names.size(); ++i)
    {
        // Cells fill left to right, then down. Index 4 is column 1, row 1: left = 16 + 708 = 724,
        // top = 16 + 216 = 232.
        const float left = static_cast<float>(kMargin + static_cast<int>(i % kColumns) * (kCellWidth + kGap));
        const float top = static_cast<float>(kMargin + static_cast<int>(i / kColumns) * kCellHeight);
        DrawCommand label;
        label.kind = Engine::UI::eDrawKind::Text;
        label.text = "icon/" + _names[i];
        label.font = "DejaVuSans";
        label.fontSize = kLabelSize;
        label.textColor = kLabel;
        // The baseline is also measured upwards, so the font's ascent is subtracted to put the top
        // of the text 4 px below the cell's top.
        label.baseline = {left,
                          static_cast<float>(_height) - top - _fonts.Ascent(label.font, kLabelSize) - 4};
        list.commands.push_back(label);
        for (int strip = 0; strip < 2; ++strip)
        {
            const float stripLeft = left + static_cast<float>(strip * (kStripWidth + kGap));
            const float stripTop = top + kLabelHeight;
            // The panel goes in before its icons, which must be drawn over it.
            list.commands.push_back(Quad({stripLeft, stripTop, kStripWidth, kStripHeight}, _height, "",
                                         strip == 0 ? kLight : kDark));
            float x = stripLeft + kGap;
            for (const int size : kSizes)
            {
                const float side = static_cast<float>(size);
                // Centres each size vertically: in the 174 px strip, the 48 px icon starts 63 px
                // down and the 150 px one 12 px down.
                const float y = stripTop + static_cast<float>(kStripHeight - size) * 0.5f;
                list.commands.push_back(Quad({x, y, side, side}, _height, "icon/" + _names[i], {1, 1, 1, 1}));
                x += side + kGap;
            }
        }
    }
    return list;
}

} // namespace

// Returns 2 for wrong usage, 1 when there are no icons or drawing or saving fails, and 0 once the
// PNG is written.
int main(int _argc, char** _argv)
{
    if (_argc < 2 || std::string(_argv[1]).starts_with("-"))
    {
        fmt::print(
            stderr,
            "usage: icon-sheet OUT.png [NAME...]\n"
            "  every icon of {0}/icons (or those whose name starts with a NAME) at 48, 96 and 150 px\n",
            HOTEL_ART_DIR);
        return 2;
    }
    const std::filesystem::path art = HOTEL_ART_DIR;
    Engine::UI::SetSpriteArtFolder(art);
    // With only OUT.png given, the argument range is empty, which IconNames takes as no filter.
    const std::vector<std::string> names = IconNames(art / "icons", {_argv + 2, _argv + _argc});
    if (names.empty())
    {
        fmt::print(stderr, "icon-sheet: no icons in {0}/icons\n", art.string());
        return 1;
    }
    // Rounds up so a partly filled last row gets its space: 7 icons give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    // Fewer than three icons narrow the image: two give 32 + 1392 + 12 = 1436 px.
    const int columns = std::min(kColumns, static_cast<int>(names.size()));
    const int width = 2 * kMargin + columns * kCellWidth + (columns - 1) * kGap;
    const int height = 2 * kMargin + rows * kCellHeight;

    // The same library measures the labels in Sheet and is handed to the renderer. Declared first,
    // it outlives the renderer.
    Engine::TtfFontLibrary fonts;
    Engine::SdlOffscreen offscreen(width, height, fonts);
    if (!offscreen.IsOpen())
    {
        fmt::print(stderr, "icon-sheet: cannot draw: {0}\n", offscreen.error());
        return 1;
    }
    // Sheet must get the same height as the offscreen target, since every y is flipped against it.
    offscreen.Render({Sheet(names, height, fonts)});
    std::string error;
    if (!Engine::SavePng(offscreen.Pixels(), _argv[1], error))
    {
        fmt::print(stderr, "icon-sheet: {0}\n", error);
        return 1;
    }
    fmt::print("icon-sheet: {0} icons, {1}x{2} px, written to {3}\n", names.size(), width, height, _argv[1]);
    return 0;
}
