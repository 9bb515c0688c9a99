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
float Clamp01(float _value) { return std::clamp(_value, 0.0f, 1.0f); }
float Along(Vector2 _v, eAxis _axis) { return _axis == eAxis::Horizontal ? _v.x : _v.y; }
} // namespace

Scrollbar::Scrollbar(const Scrollbar& _other)
    : Selectable(_other), IInitializePotentialDragHandler(_other), IBeginDragHandler(_other), IDragHandler(_other),
      m_HandleRect(_other.m_HandleRect), m_Direction(_other.m_Direction), m_Value(_other.m_Value),
      m_Size(_other.m_Size), m_NumberOfSteps(_other.m_NumberOfSteps)
{
}

void Scrollbar::OnCloned(const CloneMap& _map)
{
    Selectable::OnCloned(_map);
    if (auto it = _map.find(m_HandleRect.Get()); it != _map.end())
        m_HandleRect = dynamic_cast<RectTransform*>(it->second);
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
    return (m_Direction == eScrollbarDirection::LeftToRight || m_Direction == eScrollbarDirection::RightToLeft)
               ? eAxis::Horizontal
               : eAxis::Vertical;
}

bool Scrollbar::reversed() const
{
    return m_Direction == eScrollbarDirection::RightToLeft || m_Direction == eScrollbarDirection::TopToBottom;
}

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
    const float previous = value();
    m_Value = Clamp01(_value);
    if (previous == value())
        return;
    UpdateVisuals();
    if (_notify)
        m_OnValueChanged.Invoke(value());
}

void Scrollbar::SetSize(float _size)
{
    m_Size = Clamp01(_size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int _steps)
{
    m_NumberOfSteps = std::max(0, _steps);
    Set(m_Value, true);
    UpdateVisuals();
}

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
    const float movement = Clamp01(value()) * (1.0f - m_Size);
    const float low = reversed() ? 1.0f - movement - m_Size : movement;
    const float high = reversed() ? 1.0f - movement : movement + m_Size;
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

bool Scrollbar::MayDrag(const PointerEventData& _eventData) const
{
    return IsActive() && IsInteractable() && _eventData.button == eInputButton::Left;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& _eventData) { _eventData.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& _eventData)
{
    RectTransform* handle = handleRect();
    if (!MayDrag(_eventData) || handle == nullptr || containerRect() == nullptr)
        return;
    m_Offset = {};
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, _eventData.position, _eventData.enterEventCamera()) &&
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
    const Vector2 stretched = handle->rect().size() - handle->sizeDelta();
    const Vector2 corner = handleCenter - stretched * 0.5f;
    const float free = Along(containerBox.size(), axis()) * (1.0f - m_Size);
    if (free <= 0.0f)
        return;
    const float share = Clamp01(Along(corner, axis()) / free);
    SetValue(reversed() ? 1.0f - share : share);
}

void Scrollbar::OnMove(AxisEventData& _eventData)
{
    if (!IsActive() || !IsInteractable())
    {
        Selectable::OnMove(_eventData);
        return;
    }
    const bool horizontal = axis() == eAxis::Horizontal;
    const float step = reversed() ? -stepSize() : stepSize();
    switch (_eventData.moveDir)
    {
    case eMoveDirection::Left:
        if (horizontal && FindSelectableOnLeft() == nullptr)
            SetValue(value() - step);
        else
            Selectable::OnMove(_eventData);
        break;
    case eMoveDirection::Right:
        if (horizontal && FindSelectableOnRight() == nullptr)
            SetValue(value() + step);
        else
            Selectable::OnMove(_eventData);
        break;
    case eMoveDirection::Up:
        if (!horizontal && FindSelectableOnUp() == nullptr)
            SetValue(value() + step);
        else
            Selectable::OnMove(_eventData);
        break;
    case eMoveDirection::Down:
        if (!horizontal && FindSelectableOnDown() == nullptr)
            SetValue(value() - step);
        else
            Selectable::OnMove(_eventData);
        break;
    case eMoveDirection::None:
        break;
    }
}

Selectable* Scrollbar::FindSelectableOnLeft() const
{
    if (navigation().mode == eNavigationMode::Automatic && axis() == eAxis::Horizontal)
        return nullptr;
    return Selectable::FindSelectableOnLeft();
}

Selectable* Scrollbar::FindSelectableOnRight() const
{
    if (navigation().mode == eNavigationMode::Automatic && axis() == eAxis::Horizontal)
        return nullptr;
    return Selectable::FindSelectableOnRight();
}

Selectable* Scrollbar::FindSelectableOnUp() const
{
    if (navigation().mode == eNavigationMode::Automatic && axis() == eAxis::Vertical)
        return nullptr;
    return Selectable::FindSelectableOnUp();
}

Selectable* Scrollbar::FindSelectableOnDown() const
{
    if (navigation().mode == eNavigationMode::Automatic && axis() == eAxis::Vertical)
        return nullptr;
    return Selectable::FindSelectableOnDown();
}

} // namespace Engine::UI
