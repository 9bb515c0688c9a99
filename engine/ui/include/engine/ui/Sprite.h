#pragma once

#include "engine/ui/DrawList.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Sprites are named by key; table columns that name a picture hold one of these keys. Every key has
// placeholder art generated from it (below); an "icon/<name>" key is drawn from an SVG file instead when the
// art folder holds one (SetSpriteArtFolder).
//
// Key scheme (lower case, '/' between a group and a name):
//   ""                  no sprite: plain white geometry.
//   "ui/<name>"         white (tintable) frame pieces, 9-sliced by their border:
//                         "ui/white"      8x8 solid square
//                         "ui/panel"      64x64 rounded panel, corner radius 16, border 16
//                         "ui/frame"      64x64 rounded outline 4 px wide, inside transparent, border 16
//                         "ui/button"     64x64 rounded fill with a grey 4 px outline, border 18
//                         "ui/bar"        64x26 bar with round ends (radius 12) and a grey 3 px outline,
//                                         border 12
//                         "ui/bar_fill"   64x26 bar with round ends, border 12
//                         "ui/circle"     64x64 disc
//                         "ui/ring"       64x64 circle outline 6 px wide
//                         "ui/knob"       64x64 disc with a grey 5 px outline (slider handles)
//   "icon/<name>"       64x64 icons, no border. Symbols are white so the image colour tints them:
//                         close, check, plus, minus, arrow_left, arrow_right, arrow_up, arrow_down, menu,
//                         star_shape
//                       Items keep their own colours:
//                         cash, coin, gem, star, heart, info, lock, clock, settings, guest
//   anything else       a generic 64x64 icon: a disc, rounded square, diamond or hexagon in a colour taken
//                       from a hash of the whole key, with the first letter or digit of the key's last
//                       '/' segment, upper-cased, in white ("furniture/bed" shows a "B").
// The same key always gives the same metadata and the same pixels.
namespace Engine::UI
{

// Pixel size and 9-slice border (pixels from each edge) of a sprite.
struct SpriteInfo
{
    std::string key;
    int width = 0, height = 0;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

enum class eSpriteShape
{
    RoundedRect, // `bounds` with corners of `radius`
    Ellipse,     // inscribed in `bounds`
    Polygon,     // `points` in order around the outline (may be concave)
    Segment,     // a stroke between `points[0]` and `points[1]`, `radius` = half its width, round ends
};

// One layer of placeholder art, in sprite pixels with a bottom-left origin.
struct SpriteLayer
{
    eSpriteShape shape = eSpriteShape::RoundedRect;
    Color color;
    Rect bounds;
    float radius = 0;
    float outline = 0; // > 0: only a band this wide inside the edge (rounded rects and ellipses)
    std::vector<Vector2> points;
};

// How a sprite's pixels are drawn: layers painted in order over a transparent square, then an optional
// glyph centred on top.
struct SpriteArt
{
    std::vector<SpriteLayer> layers;
    std::string glyph; // UTF-8, empty = none
    Color glyphColor;
    int glyphSize = 0; // pixels, bold face
};

// The sprite of a key; unknown keys get a deterministic generic icon description (never fails).
const SpriteInfo& GetSprite(const std::string& _key);
const SpriteArt& GetSpriteArt(const std::string& _key);

// True for keys with their own art (listed above); false for those drawn as a generic icon.
bool IsNamedSprite(const std::string& _key);

// The stable 64-bit FNV-1a hash that picks the generic icon of a key.
std::uint64_t SpriteKeyHash(const std::string& _key);

// Vector art: "icon/<name>" (a name of ASCII letters, digits, '-' and '_') is drawn from
// `<folder>/icons/<name>.svg`. Empty (the default): no vector art, every key keeps its placeholder. Setting
// another folder forgets the files read so far (and which keys were missing).
void SetSpriteArtFolder(const std::filesystem::path& _folder);
const std::filesystem::path& SpriteArtFolder();

// The file the key's vector art is read from; empty for keys that have none to look for (no folder, not an
// icon key, not a file name).
std::filesystem::path SpriteVectorFile(const std::string& _key);

// The SVG text of the key's vector art, read on the first call and kept; nullptr when the key has none. An
// icon key whose file is missing or unreadable logs one warning naming the key (once per key) and is drawn
// with its placeholder art.
const std::string* GetSpriteVectorArt(const std::string& _key);

} // namespace Engine::UI
