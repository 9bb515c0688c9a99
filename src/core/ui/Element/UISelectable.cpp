/*
 * Keeps the enabled controls in one shared array and turns input into a visible selection state.
 * Pointer, selection and focus events set or clear flags, currentSelectionState reduces the flags
 * to one state, and DoStateTransition shows it as a tint or a sprite. A move event goes through
 * OnMove to a direction search over the array, and the control found becomes the new selection.
 * Visibility changes from the base class arrive in the overridden container methods and switch
 * interactability. OnEnabled and OnDisabled have to come in pairs, because m_CurrentIndex ties a
 * control to its slot.
 */
#include "core/ui/Element/UISelectable.h"

#include "core/ui/Utilities/UISetPropertyUtility.h"

#include <engine/GameObject.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/AxisEventData.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/EventSystem.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/Image.h>
#include <engine/ui/NavigationSearch.h>
#include <engine/ui/PointerEventData.h>

#include <algorithm>

namespace QF::UI::Core::Components::Element
{
namespace
{

using Utilities::UISetPropertyUtility;

constexpr int kInitialCapacity = 10;
constexpr int kHorizontalBit = 1;
constexpr int kVerticalBit = 2;

// The live controls in [0, count); the array only grows.
struct Registry
{
    std::vector<UISelectable*> items = std::vector<UISelectable*>(kInitialCapacity, nullptr);
    int count = 0;
};

// Built on the first call, so a control constructed during static initialisation in another source
// file still finds it ready.
Registry& Selectables()
{
    static Registry registry;
    return registry;
}

bool IsLeftButton(const Engine::UI::PointerEventData& _eventData)
{
    return _eventData.button == Engine::UI::eInputButton::Left;
}

// Alpha is scaled too and nothing is clamped here: alpha 0.5 with multiplier 2 gives 1.0, with 3
// it gives 1.5.
Engine::UI::Color Scaled(Engine::UI::Color _color, float _multiplier)
{
    return {_color.r * _multiplier, _color.g * _multiplier, _color.b * _multiplier, _color.a * _multiplier};
}

} // namespace

UISelectable::UISelectable(const UISelectable& _other)
    : UIElement(_other), IMoveHandler(_other), IPointerDownHandler(_other), IPointerUpHandler(_other),
      IPointerEnterHandler(_other), IPointerExitHandler(_other), ISelectHandler(_other),
      IDeselectHandler(_other), FbClick(_other.FbClick), m_Navigation(_other.m_Navigation),
      m_Transition(_other.m_Transition), m_Colors(_other.m_Colors), m_SpriteState(_other.m_SpriteState),
      m_AnimationTriggers(_other.m_AnimationTriggers), m_Interactable(_other.m_Interactable),
      m_TargetGraphic(_other.m_TargetGraphic)
{
}

UISelectable::~UISelectable()
{
    // A control torn down without its disabled hook must not stay in the registry.
    Registry& registry = Selectables();
    if (m_CurrentIndex < 0 || m_CurrentIndex >= registry.count || registry.items[m_CurrentIndex] != this)
        return;
    // The last control fills the gap: removing index 1 of 3 drops count to 2, moves the control at
    // 2 into slot 1 and writes 1 into its m_CurrentIndex. The slot at count is cleared last,
    // because when this control is itself the last one both indices name the same slot and an
    // earlier clear would lead to a null dereference.
    --registry.count;
    registry.items[m_CurrentIndex] = registry.items[registry.count];
    registry.items[m_CurrentIndex]->m_CurrentIndex = m_CurrentIndex;
    registry.items[registry.count] = nullptr;
}

// The result is a copy, so controls enabled or disabled while a caller walks it do not shift its
// entries.
std::vector<UISelectable*> UISelectable::allSelectablesArray()
{
    const Registry& registry = Selectables();
    return {registry.items.begin(), registry.items.begin() + registry.count};
}

int UISelectable::allSelectableCount()
{
    return Selectables().count;
}

std::vector<UISelectable*> UISelectable::allSelectables()
{
    return allSelectablesArray();
}

int UISelectable::AllSelectablesNoAlloc(std::span<UISelectable*> _selectables)
{
    const Registry& registry = Selectables();
    // With 5 controls and room for 3, the first 3 are copied; with room for 8, entries 5 to 7 keep
    // their old contents.
    const int copied = std::min(registry.count, static_cast<int>(_selectables.size()));
    std::copy_n(registry.items.begin(), copied, _selectables.begin());
    return copied;
}

int UISelectable::allSelectablesCapacity()
{
    return static_cast<int>(Selectables().items.size());
}

void UISelectable::SetNavigation(const UINavigation& _navigation)
{
    if (UISetPropertyUtility::SetStruct(m_Navigation, _navigation))
        OnSetProperty();
    // Not part of the equality, so stored on its own.
    m_Navigation.m_WrapAround = _navigation.m_WrapAround;
}

void UISelectable::SetTransition(Transition _transition)
{
    if (UISetPropertyUtility::SetStruct(m_Transition, _transition))
        OnSetProperty();
}

void UISelectable::SetColors(const UIColorBlock& _colors)
{
    if (UISetPropertyUtility::SetStruct(m_Colors, _colors))
        OnSetProperty();
}

void UISelectable::SetSpriteState(const UISpriteState& _spriteState)
{
    if (UISetPropertyUtility::SetStruct(m_SpriteState, _spriteState))
        OnSetProperty();
}

void UISelectable::SetAnimationTriggers(const UIAnimationTriggers& _triggers)
{
    if (UISetPropertyUtility::SetStruct(m_AnimationTriggers, _triggers))
        OnSetProperty();
}

Engine::UI::Graphic* UISelectable::targetGraphic() const
{
    return m_TargetGraphic.Get();
}

void UISelectable::SetTargetGraphic(Engine::UI::Graphic* _graphic)
{
    if (UISetPropertyUtility::SetClass(m_TargetGraphic, _graphic))
        OnSetProperty();
}

void UISelectable::SetInteractable(bool _interactable)
{
    if (!UISetPropertyUtility::SetStruct(m_Interactable, _interactable))
        return;
    Engine::UI::EventSystem* system = Engine::UI::EventSystem::current();
    // m_Interactable is already false here, so an OnDeselect caused by this call only clears
    // m_HasSelection; OnSetProperty then shows Disabled.
    if (!m_Interactable && system != nullptr && system->currentSelectedGameObject() == &gameObject())
        system->SetSelectedGameObject(nullptr);
    OnSetProperty();
}

Engine::UI::Image* UISelectable::image() const
{
    return dynamic_cast<Engine::UI::Image*>(m_TargetGraphic.Get());
}

void UISelectable::SetImage(Engine::UI::Image* _image)
{
    m_TargetGraphic = _image;
}

bool UISelectable::IsInteractable() const
{
    return m_GroupsAllowInteraction && m_Interactable;
}

bool UISelectable::IsPressed() const
{
    return IsActive() && IsInteractable() && m_IsPointerDown;
}

bool UISelectable::IsHighlighted() const
{
    return IsActive() && IsInteractable() && m_IsPointerInside && !m_IsPointerDown && !m_HasSelection;
}

// The order of the tests is the priority: a selected control under the pointer reads Selected, not
// Highlighted, and a held one reads Pressed even after the pointer has left it.
UISelectable::SelectionState UISelectable::currentSelectionState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (m_IsPointerDown)
        return SelectionState::Pressed;
    if (m_HasSelection)
        return SelectionState::Selected;
    if (m_IsPointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Works on a non-interactable control as well, which is how Disabled gets shown; the check in
// EvaluateAndTransitionToSelectionState would skip it.
void UISelectable::OnSetProperty()
{
    DoStateTransition(currentSelectionState(), false);
}

void UISelectable::EvaluateAndTransitionToSelectionState()
{
    if (!IsActive() || !IsInteractable())
        return;
    DoStateTransition(currentSelectionState(), false);
}

void UISelectable::CollectGraphics()
{
    graphics = GetComponentsInChildren<Engine::UI::Graphic>(true);
}

void UISelectable::StartColorTween(Engine::UI::Color _target, bool _instant)
{
    const float duration = _instant ? 0.0f : m_Colors.m_FadeDuration;
    for (Engine::UI::Graphic* graphic : graphics)
        if (graphic != nullptr)
            graphic->CrossFadeColor(_target, duration, true, true);
}

void UISelectable::DoSpriteSwap(const std::string& _sprite)
{
    if (Engine::UI::Image* target = image())
        target->SetOverrideSprite(_sprite);
}

void UISelectable::DoStateTransition(SelectionState _state, bool _instant)
{
    CollectGraphics();
    // An inactive control shows nothing; OnEnabled shows the current state at once when it comes
    // back.
    if (!gameObject().activeInHierarchy())
        return;

    Engine::UI::Color tint;
    std::string sprite;
    switch (_state)
    {
    case SelectionState::Normal:
        tint = m_Colors.m_NormalColor;
        break;
    case SelectionState::Highlighted:
        tint = m_Colors.m_HighlightedColor;
        sprite = m_SpriteState.m_HighlightedSprite;
        break;
    case SelectionState::Pressed:
        tint = m_Colors.m_PressedColor;
        sprite = m_SpriteState.m_PressedSprite;
        break;
    case SelectionState::Selected:
        tint = m_Colors.m_SelectedColor;
        sprite = m_SpriteState.m_SelectedSprite;
        break;
    case SelectionState::Disabled:
        tint = m_Colors.m_DisabledColor;
        sprite = m_SpriteState.m_DisabledSprite;
        break;
    }

    switch (m_Transition)
    {
    case Transition::ColorTint:
        StartColorTween(Scaled(tint, m_Colors.m_ColorMultiplier), _instant);
        break;
    case Transition::SpriteSwap:
        DoSpriteSwap(sprite);
        break;
    case Transition::None:
    case Transition::Animation:
        break;
    }
}

// Shows the untinted look, plain white without the multiplier, rather than m_NormalColor. It has
// no active check like the one in DoStateTransition, since OnDisabled calls it when the object may
// already be inactive.
void UISelectable::InstantClearState()
{
    m_IsPointerInside = false;
    m_IsPointerDown = false;
    m_HasSelection = false;
    switch (m_Transition)
    {
    case Transition::ColorTint:
        CollectGraphics();
        StartColorTween({1, 1, 1, 1}, true);
        break;
    case Transition::SpriteSwap:
        DoSpriteSwap({});
        break;
    case Transition::None:
    case Transition::Animation:
        break;
    }
}

// Walks from the control's own object to the root, nearest groups first. Blocking is tested before
// ignoreParentGroups, so a group that is non-interactable and also ignores its parents still
// blocks, while an interactable one that ignores them ends the walk with true even below a
// blocking ancestor. Without groups the result is true.
bool UISelectable::ParentGroupAllowsInteraction() const
{
    for (const Engine::GameObject* object = &gameObject(); object != nullptr; object = object->parent())
        for (const Engine::UI::CanvasGroup* group : object->GetComponents<Engine::UI::CanvasGroup>())
        {
            if (group->enabled() && !group->interactable())
                return false;
            if (group->ignoreParentGroups())
                return true;
        }
    return true;
}

void UISelectable::OnCanvasGroupsChanged()
{
    const bool allowed = ParentGroupAllowsInteraction();
    if (allowed == m_GroupsAllowInteraction)
        return;
    m_GroupsAllowInteraction = allowed;
    OnSetProperty();
}

UISelectable* UISelectable::FindSelectable(Engine::Vector3 _direction) const
{
    const Engine::Vector3 direction = Engine::UI::NavigationDirection(_direction);
    const bool wrap = m_Navigation.m_WrapAround && (m_Navigation.m_Mode == UINavigation::Mode::Horizontal ||
                                                    m_Navigation.m_Mode == UINavigation::Mode::Vertical);
    Engine::UI::NavigationSearch<UISelectable> search(Engine::UI::NavigationOrigin(*this, direction),
                                                      direction, wrap);
    const Registry& registry = Selectables();
    for (int i = 0; i < registry.count; ++i)
    {
        UISelectable* candidate = registry.items[i];
        if (candidate == this || !candidate->IsInteractable() ||
            candidate->m_Navigation.m_Mode == UINavigation::Mode::None)
            continue;
        search.Consider(candidate, Engine::UI::NavigationCentre(*candidate));
    }
    return search.Result();
}

// The bit test lets Automatic (3) match both axes, 3 & 1 = 1 and 3 & 2 = 2, while Horizontal on a
// vertical move gives 1 & 2 = 0 and no target. The direction turns with the control: rotated 180
// degrees about z, its left {-1, 0, 0} searches toward world right. Explicit mode returns its
// target without asking whether it is interactable.
UISelectable* UISelectable::FindSelectableToward(const Engine::Handle<UISelectable>& _explicit, int _axisBit,
                                                 Engine::Vector3 _localDirection) const
{
    if (m_Navigation.m_Mode == UINavigation::Mode::Explicit)
        return _explicit.Get();
    if ((static_cast<int>(m_Navigation.m_Mode) & _axisBit) != 0)
        return FindSelectable(transform().rotation() * _localDirection);
    return nullptr;
}

UISelectable* UISelectable::FindSelectableOnLeft() const
{
    return FindSelectableToward(m_Navigation.m_SelectOnLeft, kHorizontalBit, {-1, 0, 0});
}

UISelectable* UISelectable::FindSelectableOnRight() const
{
    return FindSelectableToward(m_Navigation.m_SelectOnRight, kHorizontalBit, Engine::Vector3::right());
}

UISelectable* UISelectable::FindSelectableOnUp() const
{
    return FindSelectableToward(m_Navigation.m_SelectOnUp, kVerticalBit, Engine::Vector3::up());
}

UISelectable* UISelectable::FindSelectableOnDown() const
{
    return FindSelectableToward(m_Navigation.m_SelectOnDown, kVerticalBit, {0, -1, 0});
}

void UISelectable::Select()
{
    Engine::UI::EventSystem* system = Engine::UI::EventSystem::current();
    // IsVisible turns true at the start of a show, so a control can be selected while it is still
    // animating in.
    if (system == nullptr || system->alreadySelecting() || !IsVisible())
        return;
    system->SetSelectedGameObject(&gameObject());
}

void UISelectable::Navigate(Engine::UI::AxisEventData& _eventData, UISelectable* _target)
{
    if (_target != nullptr && _target->IsActive())
        _eventData.SetSelectedObject(&_target->gameObject());
}

void UISelectable::OnMove(Engine::UI::AxisEventData& _eventData)
{
    switch (_eventData.moveDir)
    {
    case Engine::UI::eMoveDirection::Left:
        Navigate(_eventData, FindSelectableOnLeft());
        break;
    case Engine::UI::eMoveDirection::Up:
        Navigate(_eventData, FindSelectableOnUp());
        break;
    case Engine::UI::eMoveDirection::Right:
        Navigate(_eventData, FindSelectableOnRight());
        break;
    case Engine::UI::eMoveDirection::Down:
        Navigate(_eventData, FindSelectableOnDown());
        break;
    case Engine::UI::eMoveDirection::None:
        break;
    }
}

void UISelectable::OnPointerDown(Engine::UI::PointerEventData& _eventData)
{
    if (!IsLeftButton(_eventData))
        return;
    Engine::UI::EventSystem* system = Engine::UI::EventSystem::current();
    // Selecting comes first so that the last transition shows Pressed. Mode None still takes the
    // press but not the selection.
    if (IsInteractable() && m_Navigation.m_Mode != UINavigation::Mode::None && system != nullptr)
        system->SetSelectedGameObject(&gameObject(), &_eventData);
    // Recorded even when the control is not interactable; if it becomes interactable while held,
    // it shows Pressed.
    m_IsPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void UISelectable::OnPointerUp(Engine::UI::PointerEventData& _eventData)
{
    if (!IsLeftButton(_eventData))
        return;
    ReleasePointerDown();
}

// What shows next follows from the flags left: Selected if the control holds the selection,
// otherwise Highlighted while the pointer is inside.
void UISelectable::ReleasePointerDown()
{
    m_IsPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void UISelectable::OnPointerEnter(Engine::UI::PointerEventData& /*_eventData*/)
{
    m_IsPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void UISelectable::OnPointerExit(Engine::UI::PointerEventData& /*_eventData*/)
{
    m_IsPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void UISelectable::OnSelect(Engine::UI::BaseEventData& /*_eventData*/)
{
    m_HasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void UISelectable::OnDeselect(Engine::UI::BaseEventData& /*_eventData*/)
{
    m_HasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void UISelectable::Init()
{
    UIElement::Init();
    if (Engine::FeedbackPlayer* player = FbClick.Get();
        player != nullptr && player->InitializationMode == Engine::eInitializationMode::Script)
        player->Initialization(false);
}

// The base call runs the callbacks and listeners first, so a callback that turned the control off
// is overruled by the line after it.
void UISelectable::OnShowComplete()
{
    UIElement::OnShowComplete();
    SetInteractable(true);
}

void UISelectable::Hide(const Action& _actionStart, const Action& _actionComplete, bool _withFeedbacks)
{
    // Comes first so that the control refuses input and gives up the selection before the
    // animation starts. Hide(bool) also passes through here, as the base version calls this
    // overload.
    SetInteractable(false);
    UIElement::Hide(_actionStart, _actionComplete, _withFeedbacks);
}

// Init reaches this through ApplyVisibility, so after creation m_Interactable follows the
// visibility state and not a value set earlier.
void UISelectable::EnableContainer()
{
    UIElement::EnableContainer();
    SetInteractable(true);
}

void UISelectable::DisableContainer()
{
    UIElement::DisableContainer();
    SetInteractable(false);
}

void UISelectable::OnCreated()
{
    // Init runs inside this call, before the fallback graphic is found; a sprite swap there may
    // have no image yet, and OnEnabled shows the state again.
    UIElement::OnCreated();
    if (!m_TargetGraphic)
        m_TargetGraphic = GetComponent<Engine::UI::Graphic>();
}

void UISelectable::OnEnabled()
{
    // A second enable without a disable would register the control twice.
    if (m_EnableCalled)
        return;
    UIElement::OnEnabled();

    Registry& registry = Selectables();
    if (registry.count == static_cast<int>(registry.items.size()))
        registry.items.resize(registry.items.size() * 2, nullptr);
    // InstantClearState dropped the flag at the last disable, while the event system may still
    // hold this object as its selection.
    Engine::UI::EventSystem* system = Engine::UI::EventSystem::current();
    if (system != nullptr && system->currentSelectedGameObject() == &gameObject())
        m_HasSelection = true;
    m_CurrentIndex = registry.count;
    registry.items[m_CurrentIndex] = this;
    ++registry.count;

    // Press and group state may be stale after a time disabled, so both are settled before the
    // transition reads them. It is instant, so there is no fade from the earlier look.
    m_IsPointerDown = false;
    m_GroupsAllowInteraction = ParentGroupAllowsInteraction();
    DoStateTransition(currentSelectionState(), true);
    m_EnableCalled = true;
}

void UISelectable::OnDisabled()
{
    if (!m_EnableCalled)
        return;
    Registry& registry = Selectables();
    // Fills the gap as the destructor does; the -1 then makes the destructor leave the registry
    // alone.
    --registry.count;
    registry.items[m_CurrentIndex] = registry.items[registry.count];
    registry.items[m_CurrentIndex]->m_CurrentIndex = m_CurrentIndex;
    registry.items[registry.count] = nullptr;
    m_CurrentIndex = -1;

    InstantClearState();
    UIElement::OnDisabled();
    m_EnableCalled = false;
}

void UISelectable::OnParentChanged()
{
    UIElement::OnParentChanged();
    OnCanvasGroupsChanged();
}

void UISelectable::OnCanvasGroupChanged()
{
    UIElement::OnCanvasGroupChanged();
    OnCanvasGroupsChanged();
}

// An animation may have written the fields directly, past the setters, so the state is shown again
// without testing for a change.
void UISelectable::OnAnimationApplied()
{
    UIElement::OnAnimationApplied();
    OnSetProperty();
}

void UISelectable::OnAppFocus(bool _focused)
{
    UIElement::OnAppFocus(_focused);
    // A press held while focus goes may never get its pointer up, so it is dropped here; the hover
    // and selection flags go with it, and an unpressed control is left alone.
    if (!_focused && IsPressed())
        InstantClearState();
}

} // namespace QF::UI::Core::Components::Element
