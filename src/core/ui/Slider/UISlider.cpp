/*
 * Turns pointer presses, drags, arrow moves and setter calls into one clamped value, and shows it
 * through the anchors of a fill and a handle. Value changes from these inputs meet in Set, which
 * clamps, stores, redraws and then raises the event. Drawing and dragging rely on the parent rects
 * found by UpdateCachedReferences, so that must run first, as it does on enable and when a rect is
 * replaced. Animation writes the value without Set and is reconciled afterwards in
 * OnAnimationApplied.
 */
#include "core/ui/Slider/UISlider.h"

#include "core/ui/Utilities/UIMultipleDisplayUtilities.h"
#include "core/ui/Utilities/UISetPropertyUtility.h"

#include <engine/GameObject.h>
#include <engine/ui/AxisEventData.h>
#include <engine/ui/Image.h>
#include <engine/ui/PointerEventData.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/RectTransformUtility.h>

#include <algorithm>
#include <cmath>

namespace QF::UI::Core::Components::Slider
{
namespace
{

using Utilities::UISetPropertyUtility;

constexpr float kStepFraction = 0.1f;

// Returns a reference so that UpdateVisuals can write one component of an anchor and leave the
// other at its full-stretch default.
float& AlongRef(Engine::Vector2& _vector, UISlider::Axis _axis)
{
    return _axis == UISlider::Axis::Horizontal ? _vector.x : _vector.y;
}

float Along(Engine::Vector2 _vector, UISlider::Axis _axis)
{
    return _axis == UISlider::Axis::Horizontal ? _vector.x : _vector.y;
}

float Clamp01(float _value)
{
    return std::clamp(_value, 0.0f, 1.0f);
}

// Nearest whole number, halves to the even neighbour.
float RoundHalfToEven(float _value)
{
    // Follows the floating-point rounding mode, which by default takes halves to the even
    // neighbour.
    return std::nearbyint(_value);
}

} // namespace

// Members not listed here start at their defaults, so listeners of the source's event are not
// carried over. A new setting has to be added to this list by hand.
UISlider::UISlider(const UISlider& _other)
    : UISelectable(_other), IDragHandler(_other), IInitializePotentialDragHandler(_other),
      ICanvasElement(_other), m_FillRect(_other.m_FillRect), m_HandleRect(_other.m_HandleRect),
      m_Direction(_other.m_Direction), m_MinValue(_other.m_MinValue), m_MaxValue(_other.m_MaxValue),
      m_WholeNumbers(_other.m_WholeNumbers), m_Value(_other.m_Value)
{
}

Engine::UI::RectTransform* UISlider::fillRect() const
{
    return m_FillRect.Get();
}

void UISlider::SetFillRect(Engine::UI::RectTransform* _rect)
{
    if (!UISetPropertyUtility::SetClass(m_FillRect, _rect))
        return;
    // The parent and image must be looked up before drawing, or the new rect would be drawn with
    // those of the old one. Passing the slider's own rect ends as no fill, because the lookup
    // clears it.
    UpdateCachedReferences();
    UpdateVisuals();
}

Engine::UI::RectTransform* UISlider::handleRect() const
{
    return m_HandleRect.Get();
}

void UISlider::SetHandleRect(Engine::UI::RectTransform* _rect)
{
    if (!UISetPropertyUtility::SetClass(m_HandleRect, _rect))
        return;
    UpdateCachedReferences();
    UpdateVisuals();
}

void UISlider::SetDirection(Direction _direction)
{
    if (UISetPropertyUtility::SetStruct(m_Direction, _direction))
        UpdateVisuals();
}

void UISlider::SetDirection(Direction _direction, bool _includeRectLayouts)
{
    // Both are derived from m_Direction, so they have to be read before it changes.
    const Axis oldAxis = axis();
    const bool oldReverse = reverseValue();
    SetDirection(_direction);
    if (!_includeRectLayouts)
        return;
    // The two flips are independent: LeftToRight to RightToLeft needs only the second, LeftToRight
    // to BottomToTop only the first, and LeftToRight to TopToBottom both.
    if (axis() != oldAxis)
        Engine::UI::RectTransformUtility::FlipLayoutAxes(rectTransform(), true, true);
    if (reverseValue() != oldReverse)
        Engine::UI::RectTransformUtility::FlipLayoutOnAxis(
            rectTransform(), static_cast<Engine::UI::eAxis>(axis()), true, true);
}

void UISlider::SetMinValue(float _value)
{
    if (!UISetPropertyUtility::SetStruct(m_MinValue, _value))
        return;
    Set(m_Value, true);
    // Set returns early when the value still fits, yet its share of the range has changed, so the
    // redraw is needed here too.
    UpdateVisuals();
}

void UISlider::SetMaxValue(float _value)
{
    if (!UISetPropertyUtility::SetStruct(m_MaxValue, _value))
        return;
    Set(m_Value, true);
    // A value of 5 stays 5 when the maximum goes from 10 to 20, but its normalized position drops
    // from 0.5 to 0.25.
    UpdateVisuals();
}

void UISlider::SetWholeNumbers(bool _wholeNumbers)
{
    if (!UISetPropertyUtility::SetStruct(m_WholeNumbers, _wholeNumbers))
        return;
    // Turning whole numbers on stores the rounded value, so turning them off again does not bring
    // the fraction back.
    Set(m_Value, true);
    UpdateVisuals();
}

float UISlider::value() const
{
    // Rounds on reading as well, since m_Value may hold a fraction until ClampValue has been
    // applied to it.
    return m_WholeNumbers ? RoundHalfToEven(m_Value) : m_Value;
}

void UISlider::SetValue(float _value)
{
    Set(_value, true);
}

void UISlider::SetValueWithoutNotify(float _input)
{
    Set(_input, false);
}

float UISlider::normalizedValue() const
{
    // Keeps an empty range from dividing by zero.
    if (Engine::Approximately(m_MinValue, m_MaxValue))
        return 0.0f;
    return Clamp01((value() - m_MinValue) / (m_MaxValue - m_MinValue));
}

void UISlider::SetNormalizedValue(float _value)
{
    // The inverse of normalizedValue: 0.25 on a range of 0 to 8 asks for 2. Set then rounds the
    // result if whole numbers are on.
    SetValue(m_MinValue + Clamp01(_value) * (m_MaxValue - m_MinValue));
}

float UISlider::stepSize() const
{
    // A range of 0 to 50 steps by 5 without whole numbers.
    return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * kStepFraction;
}

UISlider::Axis UISlider::axis() const
{
    return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? Axis::Horizontal
                                                                                          : Axis::Vertical;
}

bool UISlider::reverseValue() const
{
    return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
}

float UISlider::ClampValue(float _input) const
{
    // Not std::clamp: a minimum above the maximum happens between two setter calls.
    float clamped = _input;
    // The minimum is tested first. With a minimum of 5 and a maximum of 1, an input of 3 gives 5
    // and an input of 7 gives 1.
    if (clamped < m_MinValue)
        clamped = m_MinValue;
    else if (clamped > m_MaxValue)
        clamped = m_MaxValue;
    return m_WholeNumbers ? RoundHalfToEven(clamped) : clamped;
}

void UISlider::Set(float _input, bool _sendCallback)
{
    const float newValue = ClampValue(_input);
    // An unchanged value raises no event, so a listener that sets the same value again does not
    // start a loop.
    if (m_Value == newValue)
        return;
    m_Value = newValue;
    // Drawn before the event, so listeners find the fill and handle already in their new place.
    UpdateVisuals();
    if (_sendCallback)
        m_OnValueChanged.Invoke(newValue);
}

void UISlider::UpdateCachedReferences()
{
    Engine::UI::RectTransform* own = GetComponent<Engine::UI::RectTransform>();
    Engine::UI::RectTransform* fill = m_FillRect.Get();
    // The slider must not drive its own anchors, so its own rect is treated like an absent one and
    // the field itself is cleared.
    if (fill != nullptr && fill != own)
    {
        m_FillImage = fill->GetComponent<Engine::UI::Image>();
        m_FillContainerRect = fill->parentRect();
    }
    else
    {
        m_FillRect.Reset();
        m_FillContainerRect.Reset();
        m_FillImage.Reset();
    }

    Engine::UI::RectTransform* handle = m_HandleRect.Get();
    // Same rule as for the fill; the handle needs only its parent, which is also the preferred
    // area for dragging.
    if (handle != nullptr && handle != own)
        m_HandleContainerRect = handle->parentRect();
    else
    {
        m_HandleRect.Reset();
        m_HandleContainerRect.Reset();
    }
}

void UISlider::UpdateVisuals()
{
    // Drops the claims from the previous call first, so a rect that has since been replaced does
    // not stay marked as driven.
    m_Tracker.Clear();
    const Axis along = axis();
    const float normalized = normalizedValue();

    if (m_FillContainerRect && m_FillRect)
    {
        m_Tracker.Add(this, *m_FillRect,
                      Engine::UI::eDrivenProperties::AnchorMinX | Engine::UI::eDrivenProperties::AnchorMinY |
                          Engine::UI::eDrivenProperties::AnchorMaxX |
                          Engine::UI::eDrivenProperties::AnchorMaxY);
        // Starts from a full stretch and moves one edge. At 0.25, left to right gives a maximum x
        // of 0.25, while right to left gives a minimum x of 0.75.
        Engine::Vector2 anchorMin{0, 0};
        Engine::Vector2 anchorMax{1, 1};
        Engine::UI::Image* image = m_FillImage.Get();
        // A filled image shows the value by its fill amount, so its anchors stay fully stretched.
        if (image != nullptr && image->type() == Engine::UI::eImageType::Filled)
            image->SetFillAmount(normalized);
        else if (reverseValue())
            AlongRef(anchorMin, along) = 1.0f - normalized;
        else
            AlongRef(anchorMax, along) = normalized;
        m_FillRect->SetAnchors(anchorMin, anchorMax);
    }

    if (m_HandleContainerRect && m_HandleRect)
    {
        m_Tracker.Add(this, *m_HandleRect,
                      Engine::UI::eDrivenProperties::AnchorMinX | Engine::UI::eDrivenProperties::AnchorMinY |
                          Engine::UI::eDrivenProperties::AnchorMaxX |
                          Engine::UI::eDrivenProperties::AnchorMaxY);
        Engine::Vector2 anchorMin{0, 0};
        Engine::Vector2 anchorMax{1, 1};
        // Both anchors meet at one point along the axis, so the handle moves without stretching
        // that way; across the axis it spans its parent.
        AlongRef(anchorMin, along) = AlongRef(anchorMax, along) =
            reverseValue() ? 1.0f - normalized : normalized;
        m_HandleRect->SetAnchors(anchorMin, anchorMax);
    }
}

bool UISlider::MayDrag(const Engine::UI::PointerEventData& _eventData) const
{
    return IsActive() && IsInteractable() && _eventData.button == Engine::UI::eInputButton::Left;
}

void UISlider::UpdateDrag(const Engine::UI::PointerEventData& _eventData,
                          const Engine::UI::ICanvasCamera* _camera)
{
    // The handle's parent is the track the handle moves in, so it comes before the fill's. With
    // neither rect the pointer has nothing to be measured against and the value stays.
    Engine::UI::RectTransform* clickRect =
        m_HandleContainerRect ? m_HandleContainerRect.Get() : m_FillContainerRect.Get();
    if (clickRect == nullptr)
        return;
    const Engine::UI::Rect rect = clickRect->rect();
    // A collapsed track would make the division below meaningless.
    const float size = Along(rect.size(), axis());
    if (size <= 0.0f)
        return;
    Engine::Vector2 position;
    if (!Utilities::UIMultipleDisplayUtilities::GetRelativeMousePositionForDrag(_eventData, position))
        return;
    Engine::Vector2 local;
    if (!Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, position, _camera,
                                                                              local))
        return;
    // Subtracting the minimum corner measures from the track's edge. On a track 200 wide starting
    // at -100, a local x of 50 with no grab offset is 150 / 200 = 0.75; a reversed slider takes
    // 0.25.
    const Engine::Vector2 fromCorner = local - rect.min() - m_Offset;
    const float normalized = Clamp01(Along(fromCorner, axis()) / size);
    SetNormalizedValue(reverseValue() ? 1.0f - normalized : normalized);
}

