#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI
{

class Scrollbar;

enum class eMovementType
{
    Unrestricted,
    Elastic, // may be pulled past the edges and springs back
    Clamped, // never leaves the view's range
};

enum class eScrollbarVisibility
{
    Permanent,                 // shown while its axis is enabled
    AutoHide,                  // shown while scrolling is needed on its axis
    AutoHideAndExpandViewport, // as AutoHide, and the view takes the scrollbar's room when it hides
};

// Moves a content rect inside a view rect by dragging (left button), inertia, elastic edges, the wheel and
// scrollbars. The spring and inertia run in OnLateFrame on unscaled time. Positions are the content's
// anchored position; boxes are in the view's local space.
//
// Every step is virtual so that a recycling scroll view can extend it; it may shift the content during a
// drag and move the drag start with SetContentStartPosition so the content stays under the finger.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler,
                   public ICanvasElement,
                   public ILayoutElement,
                   public ILayoutGroup
{
public:
    // A box: centre and half size.
    struct Bounds
    {
        Vector3 center;
        Vector3 extents;

        Vector3 min() const { return center - extents; }
        Vector3 max() const { return center + extents; }
        Vector3 size() const { return extents * 2.0f; }
        bool operator==(const Bounds&) const = default;
    };

    static constexpr float kDefaultElasticity = 0.1f;
    static constexpr float kDefaultDecelerationRate = 0.135f;
    static constexpr float kRubberBandFactor = 0.55f;

    ScrollRect() = default;
    // A clone keeps the settings and references (remapped into the clone), not the motion.
    ScrollRect(const ScrollRect& _other);
    ~ScrollRect() override;

    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* _content) { m_Content = _content; }
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool _horizontal) { m_Horizontal = _horizontal; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool _vertical) { m_Vertical = _vertical; }
    eMovementType movementType() const { return m_MovementType; }
    void SetMovementType(eMovementType _type) { m_MovementType = _type; }
    // Seconds of spring smoothing back to the edge.
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float _seconds) { m_Elasticity = _seconds; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool _inertia) { m_Inertia = _inertia; }
    // Velocity factor kept per second.
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float _rate) { m_DecelerationRate = _rate; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float _sensitivity) { m_ScrollSensitivity = _sensitivity; }

    // The view rect; without one the scroll view's own rect is the view.
    RectTransform* viewport() const { return m_Viewport.Get(); }
    void SetViewport(RectTransform* _viewport);
    RectTransform& viewRect() const;

    Scrollbar* horizontalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* _scrollbar);
    Scrollbar* verticalScrollbar() const;
    void SetVerticalScrollbar(Scrollbar* _scrollbar);
    eScrollbarVisibility horizontalScrollbarVisibility() const { return m_HorizontalVisibility; }
    void SetHorizontalScrollbarVisibility(eScrollbarVisibility _visibility);
    eScrollbarVisibility verticalScrollbarVisibility() const { return m_VerticalVisibility; }
    void SetVerticalScrollbarVisibility(eScrollbarVisibility _visibility);
    float horizontalScrollbarSpacing() const { return m_HorizontalSpacing; }
    void SetHorizontalScrollbarSpacing(float _spacing);
    float verticalScrollbarSpacing() const { return m_VerticalSpacing; }
    void SetVerticalScrollbarSpacing(float _spacing);

    // Raised with normalizedPosition when the content or the boxes changed (from OnLateFrame).
    UIEvent<Vector2>& onValueChanged() { return m_OnValueChanged; }

    Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 _velocity) { m_Velocity = _velocity; }

    // 0 = content at its left/bottom edge in view, 1 = at its right/top edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 _position);
    float horizontalNormalizedPosition() const { return NormalizedPosition(eAxis::Horizontal); }
    void SetHorizontalNormalizedPosition(float _value) { SetNormalizedPosition(_value, eAxis::Horizontal); }
    float verticalNormalizedPosition() const { return NormalizedPosition(eAxis::Vertical); }
    void SetVerticalNormalizedPosition(float _value) { SetNormalizedPosition(_value, eAxis::Vertical); }
    bool hScrollingNeeded() const;
    bool vScrollingNeeded() const;

    // Active and enabled with a content.
    bool IsActive() const override;
    virtual void StopMovement() { m_Velocity = {}; }
    // Components of a disabled axis are kept; boxes are updated after a move.
    virtual void SetContentAnchoredPosition(Vector2 _position);
    virtual void SetNormalizedPosition(float _value, eAxis _axis);

    // (1 − 1 / (|over| × 0.55 / view + 1)) × view, with the sign of `_overStretching`.
    static float RubberDelta(float _overStretching, float _viewSize);

    void OnInitializePotentialDrag(PointerEventData& _eventData) override;
    void OnBeginDrag(PointerEventData& _eventData) override;
    void OnDrag(PointerEventData& _eventData) override;
    void OnEndDrag(PointerEventData& _eventData) override;
    void OnScroll(PointerEventData& _eventData) override;

    // ICanvasElement
    void Rebuild(eCanvasUpdate _stage) override;
    // ILayoutElement: no opinion on any size.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return -1.0f; }
    float preferredWidth() const override { return -1.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return -1.0f; }
    float preferredHeight() const override { return -1.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return -1; }
    // ILayoutGroup: sizes the view and the scrollbars for AutoHideAndExpandViewport.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;
    void OnRectResized() override;

    float NormalizedPosition(eAxis _axis) const;
    // Recomputes the view and content boxes (a content smaller than the view is widened to it).
    void UpdateBounds();
    // Offset that would bring the content, moved by `_delta`, back inside the view.
    Vector2 CalculateOffset(Vector2 _delta) const;
    void UpdateScrollbars(Vector2 _offset);
    void UpdateScrollbarVisibility();
    void UpdatePrevData();
    // Runs the canvas update once when no layout pass has reached this view yet.
    void EnsureLayoutHasRebuilt();
    void SetDirty();
    void SetDirtyCaching();

    const Bounds& viewBounds() const { return m_ViewBounds; }
    const Bounds& contentBounds() const { return m_ContentBounds; }
    bool dragging() const { return m_Dragging; }
    bool scrolling() const { return m_Scrolling; }
    Vector2 contentStartPosition() const { return m_ContentStartPosition; }
    void SetContentStartPosition(Vector2 _position) { m_ContentStartPosition = _position; }

