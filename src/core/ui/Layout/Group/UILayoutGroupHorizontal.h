#pragma once

#include "core/ui/Layout/Group/UILayoutGroupHorizontalOrVertical.h"

namespace QF::Core::UI::Components::Layout::Group
{

// Children in a row, left to right (right to left with reverseArrangement).
class UILayoutGroupHorizontal final : public UILayoutGroupHorizontalOrVertical
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // The even spread when m_FitItems and childForceExpandWidth are both set.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace QF::Core::UI::Components::Layout::Group
