#pragma once

#include "core/ui/Screen/UIScreen.h"

namespace QF::Game::UI::Screens
{

// The plain loading screen while cloud save is being switched on; it holds no logic and keeps the player's
// taps from the game below.
class UIScreenLoading : public ::QF::UI::Core::Components::Screen::UIScreen<UIScreenLoading>
{
};

} // namespace QF::Game::UI::Screens
