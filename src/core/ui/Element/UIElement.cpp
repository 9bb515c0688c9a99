/*
 * Runs the show and hide cycle of an element. Show and Hide store their callbacks and ask
 * PlayToggle to start the animation; if it does, the player's events lead through OnToggleStart
 * and OnToggleComplete to the moments, otherwise Show or Hide calls both moments directly.
 * FbToggle's direction is the shared state that tells a show from a hide when an event arrives.
 * OnEnabled connects the listeners, and Init has to come before it so that the layout item is
 * known when the container is switched.
 */
#include "core/ui/Element/UIElement.h"

#include <engine/Application.h>
#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/LayoutElement.h>

namespace QF::UI::Core::Components::Element
{
namespace
{

// Calling an empty std::function throws std::bad_function_call, and the overloads without
// callbacks store empty ones.
void Run(const UIElement::Action& _action)
{
    if (_action)
        _action();
}

} // namespace

// The copy keeps the current visibility state but has no layout item yet; its own Init finds one
// and applies the state.
UIElement::UIElement(const UIElement& _other)
    : UIBehaviour(_other), ShowOnEnable(_other.ShowOnEnable), HideOnDisable(_other.HideOnDisable),
      FeedbacksActive(_other.FeedbacksActive), Container(_other.Container), FbToggle(_other.FbToggle),
      FbIdle(_other.FbIdle), m_VisibilityState(_other.m_VisibilityState)
{
}

UIElement::~UIElement() = default;

Engine::UI::LayoutElement* UIElement::LayoutItem() const
{
    return m_LayoutItem.Get();
}

void UIElement::Init()
{
    for (const auto& player : {FbToggle, FbIdle})
        if (player && player->InitializationMode == Engine::eInitializationMode::Script)
            player->Initialization(false);

    // The flag is read when the component is first found: a later Init of a hidden element would read the
    // flag that hiding set.
    auto* item = GetComponent<Engine::UI::LayoutElement>();
    if (item != m_LayoutItem.Get())
    {
        m_LayoutItem = item;
        defaultLayoutIgnore = item != nullptr && item->ignoreLayout();
    }
    // Comes last because switching the container also writes the layout item's ignore flag, which
    // has to be captured first.
    ApplyVisibility();
}

bool UIElement::IsTogglePlayingBackward() const
{
    return FbToggle && FbToggle->Direction == Engine::eFeedbackDirection::BottomToTop;
}

void UIElement::OnToggleStart()
{
    if (IsTogglePlayingBackward())
        OnHideStart();
    else
        OnShowStart();
}

void UIElement::OnToggleComplete()
{
    if (IsTogglePlayingBackward())
        OnHideComplete();
    else
        OnShowComplete();
}

void UIElement::OnShowStart()
{
    // State and container change before the callbacks, so a callback already sees the element as
    // shown.
    m_VisibilityState = eVisibility::Shown;
    EnableContainer();
    Run(actionShowStart);
    ActionShowStart.Invoke();
}

void UIElement::OnShowComplete()
{
    Run(actionShowComplete);
    ActionShowComplete.Invoke();
}

void UIElement::OnHideStart()
{
    m_VisibilityState = eVisibility::Hidden;
    Run(actionHideStart);
    ActionHideStart.Invoke();
}

void UIElement::OnHideComplete()
{
    // The container stays on through the hide animation and goes off here, ahead of the callbacks.
    DisableContainer();
    Run(actionHideComplete);
    ActionHideComplete.Invoke();
}

bool UIElement::PlayToggle(Engine::eFeedbackDirection _direction, bool _withFeedbacks)
{
    Engine::FeedbackPlayer* player = FbToggle.Get();
    if (player == nullptr || !_withFeedbacks || !FeedbacksActive || !gameObject().activeInHierarchy() ||
        !Engine::Application::isPlaying())
        return false;
    // Set before the skip or the play, since the listeners read it to choose between show and
    // hide. A Hide during a running show turns it to BottomToTop, skips and returns false; Hide
    // then runs OnHideStart and OnHideComplete itself.
    player->Direction = _direction;
    if (player->IsPlaying())
    {
        player->SkipToTheEnd();
        return false;
    }
    if (player->FeedbacksList().empty())
        return false;
    player->PlayFeedbacks();
    return true;
}

void UIElement::Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    // Stored before PlayToggle so that OnShowStart finds the new callbacks even if the play event
    // is raised inside PlayFeedbacks.
    actionShowStart = _actionStart;
    actionShowComplete = _actionComplete;
    if (PlayToggle(Engine::eFeedbackDirection::TopToBottom, _withFeedbacks))
        return;
    OnShowStart();
    OnShowComplete();
}

void UIElement::Show(bool _withFeedbacks)
{
    Show({}, {}, _withFeedbacks);
}

void UIElement::Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    actionHideStart = _actionStart;
    actionHideComplete = _actionComplete;
    if (PlayToggle(Engine::eFeedbackDirection::BottomToTop, _withFeedbacks))
        return;
    OnHideStart();
    OnHideComplete();
}

void UIElement::Hide(bool _withFeedbacks)
{
    Hide({}, {}, _withFeedbacks);
}

void UIElement::ApplyVisibility()
{
    if (m_VisibilityState == eVisibility::Shown)
        EnableContainer();
    else
        DisableContainer();
}

void UIElement::EnableContainer()
{
    if (Engine::GameObject* container = Container.Get())
        container->SetActive(true);
    // Restores the captured flag instead of false, so an item that ignored the layout from the
    // start still does.
    if (auto* item = m_LayoutItem.Get())
        item->SetIgnoreLayout(defaultLayoutIgnore);
}

void UIElement::DisableContainer()
{
    if (Engine::GameObject* container = Container.Get())
        container->SetActive(false);
    if (auto* item = m_LayoutItem.Get())
        item->SetIgnoreLayout(true);
}

void UIElement::OnCreated()
{
    UIBehaviour::OnCreated();
    Init();
}

void UIElement::OnEnabled()
{
    // Connected before the Show below, whose play event would otherwise find no listener and leave
    // the element hidden.
    if (Engine::FeedbackPlayer* player = FbToggle.Get())
    {
        m_Connections += player->Events.OnPlay.Connect([this] { OnToggleStart(); });
        m_Connections += player->Events.OnComplete.Connect([this] { OnToggleComplete(); });
    }
    if (ShowOnEnable)
        Show({}, {}, true);
    UIBehaviour::OnEnabled();
}

void UIElement::OnDisabled()
{
    if (HideOnDisable)
        Hide({}, {}, false);
    // The listeners go with m_Connections, which the engine releases right after this hook.
    if (Engine::FeedbackPlayer* player = FbToggle.Get())
    {
        // A hide cut short by the reset never completes: its container goes off now, as the state says.
        const bool hiding = player->IsPlaying() && m_VisibilityState == eVisibility::Hidden;
        player->ResetFeedbacks();
        if (hiding)
            DisableContainer();
    }
    UIBehaviour::OnDisabled();
}

} // namespace QF::UI::Core::Components::Element
