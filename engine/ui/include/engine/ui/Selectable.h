#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace Engine::UI
{

class Selectable;

enum class eNavigationMode
{
    None,
    Horizontal,
    Vertical,
    Automatic, // both axes
    Explicit,  // the selectOn* fields
};

struct Navigation
{
    eNavigationMode mode = eNavigationMode::Automatic;
    // Horizontal or Vertical mode: past the last control, move to the furthest one on the other side.
    bool wrapAround = false;
    Handle<Selectable> selectOnUp;
    Handle<Selectable> selectOnDown;
    Handle<Selectable> selectOnLeft;
    Handle<Selectable> selectOnRight;
};

enum class eSelectionState
{
    Normal,
    Highlighted,
    Pressed,
    Selected,
    Disabled,
};

// A control that takes the selection and is navigated with move events. Visuals belong to subclasses
// (DoStateTransition); this base keeps the pointer and selection state. Pointer presses count for the left
// button only.
class Selectable : public UIBehaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
public:
    Selectable() = default;
    Selectable(const Selectable& _other);
    ~Selectable() override;

    // Every active and enabled selectable.
    static const std::vector<Selectable*>& allSelectables();

    bool interactable() const { return m_Interactable; }
    // Turning it off while selected clears the selection.
    void SetInteractable(bool _interactable);
    const Navigation& navigation() const { return m_Navigation; }
    void SetNavigation(const Navigation& _navigation) { m_Navigation = _navigation; }

    // Interactable and allowed by the canvas groups above.
    virtual bool IsInteractable() const;
    eSelectionState currentSelectionState() const;

    // The best interactable, navigable selectable in a world direction from this one's rect edge.
    virtual Selectable* FindSelectable(Vector3 _direction) const;
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;

    // Makes this the event system's selection (refused while a selection change runs).
    virtual void Select();

    void OnMove(AxisEventData& _eventData) override;
    void OnPointerDown(PointerEventData& _eventData) override;
    void OnPointerUp(PointerEventData& _eventData) override;
    void OnPointerEnter(PointerEventData& _eventData) override;
    void OnPointerExit(PointerEventData& _eventData) override;
    void OnSelect(BaseEventData& _eventData) override;
    void OnDeselect(BaseEventData& _eventData) override;

protected:
    bool isPointerInside() const { return m_PointerInside; }
    bool isPointerDown() const { return m_PointerDown; }
    bool hasSelection() const { return m_HasSelection; }

    // Shows a state; `_instant` skips any fade.
    virtual void DoStateTransition(eSelectionState /*_state*/, bool /*_instant*/) {}
    void EvaluateAndTransition(bool _instant = false);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnCanvasGroupChanged() override;

private:
    void Navigate(AxisEventData& _eventData, Selectable* _target);
    // The explicit link in Explicit mode; a search along the rotated local direction when the mode allows
    // that axis (`_axisMode` or Automatic); else nothing.
    Selectable* FindSelectableToward(const Handle<Selectable>& _explicit, eNavigationMode _axisMode,
                                     Vector3 _localDirection) const;

    Navigation m_Navigation;
    bool m_Interactable = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;
};

} // namespace Engine::UI
