#pragma once

#include "core/ui/Element/UISelectable.h"

#include <engine/Task.h>
#include <engine/ui/UIEvent.h>

namespace Engine
{
class CancellationToken;
}

namespace QF::UI::Core::Components::Button
{

// A control that is pressed: by a left click, or by a submit, which also flashes the pressed state for the
// fade duration. A press plays FbClick first, then raises OnClickedEvent; it is refused unless the button
// is active, interactable and shown.
class UIButton : public Element::UISelectable,
                 public Engine::UI::IPointerClickHandler,
                 public Engine::UI::ISubmitHandler
{
public:
    using ButtonClickedEvent = Engine::UI::UIEvent<>;

    ButtonClickedEvent OnClickedEvent;

    ButtonClickedEvent& ClickedEvent() { return OnClickedEvent; }
    void SetClickedEvent(ButtonClickedEvent _event) { OnClickedEvent = std::move(_event); }

    virtual void Press();
    void OnPointerClick(Engine::UI::PointerEventData& _eventData) override;
    void OnSubmit(Engine::UI::BaseEventData& _eventData) override;

private:
    // Shows the current state again once the fade duration of real time has passed.
    Engine::Task<void> DOFinishSubmit(Engine::CancellationToken _token);
};

} // namespace QF::UI::Core::Components::Button
