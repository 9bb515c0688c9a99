#pragma once

#include "core/ui/Popup/UIPopup.h"

namespace QF::Game::UI::Popups
{

// A popup with nothing of its own: the reference of the window tools (the common frame, a grid laid out in
// its content). Only `hotel --open UIPopupSample` and the window tests open it.
class UIPopupSample : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupSample>
{
public:
    void Initialize() override {}
};

} // namespace QF::Game::UI::Popups
