/*
 * Turns a string key into a drawable sprite: size, stretch borders, a list of vector layers and an
 * optional glyph. A lookup tries the cache first, then a table of builder functions, and otherwise
 * derives a placeholder from a hash of the key, so an unknown key still gets a picture. A separate
 * path reads SVG text for "icon/" keys from a configurable art folder and remembers failures as
 * well as texts. Both caches and the folder live in function-local statics; changing the folder
 * empties the SVG cache but leaves the built sprites alone.
 */
#include "engine/ui/Sprite.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace Engine::UI
{
namespace
{

constexpr int kIconSize = 64;
constexpr float kIcon = static_cast<float>(kIconSize);
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kEdgeGrey{0.6f, 0.6f, 0.6f, 1};
constexpr float kSymbolStroke = 5;
constexpr int kGenericGlyphSize = 32;
constexpr float kGenericSaturation = 0.6f;
constexpr float kGenericValue = 0.8f;
constexpr float kGenericEdgeShade = 0.6f;

constexpr std::string_view kIconPrefix = "icon/";
constexpr std::string_view kIconFolder = "icons";
constexpr std::string_view kVectorExtension = ".svg";
// An icon is a few hundred bytes of shapes; a file this large is no icon.
constexpr std::uintmax_t kMaxVectorArtBytes = 1u << 20;

// What the cache holds per key. `named` is true for table sprites and for the empty key, and stays
// false for a generated placeholder.
struct Entry
{
    SpriteInfo info;
    SpriteArt art;
    bool named = false;
};

// The layer lists below pair a call with zero outline for the body with a second call on the same
// bounds, with a positive outline, for the rim.
SpriteLayer Box(Rect _bounds, float _radius, Color _color, float _outline = 0)
{
    SpriteLayer layer;
    layer.shape = eSpriteShape::RoundedRect;
    layer.bounds = _bounds;
    layer.radius = _radius;
    layer.color = _color;
    layer.outline = _outline;
    return layer;
}

SpriteLayer Oval(Rect _bounds, Color _color, float _outline = 0)
{
    SpriteLayer layer = Box(_bounds, 0, _color, _outline);
    layer.shape = eSpriteShape::Ellipse;
    return layer;
}

// Sets no bounds: the points alone place the shape, in the sprite's own units.
SpriteLayer Poly(std::vector<Vector2> _points, Color _color)
{
    SpriteLayer layer;
    layer.shape = eSpriteShape::Polygon;
    layer.points = std::move(_points);
    layer.color = _color;
    return layer;
}

SpriteLayer Stroke(Vector2 _from, Vector2 _to, float _halfWidth, Color _color)
{
    SpriteLayer layer;
    layer.shape = eSpriteShape::Segment;
    layer.points = {_from, _to};
    layer.radius = _halfWidth;
    layer.color = _color;
    return layer;
}

// One border value serves the four sides, and twice that value has to fit in the smaller
// dimension: ui/bar uses 12, and 12 + 12 of its height of 26 leaves a middle of 2.
Entry Sprite(int _width, int _height, float _border, std::vector<SpriteLayer> _layers)
{
    Entry entry;
    entry.info.width = _width;
    entry.info.height = _height;
    entry.info.borderLeft = entry.info.borderBottom = entry.info.borderRight = entry.info.borderTop = _border;
    entry.art.layers = std::move(_layers);
    return entry;
}

// Icons get no border, as they have no middle part meant to stretch.
Entry Icon(std::vector<SpriteLayer> _layers)
{
    return Sprite(kIconSize, kIconSize, 0, std::move(_layers));
}

Entry WithGlyph(Entry _entry, std::string _glyph, Color _color, int _size)
{
    _entry.art.glyph = std::move(_glyph);
    _entry.art.glyphColor = _color;
    _entry.art.glyphSize = _size;
    return _entry;
}

const Rect kFullIcon{0, 0, kIcon, kIcon};
// Leaves a margin of 4 on each side of the 64-unit icon: 4 + 56 = 60.
const Rect kIconDisc{4, 4, 56, 56};
const Rect kBar{0, 0, 64, 26};

// Points of a star around (_cx, _cy), the first one straight up.
std::vector<Vector2> StarPoints(float _cx, float _cy, float _outer, float _inner, int _tips)
{
    constexpr float kPi = 3.14159265358979f;
    std::vector<Vector2> points;
    for (int i = 0; i < _tips * 2; ++i)
    {
        // Steps half a tip at a time, counter-clockwise from 90 degrees, with even points on the
        // outer radius and odd ones on the inner. Five tips give ten points 36 degrees apart; for
        // centre (32, 30) and outer radius 29 the first lands at (32, 59).
        const float angle = kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(_tips);
        const float r = i % 2 == 0 ? _outer : _inner;
        points.push_back({_cx + r * std::cos(angle), _cy + r * std::sin(angle)});
    }
    return points;
}

using Builder = std::function<Entry()>;

// Maps keys to functions rather than finished sprites, so a sprite is built when Lookup first
// needs it. Keys must match exactly, including case.
const std::unordered_map<std::string, Builder>& NamedSprites()
{
    static const std::unordered_map<std::string, Builder> table = {
        {"ui/white",
         [] {
             return Sprite(8, 8, 0, {Box({0, 0, 8, 8}, 0, kWhite)});
         }},
        {"ui/panel", [] { return Sprite(64, 64, 16, {Box(kFullIcon, 16, kWhite)}); }},
        {"ui/frame", [] { return Sprite(64, 64, 16, {Box(kFullIcon, 16, kWhite, 4)}); }},
        {"ui/button",
         [] {
             // Border 18 is larger than corner radius 14, so the rounded corners lie wholly within
             // the border areas. The rim comes after the body in the list because the lists rely
             // on layers being painted in order.
             return Sprite(64, 64, 18, {Box(kFullIcon, 14, kWhite), Box(kFullIcon, 14, kEdgeGrey, 4)});
         }},
        {"ui/bar",
         [] {
             return Sprite(64, 26, 12, {Box(kBar, 12, kWhite), Box(kBar, 12, kEdgeGrey, 3)});
         }},
        {"ui/bar_fill", [] { return Sprite(64, 26, 12, {Box(kBar, 12, kWhite)}); }},
        {"ui/circle", [] { return Icon({Oval(kFullIcon, kWhite)}); }},
        {"ui/ring", [] { return Icon({Oval(kFullIcon, kWhite, 6)}); }},
        {"ui/knob",
         [] {
             return Icon({Oval(kFullIcon, kWhite), Oval(kFullIcon, kEdgeGrey, 5)});
         }},

        {"icon/close",
         []
         {
             return Icon({Stroke({16, 16}, {48, 48}, kSymbolStroke, kWhite),
                          Stroke({16, 48}, {48, 16}, kSymbolStroke, kWhite)});
         }},
        {"icon/check",
         []
         {
             return Icon({Stroke({14, 34}, {27, 20}, kSymbolStroke, kWhite),
                          Stroke({27, 20}, {50, 46}, kSymbolStroke, kWhite)});
         }},
        {"icon/plus",
         []
         {
             return Icon({Stroke({32, 12}, {32, 52}, kSymbolStroke, kWhite),
                          Stroke({12, 32}, {52, 32}, kSymbolStroke, kWhite)});
         }},
        {"icon/minus",
         [] {
             return Icon({Stroke({12, 32}, {52, 32}, kSymbolStroke, kWhite)});
         }},
        {"icon/arrow_left",
         [] {
             return Icon({Poly({{46, 10}, {46, 54}, {14, 32}}, kWhite)});
         }},
        {"icon/arrow_right",
         [] {
             return Icon({Poly({{18, 10}, {50, 32}, {18, 54}}, kWhite)});
         }},
        {"icon/arrow_up",
         [] {
             // Y grows upward: the tip at y 50 is above the base at y 20. The down arrow has its
             // tip at y 14, below a base at y 44.
             return Icon({Poly({{10, 20}, {54, 20}, {32, 50}}, kWhite)});
         }},
        {"icon/arrow_down",
         [] {
             return Icon({Poly({{10, 44}, {32, 14}, {54, 44}}, kWhite)});
         }},
        {"icon/star_shape", [] { return Icon({Poly(StarPoints(32, 30, 29, 12, 5), kWhite)}); }},
        {"icon/menu",
         []
         {
             return Icon({Stroke({14, 18}, {50, 18}, 4, kWhite), Stroke({14, 32}, {50, 32}, 4, kWhite),
                          Stroke({14, 46}, {50, 46}, 4, kWhite)});
         }},

        {"icon/cash",
         []
         {
             const Color dark{0.11f, 0.37f, 0.13f, 1};
             return WithGlyph(
                 Icon({Box({4, 14, 56, 36}, 6, {0.30f, 0.69f, 0.31f, 1}), Box({4, 14, 56, 36}, 6, dark, 3),
                       Oval({20, 20, 24, 24}, {0.65f, 0.84f, 0.47f, 1})}),
                 "$", dark, 22);
         }},
        {"icon/coin",
         []
         {
             const Color dark{0.72f, 0.50f, 0.0f, 1};
             return Icon({Oval(kIconDisc, {1.0f, 0.76f, 0.03f, 1}), Oval(kIconDisc, dark, 4),
                          Oval({16, 16, 32, 32}, dark, 3)});
         }},
        {"icon/gem",
         []
         {
             return Icon({Poly({{32, 6}, {58, 36}, {46, 52}, {18, 52}, {6, 36}}, {0.2f, 0.8f, 0.95f, 1}),
                          Poly({{18, 52}, {24, 40}, {40, 40}, {46, 52}}, {0.7f, 0.95f, 1.0f, 1})});
         }},
        {"icon/star",
         [] {
             return Icon({Poly(StarPoints(32, 30, 29, 12, 5), {1.0f, 0.8f, 0.1f, 1})});
         }},
        {"icon/heart",
         []
         {
             const Color red{0.9f, 0.2f, 0.25f, 1};
             // Two circles of radius 12 centred at (21, 40) and (43, 40) form the lobes. At y 36
             // their outer sides are at about x 9.7 and 54.3, so the triangle's top corners, 9.6
             // and 54.4, meet them almost without a step.
             return Icon({Oval({9, 28, 24, 24}, red), Oval({31, 28, 24, 24}, red),
                          Poly({{9.6f, 36}, {32, 10}, {54.4f, 36}}, red)});
         }},
        {"icon/info",
         [] {
             return WithGlyph(Icon({Oval(kIconDisc, {0.2f, 0.5f, 0.9f, 1})}), "i", kWhite, 36);
         }},
        {"icon/lock",
         []
         {
             // The shackle is a whole ring from y 26 to 60, listed first so that the body, which
             // reaches up to y 36, covers its lower end.
             return Icon({Oval({18, 26, 28, 34}, {0.55f, 0.58f, 0.62f, 1}, 5),
                          Box({10, 6, 44, 30}, 6, {0.95f, 0.7f, 0.2f, 1}),
                          Oval({28, 16, 8, 8}, {0.3f, 0.2f, 0.1f, 1})});
         }},
        {"icon/clock",
         []
         {
             const Color dark{0.2f, 0.2f, 0.25f, 1};
             // The long hand points straight up and the short one to the right, so the clock reads
             // three o'clock.
             return Icon({Oval(kIconDisc, kWhite), Oval(kIconDisc, dark, 4),
                          Stroke({32, 32}, {32, 48}, 3, dark), Stroke({32, 32}, {43, 32}, 3, dark)});
         }},
        {"icon/settings",
         []
         {
             const Color grey{0.6f, 0.63f, 0.68f, 1};
             std::vector<SpriteLayer> layers{Oval({12, 12, 40, 40}, grey)};
             // Each pair yields one stroke through the centre, making two opposite teeth, eight in
             // total. The diagonal offset 18.4 is about 26 divided by the square root of 2, which
             // gives the diagonal teeth the same length as the straight ones; they reach 6 beyond
             // the disc of radius 20.
             for (const auto& [dx, dy] :
                  std::array<std::pair<float, float>, 4>{{{26, 0}, {0, 26}, {18.4f, 18.4f}, {18.4f, -18.4f}}})
                 layers.push_back(Stroke({32 - dx, 32 - dy}, {32 + dx, 32 + dy}, 5, grey));
             layers.push_back(Oval({23, 23, 18, 18}, {0.3f, 0.32f, 0.36f, 1}));
             return Icon(std::move(layers));
         }},
        {"icon/guest",
         []
         {
             const Color blue{0.35f, 0.55f, 0.85f, 1};
             // The head starts at y 34 and the shoulders end at y 32, leaving a gap of 2 between
             // the two shapes of equal colour.
             return Icon({Oval({21, 34, 22, 22}, blue), Box({12, 6, 40, 26}, 12, blue)});
         }},
    };
    return table;
}

// Expects a hue from 0 up to but not including 360. For hue 120, saturation 0.6 and value 0.8, c
// is 0.48, x is 0 and m is 0.32, giving the green (0.32, 0.8, 0.32).
Color FromHsv(float _hueDegrees, float _saturation, float _value)
{
    const float c = _value * _saturation;
    const float h = _hueDegrees / 60.0f;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    const float m = _value - c;
    float r = 0, g = 0, b = 0;
    // The cast drops the fraction and so picks the 60-degree sector; the default branch takes the
    // last one, from 300 degrees up.
    switch (static_cast<int>(h))
    {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return {r + m, g + m, b + m, 1};
}

// First letter or digit of the key's last segment, upper-cased; "?" when it has none.
std::string InitialOf(const std::string& _key)
{
    // Without a slash the whole key is the segment. "icon/sword" gives "S", "icon/_9" gives "9",
    // and "icon/" gives "?".
    const std::size_t slash = _key.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    for (std::size_t i = start; i < _key.size(); ++i)
    {
        // std::isalnum is undefined for negative values, hence the unsigned cast. The 0x80 test
        // keeps bytes of multi-byte UTF-8 characters out, whatever the locale says about them.
        const auto c = static_cast<unsigned char>(_key[i]);
        if (c < 0x80 && std::isalnum(c))
            return std::string(1, static_cast<char>(std::toupper(c)));
    }
    return "?";
}

// Depends on nothing but the key, so a key keeps the same shape, colour and letter from run to
// run.
Entry GenericIcon(const std::string& _key)
{
    enum eGenericShape
    {
        eDisc,
        eRoundedSquare,
        eDiamond,
        eHexagon,
        // Must stay last: its value is the number of shapes and serves as the divisor for the hash
        // below.
        eShapeCount
    };
    const std::uint64_t hash = SpriteKeyHash(_key);
    // Skips the low 8 bits, since the shape comes from the lowest two (hash % 4). Without the
    // shift, hue and shape would be tied together: 360 is a multiple of 4, so each shape could
    // only take every fourth hue.
    const float hue = static_cast<float>((hash >> 8) % 360);
    const Color fill = FromHsv(hue, kGenericSaturation, kGenericValue);
    // Darkens each channel by the same factor, which keeps the hue: a channel at 0.8 becomes 0.48.
    // Alpha stays at 1.
    const Color edge{fill.r * kGenericEdgeShade, fill.g * kGenericEdgeShade, fill.b * kGenericEdgeShade, 1};
    std::vector<SpriteLayer> layers;
    switch (static_cast<eGenericShape>(hash % eShapeCount))
    {
    case eDisc:
        layers = {Oval(kIconDisc, fill), Oval(kIconDisc, edge, 3)};
        break;
    case eRoundedSquare:
        layers = {Box(kIconDisc, 12, fill), Box(kIconDisc, 12, edge, 3)};
        break;
    case eDiamond:
        // Polygons get their rim from a larger shape in the edge colour beneath a smaller one in
        // the fill colour. The corners are 5 apart (62 against 57), so the visible rim is about
        // 3.5 wide along the slanted sides.
        layers = {Poly({{32, 2}, {62, 32}, {32, 62}, {2, 32}}, edge),
                  Poly({{32, 7}, {57, 32}, {32, 57}, {7, 32}}, fill)};
        break;
    // Takes eHexagon, the one remaining remainder, so `layers` is filled on each path.
    default:
        layers = {Poly({{17, 6}, {47, 6}, {62, 32}, {47, 58}, {17, 58}, {2, 32}}, edge),
                  Poly({{19.5f, 10}, {44.5f, 10}, {57, 32}, {44.5f, 54}, {19.5f, 54}, {7, 32}}, fill)};
        break;
    }
    return WithGlyph(Icon(std::move(layers)), InitialOf(_key), kWhite, kGenericGlyphSize);
}

// Builds an entry on the first request and returns the cached one afterwards. Entries are not
// evicted, so each distinct key, known or not, takes up memory until the program ends.
const Entry& Lookup(const std::string& _key)
{
    static std::unordered_map<std::string, Entry> cache; // node-based: references stay valid
    if (auto it = cache.find(_key); it != cache.end())
        return it->second;
    Entry entry;
    if (_key.empty())
        entry.named = true; // no sprite: size 0, no art
    else if (auto named = NamedSprites().find(_key); named != NamedSprites().end())
    {
        entry = named->second();
        entry.named = true;
    }
    else
        entry = GenericIcon(_key);
    // The builders and GenericIcon leave the key unset, so it is filled in here for each kind of
    // entry.
    entry.info.key = _key;
    return cache.emplace(_key, std::move(entry)).first->second;
}

// Empty until SetSpriteArtFolder is called, and an empty folder switches SVG lookup off.
std::filesystem::path& ArtFolder()
{
    static std::filesystem::path folder;
    return folder;
}

// Per key: the SVG text, or none (looked for, not found); keys not in it were never looked for.
std::unordered_map<std::string, std::optional<std::string>>& VectorArtCache()
{
    static std::unordered_map<std::string, std::optional<std::string>>
        cache; // node-based: pointers stay valid
    return cache;
}

// Admits ASCII letters, digits, '-' and '_'. Dots and separators are refused, so a key such as
// "icon/../x" or "icon/a/b" yields no path.
bool IsIconFileName(std::string_view _name)
{
    if (_name.empty())
        return false;
    for (const char c : _name)
    {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || !(std::isalnum(u) || c == '-' || c == '_'))
            return false;
    }
    return true;
}

// ReadVectorArt runs once per key for a given folder, so a missing file is logged once and not on
// each draw.
void WarnNoVectorArt(const std::string& _key, std::string_view _why)
{
    Debug::LogWarning(fmt::format("No SVG for sprite \"{0}\" ({1}): drawn as its placeholder", _key, _why));
}

std::optional<std::string> ReadVectorArt(const std::string& _key)
{
    const std::filesystem::path file = SpriteVectorFile(_key);
    if (file.empty())
    {
        WarnNoVectorArt(_key, "not a file name");
        return std::nullopt;
    }
    std::error_code error;
    // The overload with an error code reports a missing file through `error` instead of throwing,
    // which lets it end as a warning.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
    {
        WarnNoVectorArt(_key, fmt::format("{0}: {1}", file.string(), error.message()));
        return std::nullopt;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
    // exactly 1048576 bytes still passes.
    if (size > kMaxVectorArtBytes)
    {
        WarnNoVectorArt(_key, fmt::format("{0}: larger than {1} bytes", file.string(), kMaxVectorArtBytes));
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    // Binary mode keeps the byte count equal to file_size. With newline translation on Windows the
    // read could come up short and be taken for a failure.
    std::ifstream in(file, std::ios::binary);
    // Fails when the file did not open or now holds fewer bytes than measured. An empty file
    // succeeds and gives an empty text, which is distinct from no text.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
    {
        WarnNoVectorArt(_key, fmt::format("{0}: cannot be read", file.string()));
        return std::nullopt;
    }
    return text;
}

} // namespace

void SetSpriteArtFolder(const std::filesystem::path& _folder)
{
    // Setting the same folder again keeps the cached texts, and with them the pointers already
    // handed out.
    if (_folder == ArtFolder())
        return;
    ArtFolder() = _folder;
    // Drops remembered misses too, so each key is looked for afresh in the new folder. Pointers
    // obtained earlier from GetSpriteVectorArt become invalid here.
    VectorArtCache().clear();
}

const std::filesystem::path& SpriteArtFolder()
{
    return ArtFolder();
}

// Composes the path without checking that the file exists: with the folder "art", "icon/coin"
// becomes art/icons/coin.svg. An empty path means that the key cannot have a file.
std::filesystem::path SpriteVectorFile(const std::string& _key)
{
    if (ArtFolder().empty() || !_key.starts_with(kIconPrefix))
        return {};
    const std::string_view name = std::string_view(_key).substr(kIconPrefix.size());
    if (!IsIconFileName(name))
        return {};
    return ArtFolder() / kIconFolder / (std::string(name) + std::string(kVectorExtension));
}

const std::string* GetSpriteVectorArt(const std::string& _key)
{
    // Returning before the cache is touched means that other keys, and calls made while no folder
    // is set, leave no entry and log no warning.
    if (ArtFolder().empty() || !_key.starts_with(kIconPrefix))
        return nullptr;
    // Inserts an empty optional for a new key. If reading then fails, that empty value stays as
    // the record of the miss and the disk is not tried again.
    auto [it, added] = VectorArtCache().try_emplace(_key);
    if (added)
        it->second = ReadVectorArt(_key);
    // Points into the cache, which keeps ownership; valid until the art folder changes.
    return it->second ? &*it->second : nullptr;
}

// 64-bit FNV-1a: xor the byte in, then multiply, with overflow wrapping modulo 2^64. Changing it
// would change the look of the placeholders.
std::uint64_t SpriteKeyHash(const std::string& _key)
{
    constexpr std::uint64_t kOffset = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = kOffset;
    for (char c : _key)
    {
        // The unsigned cast gives bytes from 0x80 up the same hash whether char is signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
    return hash;
}

// Does not fail for an unknown key: the result then describes a 64 by 64 placeholder. The
// reference points into the sprite cache.
const SpriteInfo& GetSprite(const std::string& _key)
{
    return Lookup(_key).info;
}

const SpriteArt& GetSpriteArt(const std::string& _key)
{
    return Lookup(_key).art;
}

// Also builds and caches the entry when the key is new, so asking is not free of side effects.
bool IsNamedSprite(const std::string& _key)
{
    return Lookup(_key).named;
}

} // namespace Engine::UI
