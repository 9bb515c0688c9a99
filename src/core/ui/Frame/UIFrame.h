#pragma once

#include "core/ui/Element/UIElement.h"

namespace QF::UI::Core::Components::Frame
{

// Base of windows, panels and list items.
class UIFrame : public Element::UIElement
{
};

} // namespace QF::UI::Core::Components::Frame