void UISlider::OnPointerDown(Engine::UI::PointerEventData& _eventData)
{
    // Checked before the base call, so a refused press does not reach the base class either.
    if (!MayDrag(_eventData))
        return;
    UISelectable::OnPointerDown(_eventData);

    // An offset left from an earlier grab would shift a press on the bare track.
    m_Offset = {};
    Engine::UI::RectTransform* handle = m_HandleRect.Get();
    const Engine::Vector2 pressed = _eventData.pointerPressRaycast.screenPosition;
    if (m_HandleContainerRect && handle != nullptr &&
        Engine::UI::RectTransformUtility::RectangleContainsScreenPoint(*handle, pressed,
                                                                       _eventData.enterEventCamera()))
    {
        Engine::Vector2 local;
        // The grab point is kept so that later drags subtract it and the handle does not jump to
        // centre itself on the pointer.
        if (Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handle, pressed, _eventData.pressEventCamera(), local))
            m_Offset = local;
        // Pressing the handle leaves the value alone; it changes only once a drag follows.
        return;
    }
    UpdateDrag(_eventData, _eventData.pressEventCamera());
}

void UISlider::OnDrag(Engine::UI::PointerEventData& _eventData)
{
    if (!MayDrag(_eventData))
        return;
    UpdateDrag(_eventData, _eventData.pressEventCamera());
}

