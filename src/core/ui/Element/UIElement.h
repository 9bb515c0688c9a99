#pragma once

#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/ui/UIBehaviour.h>

#include <cstdint>
#include <functional>

namespace Engine
{
class FeedbackPlayer;
enum class eFeedbackDirection;
} // namespace Engine

namespace Engine::UI
{
class LayoutElement;
}

namespace QF::UI::Core::Components::Element
{

// Base of every own UI element: two visibility states, an animated or instant Show and Hide with start and
// completion moments, and a container object that is active exactly while the element is shown.
//
// The animation is FbToggle, played forward (top to bottom) to show and backward to hide; the state changes
// come from the player's play and completion events, so the element times nothing itself. Show and Hide take
// the instant path (both moments at once) when the object is inactive in the hierarchy, FeedbacksActive is
// off, there is no player or the player has no step. A Show or Hide while the player plays skips it to the
// end of the new direction (a skip raises no event) and then takes the instant path, so every moment runs
// once and the state always agrees with the container.
//
// Per-call callbacks replace the stored ones at every call, empty ones included, and are never cleared: they
// run again at every later moment of their kind. Persistent listeners go on the Action… events and run after
// them.
class UIElement : public Engine::UI::UIBehaviour
{
public:
    using Action = std::function<void()>;

    enum class eVisibility : std::int32_t
    {
        Shown = 0,
        Hidden = 1,
    };

    UIElement() = default;
    // Copies the settings; callbacks, listeners and the state's history stay with the original.
    UIElement(const UIElement& _other);
    ~UIElement() override;

    Engine::Event<> ActionShowStart;
    Engine::Event<> ActionShowComplete;
    Engine::Event<> ActionHideStart;
    Engine::Event<> ActionHideComplete;

    // Scene settings.
    // Shows, animated, whenever the component is enabled.
    bool ShowOnEnable = false;
    // Hides, instantly, whenever the component is disabled.
    bool HideOnDisable = false;
    // When off, Show and Hide always take the instant path.
    bool FeedbacksActive = true;
    // The child that is active exactly while the element is shown; may be empty.
    Engine::Handle<Engine::GameObject> Container;
    // The show/hide animation; may be empty.
    Engine::Handle<Engine::FeedbackPlayer> FbToggle;
    // A second animation for subclasses (an idle loop); the element only initialises it.
    Engine::Handle<Engine::FeedbackPlayer> FbIdle;

    // Shown from the start of a show, Hidden from the start of a hide.
    eVisibility VisibilityState() const { return m_VisibilityState; }
    bool IsVisible() const { return m_VisibilityState == eVisibility::Shown; }
    // The element's own layout-participation component (found in Init), or nullptr.
    Engine::UI::LayoutElement* LayoutItem() const;

    // Run from the created hook: initialises the players its owner initialises, finds LayoutItem and
    // brings the container into line with the state.
    virtual void Init();

    // Listeners of FbToggle's play and completion events.
    virtual void OnToggleStart();
    virtual void OnToggleComplete();

    // The four moments; each runs its per-call callback, then its persistent listeners.
    virtual void OnShowStart();
    virtual void OnShowComplete();
    virtual void OnHideStart();
    virtual void OnHideComplete();

    virtual void Show(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks);
    virtual void Show(bool _withFeedbacks);
    virtual void Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks);
    virtual void Hide(bool _withFeedbacks);

    // Switches the container to the current state without running a callback.
    void ApplyVisibility();
    virtual void EnableContainer();
    // A hidden element also takes no room in an automatic layout.
    virtual void DisableContainer();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Subclasses that start shown set it before Init runs.
    eVisibility m_VisibilityState = eVisibility::Hidden;

private:
    // Starts or skips FbToggle toward `_direction`; true when a play was started (the player's events
    // then bring the moments), false when the caller takes the instant path.
    bool PlayToggle(Engine::eFeedbackDirection _direction, bool _withFeedbacks);
    bool IsTogglePlayingBackward() const;

    Action actionShowStart;
    Action actionShowComplete;
    Action actionHideStart;
    Action actionHideComplete;
    Engine::Handle<Engine::UI::LayoutElement> m_LayoutItem;
    // LayoutItem's ignore-layout flag as it was when it was found.
    bool defaultLayoutIgnore = false;
};

} // namespace QF::UI::Core::Components::Element
