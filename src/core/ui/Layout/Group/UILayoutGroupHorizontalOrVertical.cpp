/*
 * Measures and places children in a single row or column, with the same code for both directions.
 * CalcAlongAxis adds up or takes the largest of the child sizes and stores the totals, and
 * SetChildrenAlongAxis later divides the group's real size by those totals. Both read each child
 * through GetChildSizes with the same settings, which keeps the totals and the shares in step.
 * SpreadAlongAxis is a separate way of placing that uses neither the totals nor the child sizes.
 */
#include "core/ui/Layout/Group/UILayoutGroupHorizontalOrVertical.h"

#include "core/ui/Layout/LayoutAxis.h"

#include <engine/GameObject.h>
#include <engine/ui/LayoutUtility.h>
#include <engine/ui/RectTransform.h>

#include <algorithm>

namespace QF::Core::UI::Components::Layout::Group
{
namespace
{

// Below the lower bound gives the lower bound, else above the upper bound gives the upper bound (so a lower
// bound above the upper one wins for small values).
float ClampLowerFirst(float _value, float _lower, float _upper)
{
    // The bounds cross when a child's minimum exceeds its preferred size: room 50, minimum 80 and
    // preferred 60 give 80.
    if (_value < _lower)
        return _lower;
    return _value > _upper ? _upper : _value;
}

} // namespace

using Engine::UI::RectTransform;

void UILayoutGroupHorizontalOrVertical::CalcAlongAxis(int _axis, bool _isVertical)
{
    const float padding = PaddingOnAxis(_axis);
    const bool controlSize = _axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = _axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool childForceExpand = _axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;

    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    // True when the axis is not the one the children follow: axis 1 for a row, axis 0 for a
    // column.
    const bool across = _isVertical != (_axis == 1);
    const std::vector<RectTransform*> children = LiveRectChildren();
    for (const RectTransform* child : children)
    {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, _axis, controlSize, childForceExpand, min, preferred, flexible);
        if (useScale)
        {
            const float scale = ScaleOnAxis(*child, _axis);
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (across)
        {
            // Across the line the largest child decides, so padding is added to each candidate
            // before comparing.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            // Every child adds a gap here, and the one too many is taken off after the loop.
            // Padding 10, minimums 50 and 30 and spacing 5 give 10 + 55 + 35 - 5 = 95.
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // Without children no gap was added, so subtracting one would make the totals too small.
    if (!across && !children.empty())
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Placement divides by the preferred total minus the minimum total, so the preferred one must
    // not be the smaller.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, _axis);
}

void UILayoutGroupHorizontalOrVertical::SetChildrenAlongAxis(int _axis, bool _isVertical)
{
    const float size = OwnSize(_axis);
    const bool controlSize = _axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = _axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool childForceExpand = _axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(_axis);
    const bool across = _isVertical != (_axis == 1);

    std::vector<RectTransform*> children = LiveRectChildren();
    // Turns round only this local copy; the collected list stays in sibling order.
    if (m_ReverseArrangement)
        std::reverse(children.begin(), children.end());

    if (across)
    {
        const float inner = size - PaddingOnAxis(_axis);
        for (RectTransform* child : children)
        {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, _axis, controlSize, childForceExpand, min, preferred, flexible);
            const float scale = useScale ? ScaleOnAxis(*child, _axis) : 1.0f;
            // A child that is not flexible stops at its preferred size, while a flexible one may
            // fill the inner room. With room 180, minimum 50 and preferred 100, the slot is 100 or
            // 180.
            const float required = ClampLowerFirst(inner, min, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(_axis, required * scale);
            if (controlSize)
                SetChildAlongAxisWithScale(child, _axis, start, required, scale);
            else
                SetChildAlongAxisWithScale(
                    child, _axis, start + (required - Along(child->sizeDelta(), _axis)) * alignment, scale);
        }
        return;
    }

    float pos = PaddingStart(_axis);
    const float totalMin = GetTotalMinSize(_axis);
    const float totalPreferred = GetTotalPreferredSize(_axis);
    const float totalFlexible = GetTotalFlexibleSize(_axis);
    const float surplus = size - totalPreferred;
    float multiplier = 0;
    if (surplus > 0)
    {
        if (totalFlexible == 0)
            pos = GetStartOffset(_axis, totalPreferred - PaddingOnAxis(_axis));
        else if (totalFlexible > 0)
            multiplier = surplus / totalFlexible;
    }
    // Tells how far the children grow from minimum to preferred. Size 150 between totals 100 and
    // 200 gives 0.5, so a child of 40 to 80 gets 60. Equal totals would divide by zero, and below
    // the minimum total the children keep their minimum and run over the edge.
    const float lerp = totalMin == totalPreferred
                           ? 0.0f
                           : std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    for (RectTransform* child : children)
    {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, _axis, controlSize, childForceExpand, min, preferred, flexible);
        const float scale = useScale ? ScaleOnAxis(*child, _axis) : 1.0f;
        const float childSize = min + (preferred - min) * lerp + flexible * multiplier;
        if (controlSize)
            SetChildAlongAxisWithScale(child, _axis, pos, childSize, scale);
        else
            SetChildAlongAxisWithScale(
                child, _axis, pos + (childSize - Along(child->sizeDelta(), _axis)) * alignment, scale);
        // The scaled size moves the position on, matching the scaled totals, while the child
        // itself was given the unscaled size.
        pos += childSize * scale + m_Spacing;
    }
}

void UILayoutGroupHorizontalOrVertical::GetChildSizes(const RectTransform& _child, int _axis,
                                                      bool _controlSize, bool _childForceExpand, float& _min,
                                                      float& _preferred, float& _flexible) const
{
    if (_controlSize)
    {
        const auto axis = static_cast<Engine::UI::eAxis>(_axis);
        _min = Engine::UI::LayoutUtility::GetMinSize(_child, axis);
        _preferred = Engine::UI::LayoutUtility::GetPreferredSize(_child, axis);
        _flexible = Engine::UI::LayoutUtility::GetFlexibleSize(_child, axis);
    }
    else
    {
        // When the group does not control the size, the current one serves as both minimum and
        // preferred, so the child's slot can never shrink below it.
        _min = Along(_child.sizeDelta(), _axis);
        _preferred = _min;
        _flexible = 0;
    }
    if (_childForceExpand)
        _flexible = std::max(_flexible, 1.0f);
}

// Writes only the anchored position on this axis; anchors, sizes and the driven record are left as
// they are.
void UILayoutGroupHorizontalOrVertical::SpreadAlongAxis(int _axis)
{
    const std::vector<RectTransform*> children = LiveRectChildren();
    const auto n = static_cast<int>(children.size());
    // One child has no gap to divide: it stays at the padding start.
    const float step =
        n > 1 ? (OwnSize(_axis) - PaddingOnAxis(_axis)) / static_cast<float>(n - 1) + m_Spacing : 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const int slot = m_ReverseArrangement ? n - 1 - i : i;
        const float offset = step * static_cast<float>(slot) + PaddingStart(_axis);
        Engine::Vector2 position = children[static_cast<std::size_t>(i)]->anchoredPosition();
        // Vertical positions grow downward as negative y, so the offset changes sign on axis 1.
        SetAlong(position, _axis, _axis == 0 ? offset : -offset);
        children[static_cast<std::size_t>(i)]->SetAnchoredPosition(position);
    }
}

float UILayoutGroupHorizontalOrVertical::ScaleOnAxis(const RectTransform& _child, int _axis) const
{
    const Engine::Vector3 scale = _child.transform().localScale;
    return _axis == 0 ? scale.x : scale.y;
}

} // namespace QF::Core::UI::Components::Layout::Group
