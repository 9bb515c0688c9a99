#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI
{

enum class eScrollbarDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

// A handle that slides inside its parent rect. `value` (0..1) is the handle's position along the free
// length, `size` (0..1) its share of the parent. Dragging the handle (left button, no drag threshold) or
// arrow keys along its axis change the value.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler
{
public:
    static constexpr float kDefaultKeyStep = 0.1f;

    Scrollbar() = default;
    Scrollbar(const Scrollbar& _other);

    RectTransform* handleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* _handle);
    eScrollbarDirection direction() const { return m_Direction; }
    void SetDirection(eScrollbarDirection _direction);
    eAxis axis() const;

    // The value, snapped to numberOfSteps when it is above 1.
    float value() const;
    // Clamped to 0..1; listeners hear a change.
    void SetValue(float _value) { Set(_value, true); }
    void SetValueWithoutNotify(float _value) { Set(_value, false); }
    float size() const { return m_Size; }
    void SetSize(float _size);
    // 0 or 1: continuous; otherwise the number of distinct values.
    int numberOfSteps() const { return m_NumberOfSteps; }
    void SetNumberOfSteps(int _steps);

    UIEvent<float>& onValueChanged() { return m_OnValueChanged; }

    // In automatic navigation the scrollbar's own axis adjusts its value instead of moving the selection.
    Selectable* FindSelectableOnLeft() const override;
    Selectable* FindSelectableOnRight() const override;
    Selectable* FindSelectableOnUp() const override;
    Selectable* FindSelectableOnDown() const override;

    void OnMove(AxisEventData& _eventData) override;
    void OnInitializePotentialDrag(PointerEventData& _eventData) override;
    void OnBeginDrag(PointerEventData& _eventData) override;
    void OnDrag(PointerEventData& _eventData) override;

protected:
    // Places the handle's anchors for the current value and size.
    virtual void UpdateVisuals();

    void OnEnabled() override;

private:
    void Set(float _value, bool _notify);
    bool MayDrag(const PointerEventData& _eventData) const;
    bool reversed() const;
    bool KeysAdjustValue(eAxis _axis) const;
    float stepSize() const;
    RectTransform* containerRect() const;

    Handle<RectTransform> m_HandleRect;
    eScrollbarDirection m_Direction = eScrollbarDirection::LeftToRight;
    float m_Value = 0.0f;
    float m_Size = 0.2f;
    int m_NumberOfSteps = 0;
    // Where the drag grabbed the handle, relative to the handle's centre.
    Vector2 m_Offset;
    UIEvent<float> m_OnValueChanged;
};

} // namespace Engine::UI
