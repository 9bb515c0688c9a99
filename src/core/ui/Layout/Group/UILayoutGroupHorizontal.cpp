/*
 * Hands each layout step to the shared axis code with the vertical flag off, so axis 0 runs along
 * the row and axis 1 across it.
 */
#include "core/ui/Layout/Group/UILayoutGroupHorizontal.h"

namespace QF::Core::UI::Components::Layout::Group
{

void UILayoutGroupHorizontal::CalculateLayoutInputHorizontal()
{
    // Must come first, as CalcAlongAxis reads the children collected here.
    UILayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void UILayoutGroupHorizontal::CalculateLayoutInputVertical()
{
    CalcAlongAxis(1, false);
}

void UILayoutGroupHorizontal::SetLayoutHorizontal()
{
    if (m_FitItems && m_ChildForceExpandWidth)
        SpreadAlongAxis(0);
    else
        SetChildrenAlongAxis(0, false);
}

void UILayoutGroupHorizontal::SetLayoutVertical()
{
    SetChildrenAlongAxis(1, false);
}

} // namespace QF::Core::UI::Components::Layout::Group
