/*
 * Builds the mesh of a sprite image as one quad, as a grid of up to nine cells, or as a partly
 * filled shape. OnPopulateMesh takes the drawing rect, shrunk to the sprite's aspect where that
 * applies, and hands it to the method for the image type. Positions and texture coordinates are
 * cut together, so a partial fill shows part of the sprite and not a squeezed whole.
 */
#include "engine/ui/Image.h"

#include "UiMath.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Engine::UI
{
namespace
{

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Radial fills work in the rect's normalised square [-1, 1]², so a quarter fill is always one quadrant.
Vector2 SquareBoundary(float _degrees)
{
    const Vector2 d{std::cos(_degrees * kDegToRad), std::sin(_degrees * kDegToRad)};
    // Stretches the unit direction until its larger component is 1, which puts it on the square's
    // edge: 45 degrees gives (1, 1), and 30 degrees about (1, 0.58). Sine and cosine are never
    // both 0, so the division holds.
    const float s = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
    return d * s;
}

} // namespace

void Image::SetSprite(std::string _key)
{
    Set(m_Sprite, std::move(_key));
}
void Image::SetOverrideSprite(std::string _key)
{
    Set(m_OverrideSprite, std::move(_key));
}
void Image::SetType(eImageType _type)
{
    Set(m_Type, _type);
}
void Image::SetPreserveAspect(bool _preserve)
{
    Set(m_PreserveAspect, _preserve);
}
void Image::SetFillCenter(bool _fill)
{
    Set(m_FillCenter, _fill);
}
void Image::SetFillMethod(eFillMethod _method)
{
    Set(m_FillMethod, _method);
}
void Image::SetFillAmount(float _amount)
{
    // Keeps partial quads inside the rect and the radial sweep within 360 degrees.
    Set(m_FillAmount, Detail::Clamp01(_amount));
}
void Image::SetFillOrigin(int _origin)
{
    Set(m_FillOrigin, _origin);
}
void Image::SetFillClockwise(bool _clockwise)
{
    Set(m_FillClockwise, _clockwise);
}
void Image::SetPixelsPerUnitMultiplier(float _multiplier)
{
    // The multiplier divides the border sizes, so zero and negative values become 1.
    Set(m_PixelsPerUnitMultiplier, _multiplier > 0.0f ? _multiplier : 1.0f);
}

float Image::preferredWidth() const
{
    if (activeSprite().empty())
        return 0;
    const SpriteInfo& info = GetSprite(activeSprite());
    // A sliced image can shrink to its borders, since its middle stretches: borders of 10 and 14
    // with a multiplier of 2 ask for 12.
    return m_Type == eImageType::Sliced ? (info.borderLeft + info.borderRight) / m_PixelsPerUnitMultiplier
                                        : static_cast<float>(info.width);
}

float Image::preferredHeight() const
{
    if (activeSprite().empty())
        return 0;
    const SpriteInfo& info = GetSprite(activeSprite());
    return m_Type == eImageType::Sliced ? (info.borderBottom + info.borderTop) / m_PixelsPerUnitMultiplier
                                        : static_cast<float>(info.height);
}

void Image::SetNativeSize()
{
    if (activeSprite().empty())
        return;
    const SpriteInfo& info = GetSprite(activeSprite());
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(eAxis::Horizontal, static_cast<float>(info.width));
    rt.SetSizeWithCurrentAnchors(eAxis::Vertical, static_cast<float>(info.height));
    SetAllDirty();
}

Rect Image::DrawingRect() const
{
    const RectTransform& rt = rectTransform();
    Rect r = rt.rect();
    if (!m_PreserveAspect || activeSprite().empty() || m_Type == eImageType::Sliced)
        return r;
    const SpriteInfo& info = GetSprite(activeSprite());
    // Rules out a division by zero in the ratios below.
    if (info.width <= 0 || info.height <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    // Fit the sprite's aspect inside the rect; the spare length is shared out around the pivot.
    const float spriteRatio = static_cast<float>(info.width) / static_cast<float>(info.height);
    // A square sprite in a 200 by 100 rect gets a width of 100. The spare 100 moves x by 50 at
    // pivot 0.5, and by nothing at pivot 0, where the image keeps to the left edge.
    if (r.width / r.height > spriteRatio)
    {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * rt.pivot().x;
    }
    else
    {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * rt.pivot().y;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& _helper)
{
    const Rect r = DrawingRect();
    switch (m_Type)
    {
    case eImageType::Simple:
        _helper.AddRect(r, Rect{0, 0, 1, 1}, color());
        break;
    case eImageType::Sliced:
        PopulateSliced(_helper, r);
        break;
    case eImageType::Filled:
        PopulateFilled(_helper, r);
        break;
    }
}

void Image::PopulateSliced(VertexHelper& _helper, Rect _r) const
{
    const SpriteInfo* info = activeSprite().empty() ? nullptr : &GetSprite(activeSprite());
    // Without borders there is nothing to slice, and without a size the texture coordinates below
    // would divide by zero; both cases draw one plain quad.
    if (info == nullptr || info->width <= 0 || info->height <= 0 ||
        info->borderLeft + info->borderRight + info->borderBottom + info->borderTop <= 0)
    {
        _helper.AddRect(_r, Rect{0, 0, 1, 1}, color());
        return;
    }
    // Borders shrink in proportion when the rect is smaller than both of them together.
    auto fit = [](float _size, float& _low, float& _high)
    {
        // The sum is taken before either border changes, so both shrink by the same factor: 20 and
        // 40 in a width of 30 become 10 and 20.
        const float both = _low + _high;
        if (both > 0 && _size < both)
        {
            _low *= _size / both;
            _high *= _size / both;
        }
    };
    const float perUnit = m_PixelsPerUnitMultiplier;
    float left = info->borderLeft / perUnit, right = info->borderRight / perUnit,
          bottom = info->borderBottom / perUnit, top = info->borderTop / perUnit;
    fit(_r.width, left, right);
    fit(_r.height, bottom, top);
    const float w = static_cast<float>(info->width), h = static_cast<float>(info->height);
    const float xs[4] = {_r.x, _r.x + left, _r.xMax() - right, _r.xMax()};
    const float ys[4] = {_r.y, _r.y + bottom, _r.yMax() - top, _r.yMax()};
    // Texture cuts use the sprite's full borders, not the fitted ones: a 16 pixel border of a 64
    // pixel sprite ends at 0.25 however small it is drawn.
    const float us[4] = {0, info->borderLeft / w, 1 - info->borderRight / w, 1};
    const float vs[4] = {0, info->borderBottom / h, 1 - info->borderTop / h, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
        {
            if (i == 1 && j == 1 && !m_FillCenter)
                continue;
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Happens when the borders use up the whole rect, leaving the middle row or column
            // empty.
            if (cell.width <= 0 || cell.height <= 0)
                continue;
            _helper.AddRect(cell, Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color());
        }
}

void Image::PopulateFilled(VertexHelper& _helper, Rect _r) const
{
    if (m_FillAmount <= 0)
        return;
    const float f = m_FillAmount;
    switch (m_FillMethod)
    {
    case eFillMethod::Horizontal:
    {
        const bool fromRight = m_FillOrigin == static_cast<int>(eOriginHorizontal::Right);
        const float w = _r.width * f;
        // Filling 0.25 of a 200 wide rect from the right covers its last 50 units and the texture
        // from 0.75 to 1.
        _helper.AddRect(Rect{fromRight ? _r.xMax() - w : _r.x, _r.y, w, _r.height},
                        Rect{fromRight ? 1 - f : 0, 0, f, 1}, color());
        break;
    }
    case eFillMethod::Vertical:
    {
        const bool fromTop = m_FillOrigin == static_cast<int>(eOriginVertical::Top);
        const float h = _r.height * f;
        _helper.AddRect(Rect{_r.x, fromTop ? _r.yMax() - h : _r.y, _r.width, h},
                        Rect{0, fromTop ? 1 - f : 0, 1, f}, color());
        break;
    }
    case eFillMethod::Radial360:
        PopulateRadial(_helper, _r);
        break;
    }
}

void Image::PopulateRadial(VertexHelper& _helper, Rect _r) const
{
    constexpr float kOriginAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
    constexpr float kCornerAngles[4] = {45.0f, 135.0f, 225.0f, 315.0f};
    // Angles run anticlockwise from the right. An origin outside 0 to 3 takes the nearest valid
    // one.
    const float start = kOriginAngles[std::clamp(m_FillOrigin, 0, 3)];
    const float direction = m_FillClockwise ? -1.0f : 1.0f;
    const float sweep = m_FillAmount * 360.0f;

    // Outline of the filled sector, in sweep order.
    std::vector<std::pair<float, Vector2>> corners;
    for (const float angle : kCornerAngles)
    {
        // Degrees swept from the start until this corner is reached. Adding 720 keeps the fmod
        // argument positive: from the bottom, clockwise, the corner at 225 gives -315 + 720 = 405,
        // and so 45.
        const float offset = std::fmod((angle - start) * direction + 720.0f, 360.0f);
        // A corner exactly at the end of the sweep is left to the end point, which would otherwise
        // double it.
        if (offset > 0 && offset < sweep)
            corners.emplace_back(offset, SquareBoundary(angle));
    }
    // The corner table is in fixed order, while the outline must follow the sweep from its own
    // start and direction.
    std::sort(corners.begin(), corners.end(),
              [](const auto& _a, const auto& _b) { return _a.first < _b.first; });
    std::vector<Vector2> outline{SquareBoundary(start)};
    for (const auto& corner : corners)
        outline.push_back(corner.second);
    // Half a fill passes two corners, which makes four outline points and three triangles; a full
    // one passes all four and ends where it began.
    outline.push_back(SquareBoundary(start + direction * sweep));

    auto add = [&](Vector2 _square)
    {
        const Vector2 uv{(_square.x + 1) * 0.5f, (_square.y + 1) * 0.5f};
        return _helper.AddVert({_r.x + uv.x * _r.width, _r.y + uv.y * _r.height}, color(), uv);
    };
    // All triangles fan out from this one vertex, each spanning two neighbouring outline points.
    const int centre = add({0, 0});
    int previous = add(outline.front());
    for (std::size_t i = 1; i < outline.size(); ++i)
    {
        const int next = add(outline[i]);
        _helper.AddTriangle(centre, previous, next);
        previous = next;
    }
}

} // namespace Engine::UI