void UISlider::OnInitializePotentialDrag(Engine::UI::PointerEventData& _eventData)
{
    _eventData.useDragThreshold = false;
}

void UISlider::OnMove(Engine::UI::AxisEventData& _eventData)
{
    if (!IsActive() || !IsInteractable())
    {
        UISelectable::OnMove(_eventData);
        return;
    }
    // Left and down lower the value, right and up raise it; a reversed slider the other way.
    const float step = reverseValue() ? -stepSize() : stepSize();
    switch (_eventData.moveDir)
    {
    case Engine::UI::eMoveDirection::Left:
        // A neighbour on this side takes the move through the base class; without one the value
        // steps, and Set stops it at the range's ends. In Automatic navigation the overridden
        // finder returns null along the slider's axis, so the step wins.
        if (axis() == Axis::Horizontal && FindSelectableOnLeft() == nullptr)
            Set(value() - step, true);
        else
            UISelectable::OnMove(_eventData);
        break;
    case Engine::UI::eMoveDirection::Right:
        if (axis() == Axis::Horizontal && FindSelectableOnRight() == nullptr)
            Set(value() + step, true);
        else
            UISelectable::OnMove(_eventData);
        break;
    // On a horizontal slider up and down go to the base class, which leaves them for navigation.
    case Engine::UI::eMoveDirection::Up:
        if (axis() == Axis::Vertical && FindSelectableOnUp() == nullptr)
            Set(value() + step, true);
        else
            UISelectable::OnMove(_eventData);
        break;
    case Engine::UI::eMoveDirection::Down:
        if (axis() == Axis::Vertical && FindSelectableOnDown() == nullptr)
            Set(value() - step, true);
        else
            UISelectable::OnMove(_eventData);
        break;
    case Engine::UI::eMoveDirection::None:
        UISelectable::OnMove(_eventData);
        break;
    }
}

