#pragma once

#include "core/ui/Label/UILabel.h"

namespace QF::Game::UI::Shared
{

// A plain label of the game's windows.
class UILabelBasic : public ::QF::UI::Core::Components::Label::UILabel
{
};

} // namespace QF::Game::UI::Shared
