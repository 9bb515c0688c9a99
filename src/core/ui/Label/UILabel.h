#pragma once

#include "core/ui/Element/UIElement.h"

namespace QF::UI::Core::Components::Label
{

// Base of labels.
class UILabel : public Element::UIElement
{
};

} // namespace QF::UI::Core::Components::Label
