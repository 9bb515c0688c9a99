/*
 * Keeps the interaction state of a UI element and moves selection between elements. Pointer and
 * selection events set flags, which currentSelectionState ranks into one state that
 * EvaluateAndTransition passes to DoStateTransition. Enabled elements sit in a shared registry,
 * which FindSelectable scans for a neighbour when OnMove asks for one. OnEnabled and OnDisabled
 * keep that registry and the flags in step with the element's lifetime.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/NavigationSearch.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI
{
namespace
{

// The list holds plain pointers and owns nothing, so an element must be erased before its memory
// goes away. Being a function-local static, it is built on first use, whatever the order of static
// initialisation.
std::vector<Selectable*>& Registry()
{
    static std::vector<Selectable*> registry;
    return registry;
}

bool IsLeftButton(const PointerEventData& _eventData)
{
    return _eventData.button == eInputButton::Left;
}

} // namespace

// Only settings are copied. Pointer and selection flags belong to the source, and the copy enters
// the registry through its own OnEnabled.
Selectable::Selectable(const Selectable& _other)
    : UIBehaviour(_other), IMoveHandler(_other), IPointerDownHandler(_other), IPointerUpHandler(_other),
      IPointerEnterHandler(_other), IPointerExitHandler(_other), ISelectHandler(_other),
      IDeselectHandler(_other), m_Navigation(_other.m_Navigation), m_Interactable(_other.m_Interactable)
{
}

Selectable::~Selectable()
{
    // Covers destruction without a preceding OnDisabled; erasing an absent pointer does nothing.
    std::erase(Registry(), this);
}

// This is the live list, so enabling or disabling elements while iterating over it can invalidate
// the iterators.
const std::vector<Selectable*>& Selectable::allSelectables()
{
    return Registry();
}

void Selectable::SetInteractable(bool _interactable)
{
    if (m_Interactable == _interactable)
        return;
    m_Interactable = _interactable;
    EventSystem* system = EventSystem::current();
    // A disabled element gives up the selection. The flag is already false here, so a state
    // evaluated during the deselection comes out as Disabled.
    if (!m_Interactable && system != nullptr && system->currentSelectedGameObject() == &gameObject())
        system->SetSelectedGameObject(nullptr);
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const
{
    return m_Interactable && CanvasGroup::IsInteractable(gameObject());
}

// The order of the tests is the priority. An element that is selected and also under the pointer
// reports Selected, and Pressed while held down; Disabled overrides them all.
eSelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable())
        return eSelectionState::Disabled;
    if (m_PointerDown)
        return eSelectionState::Pressed;
    if (m_HasSelection)
        return eSelectionState::Selected;
    if (m_PointerInside)
        return eSelectionState::Highlighted;
    return eSelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool _instant)
{
    // Flags still change while the element is inactive; only the transition is held back, and
    // OnEnabled evaluates again later.
    if (IsActive())
        DoStateTransition(currentSelectionState(), _instant);
}

Selectable* Selectable::FindSelectable(Vector3 _direction) const
{
    const Vector3 direction = NavigationDirection(_direction);
    // Wrapping applies only to the single-axis modes; in Automatic mode the wrapAround setting has
    // no effect.
    const bool wrap = m_Navigation.wrapAround && (m_Navigation.mode == eNavigationMode::Horizontal ||
                                                  m_Navigation.mode == eNavigationMode::Vertical);
    NavigationSearch<Selectable> search(NavigationOrigin(*this, direction), direction, wrap);
    for (Selectable* candidate : Registry())
    {
        // Elements with mode None are skipped as targets too, so directional search cannot land on
        // them.
        if (candidate == this || !candidate->IsInteractable() ||
            candidate->navigation().mode == eNavigationMode::None)
            continue;
        search.Consider(candidate, NavigationCentre(*candidate));
    }
    return search.Result();
}

Selectable* Selectable::FindSelectableToward(const Handle<Selectable>& _explicit, eNavigationMode _axisMode,
                                             Vector3 _localDirection) const
{
    // An explicit target is returned without the search filters, so it may be null or not
    // interactable; Navigate checks for null and inactive targets.
    if (m_Navigation.mode == eNavigationMode::Explicit)
        return _explicit.Get();
    // The local direction is rotated with the element, so a tilted element searches along its own
    // axes. A mode for the other axis falls through to null: Horizontal yields nothing for up or
    // down.
    if (m_Navigation.mode == _axisMode || m_Navigation.mode == eNavigationMode::Automatic)
        return FindSelectable(transform().rotation() * _localDirection);
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const
{
    return FindSelectableToward(m_Navigation.selectOnLeft, eNavigationMode::Horizontal, {-1.0f, 0.0f, 0.0f});
}

Selectable* Selectable::FindSelectableOnRight() const
{
    return FindSelectableToward(m_Navigation.selectOnRight, eNavigationMode::Horizontal, Vector3::right());
}

Selectable* Selectable::FindSelectableOnUp() const
{
    return FindSelectableToward(m_Navigation.selectOnUp, eNavigationMode::Vertical, Vector3::up());
}

Selectable* Selectable::FindSelectableOnDown() const
{
    return FindSelectableToward(m_Navigation.selectOnDown, eNavigationMode::Vertical, {0.0f, -1.0f, 0.0f});
}

void Selectable::Select()
{
    EventSystem* system = EventSystem::current();
    // Refuses to start a selection change while the event system is still carrying one out.
    if (system == nullptr || system->alreadySelecting())
        return;
    system->SetSelectedGameObject(&gameObject());
}

void Selectable::Navigate(AxisEventData& _eventData, Selectable* _target)
{
    // Without a usable target the event is left alone and the selection stays where it is.
    if (_target != nullptr && _target->IsActive())
        _eventData.SetSelectedObject(&_target->gameObject());
}

void Selectable::OnMove(AxisEventData& _eventData)
{
    switch (_eventData.moveDir)
    {
    case eMoveDirection::Left:
        Navigate(_eventData, FindSelectableOnLeft());
        break;
    case eMoveDirection::Right:
        Navigate(_eventData, FindSelectableOnRight());
        break;
    case eMoveDirection::Up:
        Navigate(_eventData, FindSelectableOnUp());
        break;
    case eMoveDirection::Down:
        Navigate(_eventData, FindSelectableOnDown());
        break;
    case eMoveDirection::None:
        break;
    }
}

void Selectable::OnPointerDown(PointerEventData& _eventData)
{
    if (!IsLeftButton(_eventData))
        return;
    EventSystem* system = _eventData.eventSystem();
    // Mode None keeps a click from selecting the element, yet the press below is still recorded
    // and shown.
    if (IsInteractable() && m_Navigation.mode != eNavigationMode::None && system != nullptr)
        system->SetSelectedGameObject(&gameObject(), &_eventData);
    // Set after the selection call, so the evaluation that follows yields Pressed, which outranks
    // Selected, if the element is interactable.
    m_PointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& _eventData)
{
    if (!IsLeftButton(_eventData))
        return;
    // Cleared without asking IsInteractable, so an element disabled while held does not stay
    // pressed.
    m_PointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData& /*_eventData*/)
{
    m_PointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData& /*_eventData*/)
{
    m_PointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData& /*_eventData*/)
{
    m_HasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData& /*_eventData*/)
{
    m_HasSelection = false;
    EvaluateAndTransition();
}

void Selectable::OnEnabled()
{
    // The lookup keeps a repeated enable from adding a duplicate, which would be considered twice
    // in searches.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end())
        Registry().push_back(this);
    EventSystem* system = EventSystem::current();
    // Read back from the event system because OnDisabled cleared the flag and the selection may
    // have changed since.
    m_HasSelection = system != nullptr && system->currentSelectedGameObject() == &gameObject();
    m_PointerDown = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisabled()
{
    std::erase(Registry(), this);
    m_PointerInside = false;
    m_PointerDown = false;
    m_HasSelection = false;
    // Calls DoStateTransition directly, because EvaluateAndTransition does nothing for an inactive
    // element and could pick Disabled for a non-interactable one.
    DoStateTransition(eSelectionState::Normal, true);
}

void Selectable::OnCanvasGroupChanged()
{
    // IsInteractable also depends on the canvas groups, so the state can change without a call to
    // SetInteractable.
    EvaluateAndTransition();
}

} // namespace Engine::UI
