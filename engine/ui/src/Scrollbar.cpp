/*
 * Turns pointer drags and navigation moves into a value from 0 to 1 and shows it by anchoring a
 * handle inside its parent rectangle. Input ends in Set, which stores the clamped raw value, then
 * redraws and notifies only if the snapped result of value() changed. UpdateVisuals maps value and
 * size to anchors, and OnDrag does the inverse from a cursor position. A drag relies on the offset
 * that OnBeginDrag stores for the OnDrag calls after it.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/GameObject.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{
namespace
{
float Clamp01(float _value)
{
    return std::clamp(_value, 0.0f, 1.0f);
}
float Along(Vector2 _v, eAxis _axis)
{
    return _axis == eAxis::Horizontal ? _v.x : _v.y;
}
} // namespace

// The copy does not take over the source's m_OnValueChanged listeners or its m_Offset, so changes
// to it do not call back into the source's subscribers.
Scrollbar::Scrollbar(const Scrollbar& _other)
    : Selectable(_other), IInitializePotentialDragHandler(_other), IBeginDragHandler(_other),
      IDragHandler(_other), m_HandleRect(_other.m_HandleRect), m_Direction(_other.m_Direction),
      m_Value(_other.m_Value), m_Size(_other.m_Size), m_NumberOfSteps(_other.m_NumberOfSteps)
{
}

void Scrollbar::SetHandleRect(RectTransform* _handle)
{
    m_HandleRect = _handle;
    UpdateVisuals();
}

void Scrollbar::SetDirection(eScrollbarDirection _direction)
{
    m_Direction = _direction;
    UpdateVisuals();
}

eAxis Scrollbar::axis() const
{
    return (m_Direction == eScrollbarDirection::LeftToRight ||
            m_Direction == eScrollbarDirection::RightToLeft)
               ? eAxis::Horizontal
               : eAxis::Vertical;
}

bool Scrollbar::reversed() const
{
    return m_Direction == eScrollbarDirection::RightToLeft || m_Direction == eScrollbarDirection::TopToBottom;
}

// Snapping happens on reading, while m_Value keeps the raw position. With 5 steps the divisor is
// 4, so a raw 0.6 becomes round(2.4) / 4 = 0.5. Counts of 0 and 1 mean no snapping, which also
// keeps the divisor above zero.
float Scrollbar::value() const
{
    if (m_NumberOfSteps > 1)
    {
        const float steps = static_cast<float>(m_NumberOfSteps - 1);
        return std::round(m_Value * steps) / steps;
    }
    return m_Value;
}

void Scrollbar::Set(float _value, bool _notify)
{
    // Snapped values are compared, so with 5 steps a move from 0.5 to 0.6 is stored but causes
    // neither redraw nor event.
    const float previous = value();
    m_Value = Clamp01(_value);
    if (previous == value())
        return;
    // The handle is redrawn before listeners run, so they see value and anchors in agreement.
    UpdateVisuals();
    if (_notify)
        m_OnValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float _size)
{
    // The size is the share of the container that the handle covers; the stored value stays as it
    // is when the size changes.
    m_Size = Clamp01(_size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int _steps)
{
    // Negative counts become 0, which value() treats as continuous.
    m_NumberOfSteps = std::max(0, _steps);
    Set(m_Value, true);
    UpdateVisuals();
}

// Gap between two neighbouring snap positions: 5 steps give 0.25. Without snapping,
// kDefaultKeyStep is used instead.
float Scrollbar::stepSize() const
{
    return m_NumberOfSteps > 1 ? 1.0f / static_cast<float>(m_NumberOfSteps - 1) : kDefaultKeyStep;
}

RectTransform* Scrollbar::containerRect() const
{
    RectTransform* handle = handleRect();
    return handle != nullptr ? handle->parentRect() : nullptr;
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = handleRect();
    if (handle == nullptr)
        return;
    // The handle can travel only over the part it does not cover. Value 0.25 with size 0.2 gives
    // movement 0.2, so the anchors run from 0.2 to 0.4, or from 0.6 to 0.8 when reversed.
    const float movement = Clamp01(value()) * (1.0f - m_Size);
    const float low = reversed() ? 1.0f - movement - m_Size : movement;
    const float high = reversed() ? 1.0f - movement : movement + m_Size;
    // The cross axis keeps anchors 0 and 1, so the handle spans the container's full thickness.
    Vector2 anchorMin{0.0f, 0.0f};
    Vector2 anchorMax{1.0f, 1.0f};
    if (axis() == eAxis::Horizontal)
    {
        anchorMin.x = low;
        anchorMax.x = high;
    }
    else
    {
        anchorMin.y = low;
        anchorMax.y = high;
    }
    handle->SetAnchors(anchorMin, anchorMax);
}

void Scrollbar::OnEnabled()
{
    Selectable::OnEnabled();
    UpdateVisuals();
}

// OnDrag repeats this test for each event, so a scrollbar disabled in mid-drag stops following the
// pointer.
bool Scrollbar::MayDrag(const PointerEventData& _eventData) const
{
    return IsActive() && IsInteractable() && _eventData.button == eInputButton::Left;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& _eventData)
{
    _eventData.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& _eventData)
{
    RectTransform* handle = handleRect();
    if (!MayDrag(_eventData) || handle == nullptr || containerRect() == nullptr)
        return;
    // A zero offset remains when the press lands outside the handle, which makes OnDrag centre the
    // handle on the cursor. Inside it, the grabbed point stays under the cursor and the handle
    // does not jump.
    m_Offset = {};
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, _eventData.position,
                                                           _eventData.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, _eventData.position,
                                                                 _eventData.pressEventCamera(), local))
        m_Offset = local - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& _eventData)
{
    RectTransform* handle = handleRect();
    RectTransform* container = containerRect();
    if (!MayDrag(_eventData) || handle == nullptr || container == nullptr)
        return;
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, _eventData.position,
                                                                  _eventData.pressEventCamera(), cursor))
        return;
    const Rect containerBox = container->rect();
    // The handle's lower corner, relative to the container's lower corner.
    const Vector2 handleCenter = cursor - m_Offset - containerBox.min();
    // Subtracting sizeDelta leaves only the size that comes from the anchors, which is the part
    // UpdateVisuals controls.
    const Vector2 stretched = handle->rect().size() - handle->sizeDelta();
    const Vector2 corner = handleCenter - stretched * 0.5f;
    // For a container 200 wide and size 0.25, free is 150 and the stretched handle is 50. A handle
    // centre at 100 puts the corner at 75, so share is 0.5.
    const float free = Along(containerBox.size(), axis()) * (1.0f - m_Size);
    // A handle that fills the container has nowhere to go, and the division below would be by
    // zero.
    if (free <= 0.0f)
        return;
    const float share = Clamp01(Along(corner, axis()) / free);
    SetValue(reversed() ? 1.0f - share : share);
}

void Scrollbar::OnMove(AxisEventData& _eventData)
{
    const eMoveDirection direction = _eventData.moveDir;
    if (!IsActive() || !IsInteractable() || direction == eMoveDirection::None)
    {
        Selectable::OnMove(_eventData);
        return;
    }
    const bool horizontalMove = direction == eMoveDirection::Left || direction == eMoveDirection::Right;
    Selectable* next = direction == eMoveDirection::Left    ? FindSelectableOnLeft()
                       : direction == eMoveDirection::Right ? FindSelectableOnRight()
                       : direction == eMoveDirection::Up    ? FindSelectableOnUp()
                                                            : FindSelectableOnDown();
    // A move adjusts the value only along the scrollbar's own axis and only if no neighbour was
    // found that way; otherwise it is ordinary navigation.
    if ((horizontalMove ? eAxis::Horizontal : eAxis::Vertical) != axis() || next != nullptr)
    {
        Selectable::OnMove(_eventData);
        return;
    }
    const bool towardsMore = direction == eMoveDirection::Right || direction == eMoveDirection::Up;
    // Reversal flips the sign so that the handle follows the key. With RightToLeft and a step of
    // 0.25, Left adds 0.25, which moves the handle left.
    const float step = reversed() ? -stepSize() : stepSize();
    SetValue(value() + (towardsMore ? step : -step));
}

// In Automatic mode the four finders below report no neighbour along the scrollbar's axis. OnMove
// then reaches its value step instead of moving the selection away; the other axis still
// navigates.
bool Scrollbar::KeysAdjustValue(eAxis _axis) const
{
    return navigation().mode == eNavigationMode::Automatic && axis() == _axis;
}

Selectable* Scrollbar::FindSelectableOnLeft() const
{
    return KeysAdjustValue(eAxis::Horizontal) ? nullptr : Selectable::FindSelectableOnLeft();
}

Selectable* Scrollbar::FindSelectableOnRight() const
{
    return KeysAdjustValue(eAxis::Horizontal) ? nullptr : Selectable::FindSelectableOnRight();
}

Selectable* Scrollbar::FindSelectableOnUp() const
{
    return KeysAdjustValue(eAxis::Vertical) ? nullptr : Selectable::FindSelectableOnUp();
}

Selectable* Scrollbar::FindSelectableOnDown() const
{
    return KeysAdjustValue(eAxis::Vertical) ? nullptr : Selectable::FindSelectableOnDown();
}

} // namespace Engine::UI
