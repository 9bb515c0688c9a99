/*
 * Turns sprite art and SVG text into RGBA images, and works out how large a draw command shows its
 * picture. RasterizeSprite paints the art's layers in order onto a Canvas, then the glyph, and
 * reads the result out once. Covers picks the geometric test for a layer's shape, and the share of
 * sample points it accepts in a pixel scales the layer's alpha there. Paint keeps colour
 * premultiplied while layers stack up; Canvas::Image turns it back to straight alpha.
 */
#include "engine_sdl/SpriteRasterizer.h"

#include "SurfaceImage.h"

#include "engine_sdl/TtfFontLibrary.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace Engine
{
namespace
{

using UI::eSpriteShape;
using UI::SpriteLayer;

// A shape covering 8 of a pixel's 4 * 4 = 16 samples gets 8/16 = 0.5 of its alpha there, which
// smooths edges. The cost of a layer grows with the square of this number.
constexpr int kSamplesPerAxis = 4;
constexpr float kSampleWeight = 1.0f / static_cast<float>(kSamplesPerAxis * kSamplesPerAxis);

// For a 10 by 10 rect with radius 2, a point 4.5 from the centre on both axes has dx = dy = 4.5 -
// 3 = 1.5; 1.5 * 1.5 * 2 = 4.5 exceeds 2 * 2, so it lies outside the rounded corner.
bool InRoundedRect(Vector2 _p, const UI::Rect& _r, float _radius)
{
    const float halfW = _r.width * 0.5f;
    const float halfH = _r.height * 0.5f;
    const float fromCentreX = std::fabs(_p.x - (_r.x + halfW));
    const float fromCentreY = std::fabs(_p.y - (_r.y + halfH));
    // Must stay ahead of the clamp: a rect inset too far has negative halves and fails here, while
    // std::clamp needs an upper bound not below 0.
    if (fromCentreX > halfW || fromCentreY > halfH)
        return false;
    const float radius = std::clamp(_radius, 0.0f, std::min(halfW, halfH));
    const float dx = std::max(fromCentreX - (halfW - radius), 0.0f);
    const float dy = std::max(fromCentreY - (halfH - radius), 0.0f);
    return dx * dx + dy * dy <= radius * radius;
}

bool InEllipse(Vector2 _p, const UI::Rect& _r)
{
    // A thick outline can inset the rect to nothing; it then holds no point, and the divisions
    // below never see a zero size.
    if (_r.width <= 0 || _r.height <= 0)
        return false;
    const float nx = (_p.x - (_r.x + _r.width * 0.5f)) / (_r.width * 0.5f);
    const float ny = (_p.y - (_r.y + _r.height * 0.5f)) / (_r.height * 0.5f);
    return nx * nx + ny * ny <= 1.0f;
}

UI::Rect Inset(const UI::Rect& _r, float _by)
{
    return {_r.x + _by, _r.y + _by, _r.width - 2 * _by, _r.height - 2 * _by};
}

// Even-odd rule, so concave outlines (stars) work.
bool InPolygon(Vector2 _p, const std::vector<Vector2>& _points)
{
    bool inside = false;
    for (std::size_t i = 0, j = _points.size() - 1; i < _points.size(); j = i++)
    {
        const Vector2 a = _points[i];
        const Vector2 b = _points[j];
        // Flips for each edge crossed by a ray going right from the point. Using the same strict
        // test on both ends skips horizontal edges, so the divisor is never zero, and counts a
        // vertex at the ray's height consistently for the two edges that share it.
        if ((a.y > _p.y) != (b.y > _p.y) && _p.x < (b.x - a.x) * (_p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Measures the distance to the nearest point of the segment. Clamping t gives round caps reaching
// `_halfWidth` past both ends; when the ends coincide, t is 0 and the shape is a disc.
bool InSegment(Vector2 _p, Vector2 _a, Vector2 _b, float _halfWidth)
{
    const Vector2 ab = _b - _a;
    const Vector2 ap = _p - _a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const float t =
        lengthSquared > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).magnitude() <= _halfWidth;
}

// An outline above 0 keeps only a band inside the edge by refusing points of the inset copy;
// polygons and segments ignore it. A point list of the wrong length inks nothing.
bool Covers(const SpriteLayer& _layer, Vector2 _p)
{
    switch (_layer.shape)
    {
    case eSpriteShape::RoundedRect:
        if (!InRoundedRect(_p, _layer.bounds, _layer.radius))
            return false;
        // The hole's radius shrinks with its rect, so the band stays even around corners: radius 6
        // with outline 2 cuts a hole of radius 4.
        return _layer.outline <= 0 || !InRoundedRect(_p, Inset(_layer.bounds, _layer.outline),
                                                     std::max(_layer.radius - _layer.outline, 0.0f));
    case eSpriteShape::Ellipse:
        if (!InEllipse(_p, _layer.bounds))
            return false;
        return _layer.outline <= 0 || !InEllipse(_p, Inset(_layer.bounds, _layer.outline));
    case eSpriteShape::Polygon:
        return _layer.points.size() >= 3 && InPolygon(_p, _layer.points);
    case eSpriteShape::Segment:
        return _layer.points.size() == 2 && InSegment(_p, _layer.points[0], _layer.points[1], _layer.radius);
    }
    return false;
}

// Premultiplied colour accumulated over the layers.
struct Paint
{
    float r = 0, g = 0, b = 0, a = 0;

    // Takes a straight colour. White at alpha 0.5 on an empty pixel gives r = a = 0.5; the same
    // again gives 0.5 + 0.25 = 0.75 for both, so r / a is still 1.
    void Over(float _r, float _g, float _b, float _alpha)
    {
        const float keep = 1.0f - _alpha;
        r = _r * _alpha + r * keep;
        g = _g * _alpha + g * keep;
        b = _b * _alpha + b * keep;
        a = _alpha + a * keep;
    }
};

// Holds one Paint per pixel, row 0 at the top, all transparent at first. Sizes must not be
// negative, as the cast to size_t would ask for a huge buffer.
class Canvas
{
public:
    Canvas(int _width, int _height)
        : m_Width(_width), m_Height(_height),
          m_Paint(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height))
    {
    }

    // Samples sit at the centres of a pixel's 4 by 4 cells: on a canvas 32 high, row 0 is tested
    // at y = 31.125, 31.375, 31.625 and 31.875.
    void Layer(const SpriteLayer& _layer)
    {
        for (int row = 0; row < m_Height; ++row)
            for (int x = 0; x < m_Width; ++x)
            {
                int hits = 0;
                for (int sy = 0; sy < kSamplesPerAxis; ++sy)
                    for (int sx = 0; sx < kSamplesPerAxis; ++sx)
                    {
                        // Rows run top-down; the art has y up.
                        const Vector2 p{static_cast<float>(x) +
                                            (static_cast<float>(sx) + 0.5f) / kSamplesPerAxis,
                                        static_cast<float>(m_Height - 1 - row) +
                                            (static_cast<float>(sy) + 0.5f) / kSamplesPerAxis};
                        hits += Covers(_layer, p) ? 1 : 0;
                    }
                if (hits > 0)
                    At(x, row).Over(_layer.color.r, _layer.color.g, _layer.color.b,
                                    _layer.color.a * static_cast<float>(hits) * kSampleWeight);
            }
    }

    // Centres the inked part of `_glyph` on the canvas.
    void Glyph(const RgbaImage& _glyph)
    {
        // The bounds start inverted, so the first inked pixel sets all four, and `right` stays -1
        // when there is no ink.
        int left = _glyph.width, right = -1, top = _glyph.height, bottom = -1;
        for (int y = 0; y < _glyph.height; ++y)
            for (int x = 0; x < _glyph.width; ++x)
                if (_glyph.At(x, y).a > 0)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right < 0)
            return;
        // With a canvas 32 wide and ink in columns 3 to 12, the offset is (32 - 10) / 2 - 3 = 8
        // and the ink lands in columns 11 to 20.
        const int offsetX = (m_Width - (right - left + 1)) / 2 - left;
        const int offsetY = (m_Height - (bottom - top + 1)) / 2 - top;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
            {
                const int cx = x + offsetX;
                const int cy = y + offsetY;
                const Rgba8 c = _glyph.At(x, y);
                // Ink larger than the canvas is cropped here instead of being written outside the
                // buffer.
                if (c.a == 0 || cx < 0 || cy < 0 || cx >= m_Width || cy >= m_Height)
                    continue;
                At(cx, cy).Over(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
            }
    }

    RgbaImage Image() const
    {
        RgbaImage image(m_Width, m_Height);
        for (int y = 0; y < m_Height; ++y)
            for (int x = 0; x < m_Width; ++x)
            {
                const Paint& p = m_Paint[Index(x, y)];
                // Must come before the division by alpha that undoes the premultiplying.
                if (p.a <= 0)
                    continue; // transparent black
                image.Set(x, y, Rgba8::From({p.r / p.a, p.g / p.a, p.b / p.a, p.a}));
            }
        return image;
    }

private:
    std::size_t Index(int _x, int _y) const
    {
        return static_cast<std::size_t>(_y) * static_cast<std::size_t>(m_Width) +
               static_cast<std::size_t>(_x);
    }
    Paint& At(int _x, int _y) { return m_Paint[Index(_x, _y)]; }

    int m_Width;
    int m_Height;
    std::vector<Paint> m_Paint;
};

} // namespace

// Gives an empty image for a sprite without a size. With no font library the picture is the layers
// alone.
RgbaImage RasterizeSprite(const std::string& _key, TtfFontLibrary* _glyphs)
{
    const UI::SpriteInfo& info = UI::GetSprite(_key);
    const UI::SpriteArt& art = UI::GetSpriteArt(_key);
    if (info.width <= 0 || info.height <= 0)
        return {};
    Canvas canvas(info.width, info.height);
    for (const SpriteLayer& layer : art.layers)
        canvas.Layer(layer);
    if (!art.glyph.empty() && _glyphs != nullptr)
        canvas.Glyph(_glyphs->RenderText(TtfFontLibrary::kBoldFont, art.glyphSize, art.glyph,
                                         Rgba8::From(art.glyphColor)));
    return canvas.Image();
}

RgbaImage RasterizeSvg(std::string_view _svg, int _width, int _height)
{
    if (_svg.empty() || _width <= 0 || _height <= 0 || _svg.size() > static_cast<std::size_t>(INT_MAX))
        return {};
    // The stream reads `_svg` in place, so it has to be closed before the caller's text can go
    // away. SDL takes the length as an int, hence the INT_MAX limit above.
    SDL_RWops* source = SDL_RWFromConstMem(_svg.data(), static_cast<int>(_svg.size()));
    if (source == nullptr)
        return {};
    // The reader is only asked about text that starts like SVG (it keeps a little memory of a refused file).
    SDL_Surface* surface = IMG_isSVG(source) != 0 ? IMG_LoadSizedSVG_RW(source, _width, _height) : nullptr;
    // The loader leaves the stream open, so this one close serves both the loaded and the refused
    // case.
    SDL_RWclose(source);
    RgbaImage image = ImageFromSurface(surface);
    if (surface != nullptr)
        SDL_FreeSurface(surface);
    return image;
}

// The first usable triangle decides, by solving for the screen length of the whole 0 to 1 range of
// u and of v. If an edge 200 long spans u 0 to 0.5 and one 100 high spans v 0 to 1, the
// determinant is 0.5 and the result is 400 by 100. Using vector lengths makes it independent of
// rotation.
DrawnSize DrawnSpriteSize(const UI::DrawCommand& _command)
{
    // Smallest uv-area determinant still taken for a triangle (a tenth of a texel of a 1024 px picture).
    constexpr float kMinUvDeterminant = 1e-7f;
    const std::vector<UI::DrawVertex>& v = _command.vertices;
    const std::vector<int>& indices = _command.indices;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const auto at = [&](std::size_t _n) { return static_cast<std::size_t>(indices[i + _n]); };
        // A negative index turns huge in the cast, so this test catches both ends of the range.
        if (at(0) >= v.size() || at(1) >= v.size() || at(2) >= v.size())
            continue;
        const Vector2 p1 = v[at(1)].position - v[at(0)].position;
        const Vector2 p2 = v[at(2)].position - v[at(0)].position;
        const Vector2 t1 = v[at(1)].uv - v[at(0)].uv;
        const Vector2 t2 = v[at(2)].uv - v[at(0)].uv;
        const float determinant = t1.x * t2.y - t2.x * t1.y;
        if (std::fabs(determinant) < kMinUvDeterminant)
            continue;
        // The screen vectors of one step along u and along v: [p1 p2] times the inverse of [t1 t2].
        const Vector2 alongU = (p1 * t2.y - p2 * t1.y) * (1.0f / determinant);
        const Vector2 alongV = (p2 * t1.x - p1 * t2.x) * (1.0f / determinant);
        const auto side = [](float _length) {
            return static_cast<int>(
                std::clamp(std::lround(_length), 1L, static_cast<long>(kMaxDrawnSpriteSide)));
        };
        return {side(alongU.magnitude()), side(alongV.magnitude())};
    }
    return {};
}

} // namespace Engine
