#pragma once

#include "core/ui/Alert/UIAlert.h"

namespace QF::UI::Core::Components::Button
{
class UIButton;
}

namespace QF::UI::Core::Components::Alert
{

// A caution badge whose button, bound on the scene object, makes a caution text.
class UIAlert_CautionAirport : public UIAlert
{
public:
    Engine::Handle<Button::UIButton> InteractButton;
    // The text object made by Interact.
    Engine::Handle<Engine::GameObject> m_UICautionTextTemplate;

    // Makes one instance of the text template as a child of the alert's own object.
    void Interact();
};

} // namespace QF::UI::Core::Components::Alert
