#pragma once

#include "core/ui/Element/UIAnimationTriggers.h"
#include "core/ui/Element/UIColorBlock.h"
#include "core/ui/Element/UIElement.h"
#include "core/ui/Element/UINavigation.h"
#include "core/ui/Element/UISpriteState.h"

#include <engine/Math.h>
#include <engine/ui/EventHandlers.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::UI
{
class Graphic;
class Image;
} // namespace Engine::UI

namespace QF::UI::Core::Components::Element
{

// Base of every interactive control: a registry of live controls, five selection states shown by a colour
// tint or a sprite swap, keyboard and controller navigation, pointer and selection events, on top of the
// element's visibility cycle.
//
// The tint colours every graphic on the control's object and below it, inactive ones included, collected
// again at every transition. Visibility drives interactivity: a hide makes the control non-interactable at
// once (even while its animation runs), its container switched on and the end of a show make it
// interactable, its container switched off makes it non-interactable. A hidden control cannot be selected.
// Presses count for the left pointer button only.
class UISelectable : public UIElement,
                     public Engine::UI::IMoveHandler,
                     public Engine::UI::IPointerDownHandler,
                     public Engine::UI::IPointerUpHandler,
                     public Engine::UI::IPointerEnterHandler,
                     public Engine::UI::IPointerExitHandler,
                     public Engine::UI::ISelectHandler,
                     public Engine::UI::IDeselectHandler
{
public:
    enum class SelectionState : std::int32_t
    {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        Selected = 3,
        Disabled = 4,
    };

    enum class Transition : std::int32_t
    {
        None = 0,
        ColorTint = 1,
        SpriteSwap = 2,
        Animation = 3, // stored only: drives nothing
    };

    UISelectable() = default;
    // Copies the settings; the copy is not registered and has no pointer or selection state.
    UISelectable(const UISelectable& _other);
    ~UISelectable() override;

    // The registry: every control between its enable and its disable. It starts with room for 10, doubles
    // when full, and a removal moves the last control into the freed index.
    static std::vector<UISelectable*> allSelectablesArray();
    static int allSelectableCount();
    static std::vector<UISelectable*> allSelectables();
    // Copies at most `_selectables.size()` registered controls into it; returns how many.
    static int AllSelectablesNoAlloc(std::span<UISelectable*> _selectables);
    // Room in the registry before it grows.
    static int allSelectablesCapacity();
    // The control's index in the registry; -1 when not registered.
    int currentIndex() const { return m_CurrentIndex; }

    // Played when a button is pressed; initialised with the control when its owner initialises it.
    Engine::Handle<Engine::FeedbackPlayer> FbClick;

    // Setters store a changed value only, then show the current state again (not instantly).
    const UINavigation& navigation() const { return m_Navigation; }
    void SetNavigation(const UINavigation& _navigation);
    Transition transition() const { return m_Transition; }
    void SetTransition(Transition _transition);
    const UIColorBlock& colors() const { return m_Colors; }
    void SetColors(const UIColorBlock& _colors);
    const UISpriteState& spriteState() const { return m_SpriteState; }
    void SetSpriteState(const UISpriteState& _spriteState);
    const UIAnimationTriggers& animationTriggers() const { return m_AnimationTriggers; }
    void SetAnimationTriggers(const UIAnimationTriggers& _triggers);
    Engine::UI::Graphic* targetGraphic() const;
    void SetTargetGraphic(Engine::UI::Graphic* _graphic);
    bool interactable() const { return m_Interactable; }
    // Turning it off while the control is the current selection also clears the selection.
    void SetInteractable(bool _interactable);
    // The target graphic when it is an image. Setting it shows nothing new.
    Engine::UI::Image* image() const;
    void SetImage(Engine::UI::Image* _image);

    bool isPointerInside() const { return m_IsPointerInside; }
    bool isPointerDown() const { return m_IsPointerDown; }
    bool hasSelection() const { return m_HasSelection; }

    // Allowed by the canvas groups above and interactable itself.
    virtual bool IsInteractable() const;
    bool IsPressed() const;
    bool IsHighlighted() const;
    SelectionState currentSelectionState() const;

    // The best interactable, navigable control in a world direction from this one's rect edge.
    UISelectable* FindSelectable(Engine::Vector3 _direction) const;
    virtual UISelectable* FindSelectableOnLeft() const;
    virtual UISelectable* FindSelectableOnRight() const;
    virtual UISelectable* FindSelectableOnUp() const;
    virtual UISelectable* FindSelectableOnDown() const;

    // Makes this the event system's selection; refused without an event system, while a selection change
    // runs, or when the control is not shown.
    virtual void Select();

    void OnMove(Engine::UI::AxisEventData& _eventData) override;
    void OnPointerDown(Engine::UI::PointerEventData& _eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& _eventData) override;
    void OnPointerEnter(Engine::UI::PointerEventData& _eventData) override;
    void OnPointerExit(Engine::UI::PointerEventData& _eventData) override;
    void OnSelect(Engine::UI::BaseEventData& _eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& _eventData) override;

    using UIElement::Hide;
    void Init() override;
    void OnShowComplete() override;
    void Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks) override;
    void EnableContainer() override;
    void DisableContainer() override;

protected:
    virtual void InstantClearState();
    virtual void DoStateTransition(SelectionState _state, bool _instant);
    // Shows the current state (not instantly).
    void OnSetProperty();
    // The same, only while the control is active and interactable.
    void EvaluateAndTransitionToSelectionState();
    // Lets go of the press as a pointer up would (the pointer stays inside): a held control ends its hold.
    void ReleasePointerDown();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;
    void OnCanvasGroupChanged() override;
    void OnAnimationApplied() override;
    void OnAppFocus(bool _focused) override;

private:
    bool ParentGroupAllowsInteraction() const;
    void OnCanvasGroupsChanged();
    void CollectGraphics();
    void StartColorTween(Engine::UI::Color _target, bool _instant);
    void DoSpriteSwap(const std::string& _sprite);
    void Navigate(Engine::UI::AxisEventData& _eventData, UISelectable* _target);
    // Explicit mode: the explicit target; a mode with the axis bit: a search along the rotated direction.
    UISelectable* FindSelectableToward(const Engine::Handle<UISelectable>& _explicit, int _axisBit,
                                       Engine::Vector3 _localDirection) const;

    bool m_EnableCalled = false;
    UINavigation m_Navigation;
    Transition m_Transition = Transition::ColorTint;
    UIColorBlock m_Colors = UIColorBlock::defaultColorBlock;
    UISpriteState m_SpriteState;
    UIAnimationTriggers m_AnimationTriggers;
    bool m_Interactable = true;
    // Set on the scene object; when empty at creation, the graphic of the control's own object.
    Engine::Handle<Engine::UI::Graphic> m_TargetGraphic;
    bool m_GroupsAllowInteraction = true;
    int m_CurrentIndex = -1;
    bool m_IsPointerInside = false;
    bool m_IsPointerDown = false;
    bool m_HasSelection = false;
    std::vector<Engine::UI::Graphic*> graphics;
};

} // namespace QF::UI::Core::Components::Element
