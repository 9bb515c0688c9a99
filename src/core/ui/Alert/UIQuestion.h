#pragma once

#include "core/ui/Button/UIButton.h"

namespace QF::UI::Core::Components::Alert
{

// The question bubble that the hotel rating shows over a station.
class UIQuestion : public Button::UIButton
{
public:
    // Bound to the bubble's click: opens the question popup, animated; once it has opened, marks the
    // question as clicked and hides the bubble at once.
    void OnClick();
};

} // namespace QF::UI::Core::Components::Alert
