#pragma once

#include "core/ui/Element/UISelectable.h"

#include <engine/ui/CanvasUpdateRegistry.h>
#include <engine/ui/UIEvent.h>

#include <cstdint>

namespace QF::UI::Core::Components::Toggle
{

class UIToggleGroup;

// An on/off control. Its look is the check mark's alpha (None: at once; Fade: over 0.1 s of real time) or,
// with Switch, the player of the new state: FbOn or FbOff, skipped to its end when the change is instant.
// In a group the toggle takes part in the group's one-on rule while it is active and enabled.
//
// Enabling runs Init again, so the element's visibility is re-applied: a hidden toggle has its container
// switched off and is not interactable.
class UIToggle : public Element::UISelectable,
                 public Engine::UI::IPointerClickHandler,
                 public Engine::UI::ISubmitHandler,
                 public Engine::UI::ICanvasElement
{
public:
    enum class ToggleTransition : std::int32_t
    {
        None = 0,
        Fade = 1,
        Switch = 2,
    };

    using ToggleEvent = Engine::UI::UIEvent<bool>;

    static constexpr float kFadeDuration = 0.1f;

    UIToggle() = default;
    // Copies the settings and the state; the copy joins its group when enabled.
    UIToggle(const UIToggle& _other);
    ~UIToggle() override;

    ToggleTransition toggleTransition = ToggleTransition::Switch;
    // The check mark faded by None and Fade.
    Engine::Handle<Engine::UI::Graphic> graphic;
    // Raised with the new state.
    ToggleEvent onValueChanged;
    // The looks of the on and off states for Switch.
    Engine::Handle<Engine::FeedbackPlayer> FbOn;
    Engine::Handle<Engine::FeedbackPlayer> FbOff;

    bool isOn() const { return m_IsOn; }
    // The entry screens use: sets the state, plays the effect (at once when `_instant`) and raises
    // onValueChanged when `_sendCallback`.
    void SetValue(bool _value, bool _instant, bool _sendCallback);
    void SetIsOnWithoutNotify(bool _value);

    UIToggleGroup* group() const;
    // Joins the new group, then plays the effect (not instantly).
    void SetGroup(UIToggleGroup* _group);

    void OnPointerClick(Engine::UI::PointerEventData& _eventData) override;
    void OnSubmit(Engine::UI::BaseEventData& _eventData) override;

    void Rebuild(Engine::UI::eCanvasUpdate /*_stage*/) override {}
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}

protected:
    // The tint writes the alpha of every graphic below, the check mark's too: with None and Fade the check
    // mark then takes the state's alpha again at once, so that an off toggle never shows it.
    void DoStateTransition(SelectionState _state, bool _instant) override;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnAnimationApplied() override;

private:
    friend class UIToggleGroup;

    void Set(bool _value, bool _instant, bool _sendCallback);
    void PlayEffect(bool _instant);
    // Toggles when active and interactable, with the callback.
    void InternalToggle(bool _instant);
    void SetToggleGroup(UIToggleGroup* _newGroup, bool _setMemberValue);

    Engine::Handle<UIToggleGroup> m_Group;
    bool m_IsOn = false;
};

} // namespace QF::UI::Core::Components::Toggle
