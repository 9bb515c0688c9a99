/*
 * Runs an on/off control: a left click, a submit and SetValue all end in Set, which writes m_IsOn,
 * lets the group settle its other members, plays the effect and raises onValueChanged, in that
 * order. Registration follows the enabled state, while m_Group keeps naming the group during a
 * disabled spell so that enabling can join it again. Set consults the group only when group and
 * toggle are both active, since the group throws for a toggle that is not registered.
 */
#include "core/ui/Toggle/UIToggle.h"

#include "core/ui/Toggle/UIToggleGroup.h"

#include <engine/Application.h>
#include <engine/Math.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/PointerEventData.h>

namespace QF::UI::Core::Components::Toggle
{

// onValueChanged is not copied, so listeners of the source are not called by the copy.
UIToggle::UIToggle(const UIToggle& _other)
    : UISelectable(_other), IPointerClickHandler(_other), ISubmitHandler(_other), ICanvasElement(_other),
      toggleTransition(_other.toggleTransition), graphic(_other.graphic), FbOn(_other.FbOn),
      FbOff(_other.FbOff), m_Group(_other.m_Group), m_IsOn(_other.m_IsOn)
{
}

UIToggle::~UIToggle()
{
    // The group keeps raw pointers, so the toggle has to leave the list before its memory goes.
    if (UIToggleGroup* current = m_Group.Get())
        current->UnregisterToggle(this);
}

void UIToggle::SetValue(bool _value, bool _instant, bool _sendCallback)
{
    Set(_value, _instant, _sendCallback);
}

void UIToggle::SetIsOnWithoutNotify(bool _value)
{
    // The silence covers the group too: siblings turned off by this change raise no callback
    // either. The effect still plays.
    Set(_value, false, false);
}

UIToggleGroup* UIToggle::group() const
{
    return m_Group.Get();
}

void UIToggle::SetGroup(UIToggleGroup* _group)
{
    SetToggleGroup(_group, true);
    PlayEffect(false);
}

void UIToggle::Set(bool _value, bool _instant, bool _sendCallback)
{
    if (m_IsOn == _value)
        return;
    // Written before the group is told: a sibling being turned off then finds this toggle on and
    // is allowed to go off.
    m_IsOn = _value;
    UIToggleGroup* current = m_Group.Get();
    if (current != nullptr && current->IsActive() && IsActive())
    {
        // The last toggle on in a group without switch-off stays on.
        if (m_IsOn || (!current->AnyTogglesOn() && !current->allowSwitchOff()))
        {
            // Example: the only toggle on is clicked, m_IsOn goes from true to false, no other
            // member is on, and it returns to true here. The effect and the callback still run,
            // with true.
            m_IsOn = true;
            current->NotifyToggleOn(this, _sendCallback);
        }
    }
    PlayEffect(_instant || !Engine::Application::isPlaying());
    if (_sendCallback)
        onValueChanged.Invoke(m_IsOn);
}

// `_instant` matters to Switch alone; for the check mark the fade length comes from
// toggleTransition.
void UIToggle::PlayEffect(bool _instant)
{
    if (toggleTransition == ToggleTransition::Switch)
    {
        Engine::FeedbackPlayer* player = m_IsOn ? FbOn.Get() : FbOff.Get();
        if (player == nullptr)
            return;
        if (_instant)
            player->SkipToTheEnd();
        else
            player->PlayFeedbacks();
        return;
    }
    if (Engine::UI::Graphic* checkMark = graphic.Get())
        checkMark->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f,
                                  toggleTransition == ToggleTransition::None ? 0.0f : kFadeDuration, true);
}

void UIToggle::DoStateTransition(SelectionState _state, bool _instant)
{
    UISelectable::DoStateTransition(_state, _instant);
    if (toggleTransition == ToggleTransition::Switch || transition() != Transition::ColorTint)
        return;
    if (Engine::UI::Graphic* checkMark = graphic.Get())
        checkMark->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, 0.0f, true);
}

void UIToggle::InternalToggle(bool _instant)
{
    if (!IsActive() || !IsInteractable())
        return;
    Set(!m_IsOn, _instant, true);
}

void UIToggle::SetToggleGroup(UIToggleGroup* _newGroup, bool _setMemberValue)
{
    if (UIToggleGroup* old = m_Group.Get())
        old->UnregisterToggle(this);
    // Enabling and disabling pass false, so m_Group survives; only SetGroup replaces it.
    if (_setMemberValue)
        m_Group = _newGroup;
    if (_newGroup != nullptr && IsActive())
        _newGroup->RegisterToggle(this);
    // Has to follow the registration above, as NotifyToggleOn throws for a non-member. A toggle
    // that joins while on turns the others off.
    if (_newGroup != nullptr && m_IsOn && IsActive())
        _newGroup->NotifyToggleOn(this, true);
}

void UIToggle::OnPointerClick(Engine::UI::PointerEventData& _eventData)
{
    if (_eventData.button != Engine::UI::eInputButton::Left)
        return;
    InternalToggle(false);
}

void UIToggle::OnSubmit(Engine::UI::BaseEventData& /*_eventData*/)
{
    // Submit skips the Switch player to its end, where a click lets it play.
    InternalToggle(true);
}

void UIToggle::OnCreated()
{
    UISelectable::OnCreated();
    for (const auto& player : {FbOn, FbOff})
        if (player)
            player->Initialization();
}

void UIToggle::OnEnabled()
{
    UISelectable::OnEnabled();
    Init();
    SetToggleGroup(m_Group.Get(), false);
}

void UIToggle::OnDisabled()
{
    UISelectable::OnDisabled();
    SetToggleGroup(nullptr, false);
}

void UIToggle::OnDestroyed()
{
    if (UIToggleGroup* current = m_Group.Get())
        current->EnsureValidState();
    UISelectable::OnDestroyed();
}

void UIToggle::OnAnimationApplied()
{
    // An animation that wrote the check mark's alpha decides the state.
    if (const Engine::UI::Graphic* checkMark = graphic.Get())
    {
        const bool shownOn = !Engine::Approximately(checkMark->canvasRenderer().GetColor().a, 0.0f);
        if (m_IsOn != shownOn)
        {
            m_IsOn = shownOn;
            Set(!shownOn, false, true);
        }
    }
    UISelectable::OnAnimationApplied();
}

} // namespace QF::UI::Core::Components::Toggle
