#pragma once

#include "core/ui/Element/UIElement.h"

namespace QF::Game::UI
{

// A plain element of the game's windows.
class UIElementBasic : public ::QF::UI::Core::Components::Element::UIElement
{
};

} // namespace QF::Game::UI