bool UISlider::OwnsAxis(Axis _axis) const
{
    return navigation().m_Mode == Element::UINavigation::Mode::Automatic && axis() == _axis;
}

// The four finders return null along the slider's own axis in Automatic mode, which OnMove takes
// as leave to step. Across the axis, and in other modes, the base class chooses the neighbour.
Element::UISelectable* UISlider::FindSelectableOnLeft() const
{
    return OwnsAxis(Axis::Horizontal) ? nullptr : UISelectable::FindSelectableOnLeft();
}

Element::UISelectable* UISlider::FindSelectableOnRight() const
{
    return OwnsAxis(Axis::Horizontal) ? nullptr : UISelectable::FindSelectableOnRight();
}

Element::UISelectable* UISlider::FindSelectableOnUp() const
{
    return OwnsAxis(Axis::Vertical) ? nullptr : UISelectable::FindSelectableOnUp();
}

Element::UISelectable* UISlider::FindSelectableOnDown() const
{
    return OwnsAxis(Axis::Vertical) ? nullptr : UISelectable::FindSelectableOnDown();
}

void UISlider::OnEnabled()
{
    UISelectable::OnEnabled();
    UpdateCachedReferences();
    // Brings a stored value into range without notifying listeners. The redraw that follows is
    // still needed, because Set skips it when the value was already valid.
    Set(m_Value, false);
    UpdateVisuals();
}

