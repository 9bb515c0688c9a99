#pragma once

#include "core/ui/Layout/Group/UILayoutGroup.h"

namespace QF::Core::UI::Components::Layout::Group
{

// A row or a column of children: packed with spacing, sized from their min, preferred and flexible sizes,
// or, with m_FitItems (and force-expand on the group's own axis), spread evenly over the group's length.
class UILayoutGroupHorizontalOrVertical : public UILayoutGroup
{
public:
    // Scene setting without a property (changing it marks nothing dirty). The even spread keeps the
    // children's anchors, pivots and sizes and writes only their anchored position on the group's axis.
    bool m_FitItems = false;

    float spacing() const { return m_Spacing; }
    void SetSpacing(float _value) { SetProperty(m_Spacing, _value); }
    bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetChildForceExpandWidth(bool _value) { SetProperty(m_ChildForceExpandWidth, _value); }
    bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetChildForceExpandHeight(bool _value) { SetProperty(m_ChildForceExpandHeight, _value); }
    bool childControlWidth() const { return m_ChildControlWidth; }
    void SetChildControlWidth(bool _value) { SetProperty(m_ChildControlWidth, _value); }
    bool childControlHeight() const { return m_ChildControlHeight; }
    void SetChildControlHeight(bool _value) { SetProperty(m_ChildControlHeight, _value); }
    bool childScaleWidth() const { return m_ChildScaleWidth; }
    void SetChildScaleWidth(bool _value) { SetProperty(m_ChildScaleWidth, _value); }
    bool childScaleHeight() const { return m_ChildScaleHeight; }
    void SetChildScaleHeight(bool _value) { SetProperty(m_ChildScaleHeight, _value); }
    bool reverseArrangement() const { return m_ReverseArrangement; }
    void SetReverseArrangement(bool _value) { SetProperty(m_ReverseArrangement, _value); }

protected:
    UILayoutGroupHorizontalOrVertical() = default;
    UILayoutGroupHorizontalOrVertical(const UILayoutGroupHorizontalOrVertical&) = default;

    // The totals of one axis: summed along the group's direction (with spacing between children), the
    // largest child across it; padding included.
    void CalcAlongAxis(int _axis, bool _isVertical);
    void SetChildrenAlongAxis(int _axis, bool _isVertical);
    // The child's layout sizes when the group controls its size, else its current size with no flexibility;
    // force-expand raises the flexible size to at least 1.
    void GetChildSizes(const Engine::UI::RectTransform& _child, int _axis, bool _controlSize,
                       bool _childForceExpand, float& _min, float& _preferred, float& _flexible) const;
    // The even spread along `_axis`: slot p at (length − padding) / (n − 1) + spacing times p from the
    // padding start; a single child sits at the padding start.
    void SpreadAlongAxis(int _axis);

    float m_Spacing = 0;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;
    bool m_ChildScaleWidth = false;
    bool m_ChildScaleHeight = false;
    bool m_ReverseArrangement = false;

private:
    float ScaleOnAxis(const Engine::UI::RectTransform& _child, int _axis) const;
};

} // namespace QF::Core::UI::Components::Layout::Group
