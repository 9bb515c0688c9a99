#pragma once

#include "core/ui/Popup/UIPopup.h"

namespace QF::Game::UI::Popups::UnlockLevel
{

// What the next-level button opens at the last chapter: a note that more chapters are coming. Nothing of its
// own beyond the popup's close behaviour.
class UIPopupComingSoon : public ::QF::UI::Core::Components::Popup::UIPopup<UIPopupComingSoon>
{
public:
    void Initialize() override {}
};

} // namespace QF::Game::UI::Popups::UnlockLevel