private:
    // The boxes as they are now (UpdateBounds stores them).
    void ComputeBounds(Bounds& _view, Bounds& _content) const;
    Bounds GetContentBounds() const;
    void ConnectScrollbars();
    void UpdateCachedData();
    void UpdateScrollbarLayout();
    void UpdateViewAndContentBounds();
    bool MayDrag(const PointerEventData& _eventData) const;

    Handle<RectTransform> m_Content;
    Handle<RectTransform> m_Viewport;
    Handle<Scrollbar> m_HorizontalScrollbar;
    Handle<Scrollbar> m_VerticalScrollbar;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    eMovementType m_MovementType = eMovementType::Elastic;
    float m_Elasticity = kDefaultElasticity;
    bool m_Inertia = true;
    float m_DecelerationRate = kDefaultDecelerationRate;
    float m_ScrollSensitivity = 1.0f;
    eScrollbarVisibility m_HorizontalVisibility = eScrollbarVisibility::Permanent;
    eScrollbarVisibility m_VerticalVisibility = eScrollbarVisibility::Permanent;
    float m_HorizontalSpacing = 0.0f;
    float m_VerticalSpacing = 0.0f;
    UIEvent<Vector2> m_OnValueChanged;

    // Run-time state.
    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    Vector2 m_Velocity;
    bool m_Dragging = false;
    bool m_Scrolling = false;
    Vector2 m_PrevPosition;
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    bool m_HasRebuiltLayout = false;
    bool m_HSliderExpand = false;
    bool m_VSliderExpand = false;
    float m_HSliderHeight = 0.0f;
    float m_VSliderWidth = 0.0f;
    Engine::Connection m_HorizontalConnection;
    Engine::Connection m_VerticalConnection;
};

} // namespace Engine::UI
