/*
 * Lays children out as a column by passing the axis and a vertical flag to the shared base, so
 * heights are summed and the width comes from the widest child.
 */
#include "core/ui/Layout/Group/UILayoutGroupVertical.h"

namespace QF::Core::UI::Components::Layout::Group
{

void UILayoutGroupVertical::CalculateLayoutInputHorizontal()
{
    UILayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void UILayoutGroupVertical::CalculateLayoutInputVertical()
{
    CalcAlongAxis(1, true);
}

void UILayoutGroupVertical::SetLayoutHorizontal()
{
    SetChildrenAlongAxis(0, true);
}

void UILayoutGroupVertical::SetLayoutVertical()
{
    if (m_FitItems && m_ChildForceExpandHeight)
        SpreadAlongAxis(1);
    else
        SetChildrenAlongAxis(1, true);
}

} // namespace QF::Core::UI::Components::Layout::Group
