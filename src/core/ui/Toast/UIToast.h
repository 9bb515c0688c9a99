#pragma once

#include "core/ui/Element/UIElement.h"

namespace QF::UI::Core::Components::Toast
{

// A short-lived notice.
class UIToast : public Element::UIElement
{
};

} // namespace QF::UI::Core::Components::Toast
