#pragma once

#include "core/ui/Element/UISelectable.h"

#include <engine/Math.h>
#include <engine/ui/CanvasUpdateRegistry.h>
#include <engine/ui/DrivenRectTransformTracker.h>
#include <engine/ui/UIEvent.h>

#include <cstdint>

namespace Engine::UI
{
class ICanvasCamera;
class Image;
class RectTransform;
} // namespace Engine::UI

namespace QF::UI::Core::Components::Slider
{

// A value between a minimum and a maximum, shown by a fill and a handle whose anchors the slider drives
// (or by the fill amount of a filled image), set by a press, a drag or the arrow keys.
//
// With whole numbers the value is rounded half to even (2.5 → 2, 3.5 → 4). A press on the handle grabs it
// where it was pressed; elsewhere the value jumps to the pointer. Drags start without a threshold. Arrow
// keys along the slider's axis step the value by stepSize when no control lies that way.
class UISlider : public Element::UISelectable,
                 public Engine::UI::IDragHandler,
                 public Engine::UI::IInitializePotentialDragHandler,
                 public Engine::UI::ICanvasElement
{
public:
    enum class Direction : std::int32_t
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3,
    };

    enum class Axis : std::int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };

    using SliderEvent = Engine::UI::UIEvent<float>;

    UISlider() = default;
    // Copies the settings and the value; the cached parts are found again when the copy is enabled.
    UISlider(const UISlider& _other);

    Engine::UI::RectTransform* fillRect() const;
    void SetFillRect(Engine::UI::RectTransform* _rect);
    Engine::UI::RectTransform* handleRect() const;
    void SetHandleRect(Engine::UI::RectTransform* _rect);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction _direction);
    // Also flips the slider's own rect layout when `_includeRectLayouts`: its axes when the axis changed, its
    // layout on the axis when the reversal changed.
    void SetDirection(Direction _direction, bool _includeRectLayouts);

    // Min, max and whole numbers re-apply the current value (with the callback) when they change.
    float minValue() const { return m_MinValue; }
    void SetMinValue(float _value);
    float maxValue() const { return m_MaxValue; }
    void SetMaxValue(float _value);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool _wholeNumbers);

    virtual float value() const;
    // Raises onValueChanged when the clamped value differs.
    virtual void SetValue(float _value);
    virtual void SetValueWithoutNotify(float _input);
    // 0..1; 0 when min and max are approximately equal.
    float normalizedValue() const;
    void SetNormalizedValue(float _value);
    SliderEvent& onValueChanged() { return m_OnValueChanged; }

    // 1 with whole numbers, else a tenth of the range.
    float stepSize() const;
    Axis axis() const;
    bool reverseValue() const;

    void OnPointerDown(Engine::UI::PointerEventData& _eventData) override;
    void OnDrag(Engine::UI::PointerEventData& _eventData) override;
    void OnInitializePotentialDrag(Engine::UI::PointerEventData& _eventData) override;
    void OnMove(Engine::UI::AxisEventData& _eventData) override;
    // In Automatic navigation a slider has no neighbour along its own axis: those moves step the value.
    Element::UISelectable* FindSelectableOnLeft() const override;
    Element::UISelectable* FindSelectableOnRight() const override;
    Element::UISelectable* FindSelectableOnUp() const override;
    Element::UISelectable* FindSelectableOnDown() const override;

    void Rebuild(Engine::UI::eCanvasUpdate /*_stage*/) override {}
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}

protected:
    virtual void Set(float _input, bool _sendCallback);

    void OnEnabled() override;
    void OnDisabled() override;
    // The per-frame hook: runs a visual update that had to wait.
    void OnFrame() override;
    void OnRectResized() override;
    void OnAnimationApplied() override;

private:
    float ClampValue(float _input) const;
    void UpdateCachedReferences();
    void UpdateVisuals();
    bool MayDrag(const Engine::UI::PointerEventData& _eventData) const;
    void UpdateDrag(const Engine::UI::PointerEventData& _eventData, const Engine::UI::ICanvasCamera* _camera);
    // Whether the navigation is automatic and the slider lies along `_axis`.
    bool OwnsAxis(Axis _axis) const;

    Engine::Handle<Engine::UI::RectTransform> m_FillRect;
    Engine::Handle<Engine::UI::RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;
    SliderEvent m_OnValueChanged;
    Engine::Handle<Engine::UI::Image> m_FillImage;
    Engine::Handle<Engine::UI::RectTransform> m_FillContainerRect;
    Engine::Handle<Engine::UI::RectTransform> m_HandleContainerRect;
    // Where the handle was grabbed, in the handle's local space.
    Engine::Vector2 m_Offset;
    Engine::UI::DrivenRectTransformTracker m_Tracker;
    bool m_DelayedUpdateVisuals = false;
};

} // namespace QF::UI::Core::Components::Slider
