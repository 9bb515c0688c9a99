#pragma once

#include "core/ui/Element/UIElement.h"

namespace QF::UI::Core::Components::Pagination
{

// One look of a page button (current, other or disabled).
class UIPaginationButtonState : public Element::UIElement
{
};

} // namespace QF::UI::Core::Components::Pagination
