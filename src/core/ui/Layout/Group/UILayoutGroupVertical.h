#pragma once

#include "core/ui/Layout/Group/UILayoutGroupHorizontalOrVertical.h"

namespace QF::Core::UI::Components::Layout::Group
{

// Children in a column, top to bottom (bottom to top with reverseArrangement).
class UILayoutGroupVertical final : public UILayoutGroupHorizontalOrVertical
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    // The even spread when m_FitItems and childForceExpandHeight are both set.
    void SetLayoutVertical() override;
};

} // namespace QF::Core::UI::Components::Layout::Group