void UISlider::OnDisabled()
{
    // Gives up the driven anchors while the slider is disabled; enabling it claims them again
    // through UpdateVisuals.
    m_Tracker.Clear();
    UISelectable::OnDisabled();
}

void UISlider::OnFrame()
{
    UISelectable::OnFrame();
    if (!m_DelayedUpdateVisuals)
        return;
    // Cleared before the redraw, so one postponed request leads to one update.
    m_DelayedUpdateVisuals = false;
    Set(m_Value, false);
    UpdateVisuals();
}

void UISlider::OnRectResized()
{
    UISelectable::OnRectResized();
    // An inactive slider can skip this, since OnEnabled redraws it.
    if (!IsActive())
        return;
    // Anchors written while a layout pass places rects would be overwritten by it: wait for the next frame.
    if (Engine::UI::CanvasUpdateRegistry::IsRebuildingLayout())
        m_DelayedUpdateVisuals = true;
    else
        UpdateVisuals();
}

void UISlider::OnAnimationApplied()
{
    // Animation may have written m_Value directly, so it is clamped here rather than through Set,
    // which would have no earlier value to compare with.
    m_Value = ClampValue(m_Value);
    // This default equals the new position, so a slider with neither fill nor handle raises no
    // event here.
    float shownBefore = normalizedValue();
    Engine::UI::RectTransform* fill = m_FillRect.Get();
    Engine::UI::RectTransform* handle = m_HandleRect.Get();
    Engine::UI::Image* image = m_FillImage.Get();
    if (m_FillContainerRect && fill != nullptr)
    {
        // The old position is read back from what is still on screen: the fill if present, else
        // the handle. If the fill's edge stands at 0.3 and the animated value is 0.5 on a range of
        // 0 to 1, the two differ and the event carries 0.5.
        if (image != nullptr && image->type() == Engine::UI::eImageType::Filled)
            shownBefore = image->fillAmount();
        else
            shownBefore =
                reverseValue() ? 1.0f - Along(fill->anchorMin(), axis()) : Along(fill->anchorMax(), axis());
    }
    else if (m_HandleContainerRect && handle != nullptr)
        shownBefore =
            reverseValue() ? 1.0f - Along(handle->anchorMin(), axis()) : Along(handle->anchorMin(), axis());

    // Must come after the readings above, because it overwrites the anchors and fill amount they
    // use.
    UpdateVisuals();
    if (shownBefore != normalizedValue())
        m_OnValueChanged.Invoke(m_Value);
    UISelectable::OnAnimationApplied();
}

} // namespace QF::UI::Core::Components::Slider
