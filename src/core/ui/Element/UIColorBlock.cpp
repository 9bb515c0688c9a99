/*
 * Supplies the default tints and a comparison that tolerates rounding in colours but not in the
 * multiplier or fade.
 */
#include "core/ui/Element/UIColorBlock.h"

namespace QF::UI::Core::Components::Element
{
namespace
{

// Compared with a squared distance, so no square root is needed; it equals a distance of about
// 0.00001. One channel differing by 1/255 gives about 0.000015 squared, far above the limit, so a
// single 8-bit colour step counts as different.
constexpr float kSquaredColorTolerance = 9.9999994e-11f;
constexpr float kHighlighted = 245.0f / 255.0f;
constexpr float kPressed = 200.0f / 255.0f;
constexpr float kDisabledAlpha = 128.0f / 255.0f;

bool NearlyEqual(const Engine::UI::Color& _a, const Engine::UI::Color& _b)
{
    const float r = _a.r - _b.r;
    const float g = _a.g - _b.g;
    const float b = _a.b - _b.b;
    const float a = _a.a - _b.a;
    return r * r + g * g + b * b + a * a < kSquaredColorTolerance;
}

} // namespace

// The values follow the order in which the struct declares its fields, so reordering those fields
// would silently swap tints.
const UIColorBlock UIColorBlock::defaultColorBlock{
    {1, 1, 1, 1},
    {kHighlighted, kHighlighted, kHighlighted, 1},
    {kPressed, kPressed, kPressed, 1},
    {kHighlighted, kHighlighted, kHighlighted, 1},
    {kPressed, kPressed, kPressed, kDisabledAlpha},
    1.0f,
    0.1f,
};

bool UIColorBlock::operator==(const UIColorBlock& _other) const
{
    return NearlyEqual(m_NormalColor, _other.m_NormalColor) &&
           NearlyEqual(m_HighlightedColor, _other.m_HighlightedColor) &&
           NearlyEqual(m_PressedColor, _other.m_PressedColor) &&
           NearlyEqual(m_SelectedColor, _other.m_SelectedColor) &&
           NearlyEqual(m_DisabledColor, _other.m_DisabledColor) &&
           m_ColorMultiplier == _other.m_ColorMultiplier && m_FadeDuration == _other.m_FadeDuration;
}

} // namespace QF::UI::Core::Components::Element
