#pragma once

#include "core/ui/Element/UIElement.h"

namespace QF::UI::Core::Components::Alert
{

// The notification badge that owners show and hide on buttons and widgets.
class UIAlert : public Element::UIElement
{
};

} // namespace QF::UI::Core::Components::Alert
