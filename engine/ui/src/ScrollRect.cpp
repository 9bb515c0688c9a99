/*
 * Moves a content rectangle behind a view by dragging, wheel, scrollbars and inertia, and keeps
 * the scrollbars in step. The pointer handlers set positions and flags; OnLateFrame then applies
 * springs and inertia, measures the drag velocity, and updates scrollbars and listeners if
 * anything moved. Both boxes are held in the view's local space, and UpdateBounds must refresh
 * them before offsets are computed. During canvas rebuilds the view may shrink to make room for
 * scrollbars. Nothing relies on sizes before the first layout pass, which EnsureLayoutHasRebuilt
 * forces when needed.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::UI
{
namespace
{

// Moves closer than this (squared) leave the content where it is.
constexpr float kMinMoveSquared = 9.9999994e-11f;
// Tolerance of CalculateOffset, in view units.
constexpr float kEdgeTolerance = 0.001f;
// A view axis needs scrolling when the content is longer by more than this.
constexpr float kScrollingNeededMargin = 0.01f;
// SetNormalizedPosition ignores moves up to this.
constexpr float kNormalizedMoveTolerance = 0.01f;
// Velocities below this (units per second) stop.
constexpr float kStopSpeed = 1.0f;
// While dragging, the measured velocity is blended in at this rate per second.
constexpr float kDragVelocityBlendRate = 10.0f;
// While the wheel scrolls, the spring is this much softer.
constexpr float kScrollingElasticityFactor = 3.0f;

float& Ref(Vector2& _v, int _axis)
{
    return _axis == 0 ? _v.x : _v.y;
}
float At(Vector2 _v, int _axis)
{
    return _axis == 0 ? _v.x : _v.y;
}
float At(Vector3 _v, int _axis)
{
    return _axis == 0 ? _v.x : _v.y;
}
Vector2 Flat(Vector3 _v)
{
    return {_v.x, _v.y};
}
bool IsZero(Vector2 _v)
{
    return _v.x == 0.0f && _v.y == 0.0f;
}
bool IsLeftButton(const PointerEventData& _eventData)
{
    return _eventData.button == eInputButton::Left;
}

bool Approximately(float _a, float _b)
{
    // The tolerance grows with the values: around 1000 it is 0.001. The tiny floor keeps it above
    // zero, so two zeros still compare as equal under the strict test below.
    const float tolerance = std::max(1e-6f * std::max(std::abs(_a), std::abs(_b)),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::abs(_b - _a) < tolerance;
}

// A critically damped spring step towards `_target` (unlimited speed).
float SmoothDamp(float _current, float _target, float& _velocity, float _smoothTime, float _deltaTime)
{
    // Keeps the division below finite when the elasticity is zero.
    _smoothTime = std::max(0.0001f, _smoothTime);
    const float omega = 2.0f / _smoothTime;
    const float x = omega * _deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = _current - _target;
    const float temp = (_velocity + omega * change) * _deltaTime;
    _velocity = (_velocity - omega * temp) * decay;
    float output = _target + (change + temp) * decay;
    // Never overshoot the target.
    if ((_target - _current > 0.0f) == (output > _target))
    {
        output = _target;
        // Comes to zero, as the output was just set to the target. The time step must be above
        // zero, which OnLateFrame checks before it calls this.
        _velocity = (output - _target) / _deltaTime;
    }
    return output;
}

ScrollRect::Bounds BoxOf(const Rect& _rect)
{
    const Vector2 center = _rect.center();
    // Extents are half sizes, so a box reaches from center - extents to center + extents.
    return {{center.x, center.y, 0.0f}, {_rect.width * 0.5f, _rect.height * 0.5f, 0.0f}};
}

void SetScrollbarActive(Scrollbar* _scrollbar, bool _active)
{
    // UpdateScrollbarVisibility runs every late frame, so SetActive is called only on a real
    // change.
    if (_scrollbar != nullptr && _scrollbar->gameObject().activeSelf() != _active)
        _scrollbar->gameObject().SetActive(_active);
}

} // namespace

// Copies the settings and references. Velocity, drag state, cached boxes, scrollbar connections
// and value listeners start fresh in the copy.
ScrollRect::ScrollRect(const ScrollRect& _other)
    : UIBehaviour(_other), IInitializePotentialDragHandler(_other), IBeginDragHandler(_other),
      IEndDragHandler(_other), IDragHandler(_other), IScrollHandler(_other), ICanvasElement(_other),
      ILayoutElement(_other), ILayoutGroup(_other), m_Content(_other.m_Content),
      m_Viewport(_other.m_Viewport), m_HorizontalScrollbar(_other.m_HorizontalScrollbar),
      m_VerticalScrollbar(_other.m_VerticalScrollbar), m_Horizontal(_other.m_Horizontal),
      m_Vertical(_other.m_Vertical), m_MovementType(_other.m_MovementType), m_Elasticity(_other.m_Elasticity),
      m_Inertia(_other.m_Inertia), m_DecelerationRate(_other.m_DecelerationRate),
      m_ScrollSensitivity(_other.m_ScrollSensitivity), m_HorizontalVisibility(_other.m_HorizontalVisibility),
      m_VerticalVisibility(_other.m_VerticalVisibility), m_HorizontalSpacing(_other.m_HorizontalSpacing),
      m_VerticalSpacing(_other.m_VerticalSpacing)
{
}

ScrollRect::~ScrollRect()
{
    // The registry was given this object by reference, so it has to let go before the object is
    // gone.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
}

// ---- properties

RectTransform& ScrollRect::viewRect() const
{
    RectTransform* view = viewport();
    // Without a viewport the scroll view's own rectangle is the view.
    return view != nullptr ? *view : rectTransform();
}

void ScrollRect::SetViewport(RectTransform* _viewport)
{
    m_Viewport = _viewport;
    SetDirtyCaching();
}

Scrollbar* ScrollRect::horizontalScrollbar() const
{
    return m_HorizontalScrollbar.Get();
}
Scrollbar* ScrollRect::verticalScrollbar() const
{
    return m_VerticalScrollbar.Get();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* _scrollbar)
{
    m_HorizontalScrollbar = _scrollbar;
    // While inactive nothing is connected; OnEnabled connects whatever is set by then.
    if (isActiveAndEnabled())
        ConnectScrollbars();
    SetDirtyCaching();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* _scrollbar)
{
    m_VerticalScrollbar = _scrollbar;
    if (isActiveAndEnabled())
        ConnectScrollbars();
    SetDirtyCaching();
}

void ScrollRect::SetHorizontalScrollbarVisibility(eScrollbarVisibility _visibility)
{
    m_HorizontalVisibility = _visibility;
    SetDirtyCaching();
}

void ScrollRect::SetVerticalScrollbarVisibility(eScrollbarVisibility _visibility)
{
    m_VerticalVisibility = _visibility;
    SetDirtyCaching();
}

void ScrollRect::SetHorizontalScrollbarSpacing(float _spacing)
{
    m_HorizontalSpacing = _spacing;
    // The spacing is read directly during layout and no cached flag depends on it, so the plain
    // layout mark is enough.
    SetDirty();
}

void ScrollRect::SetVerticalScrollbarSpacing(float _spacing)
{
    m_VerticalSpacing = _spacing;
    SetDirty();
}

void ScrollRect::ConnectScrollbars()
{
    // Dropping the old connections first lets this run again without a scrollbar calling back
    // twice.
    m_HorizontalConnection.Disconnect();
    m_VerticalConnection.Disconnect();
    if (Scrollbar* bar = horizontalScrollbar(); bar != nullptr && m_Horizontal)
        m_HorizontalConnection =
            bar->onValueChanged().Connect([this](float _v) { SetHorizontalNormalizedPosition(_v); });
    if (Scrollbar* bar = verticalScrollbar(); bar != nullptr && m_Vertical)
        m_VerticalConnection =
            bar->onValueChanged().Connect([this](float _v) { SetVerticalNormalizedPosition(_v); });
}

bool ScrollRect::IsActive() const
{
    // The drag and wheel handlers use content() without a null check after this test, so the
    // content condition must stay part of it.
    return UIBehaviour::IsActive() && content() != nullptr;
}

// ---- boxes

ScrollRect::Bounds ScrollRect::GetContentBounds() const
{
    RectTransform* target = content();
    if (target == nullptr)
        return {};
    const RectTransform& view = viewRect();
    // Starting from inverted limits, the first corner sets all four values.
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : target->GetWorldCorners())
    {
        // Corners go through world space into the view's space, so scaled or rotated content is
        // still measured in view units.
        const Vector2 local = view.InverseTransformPoint(corner);
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    return BoxOf({low.x, low.y, high.x - low.x, high.y - low.y});
}

void ScrollRect::ComputeBounds(Bounds& _view, Bounds& _content) const
{
    _view = BoxOf(viewRect().rect());
    _content = GetContentBounds();
    RectTransform* target = content();
    if (target == nullptr)
        return;
    // A content smaller than the view is treated as view-sized, placed by its pivot.
    const Vector2 pivot = target->pivot();
    for (int axis = 0; axis < 2; ++axis)
    {
        // Positive when the content is shorter. A 60 high content with pivot 1 whose top is at 50
        // has its center at 20; the excess of 40 moves that by 40 * 0.5 to 0 and the box becomes
        // -50..50, with the top edge unmoved.
        const float excess = At(_view.size(), axis) - At(_content.size(), axis);
        if (excess <= 0.0f)
            continue;
        (axis == 0 ? _content.center.x : _content.center.y) -= excess * (At(pivot, axis) - 0.5f);
        (axis == 0 ? _content.extents.x : _content.extents.y) = At(_view.extents, axis);
    }
}

void ScrollRect::UpdateBounds()
{
    ComputeBounds(m_ViewBounds, m_ContentBounds);
}

// The correction that brings the content back to the view's edges once it has moved by `_delta`.
// It is zero when nothing is exposed, on a locked axis, or with unrestricted movement.
Vector2 ScrollRect::CalculateOffset(Vector2 _delta) const
{
    Vector2 offset;
    if (m_MovementType == eMovementType::Unrestricted)
        return offset;
    const Vector2 contentMin = Flat(m_ContentBounds.min()) + _delta;
    const Vector2 contentMax = Flat(m_ContentBounds.max()) + _delta;
    const Vector2 viewMin = Flat(m_ViewBounds.min());
    const Vector2 viewMax = Flat(m_ViewBounds.max());
    if (m_Horizontal)
    {
        // Negative when the content starts to the right of the view's left edge: view at -50,
        // content at -30 gives -20, the step that closes the gap.
        const float left = viewMin.x - contentMin.x;
        const float right = viewMax.x - contentMax.x;
        if (left < -kEdgeTolerance)
            offset.x = left;
        else if (right > kEdgeTolerance)
            offset.x = right;
    }
    if (m_Vertical)
    {
        // The top edge is tested first, so it wins if both ends are exposed.
        const float top = viewMax.y - contentMax.y;
        const float bottom = viewMin.y - contentMin.y;
        if (top > kEdgeTolerance)
            offset.y = top;
        else if (bottom < -kEdgeTolerance)
            offset.y = bottom;
    }
    return offset;
}

float ScrollRect::RubberDelta(float _overStretching, float _viewSize)
{
    // Damps the overshoot: with a positive factor and view size the result grows with the stretch
    // but stays below the view size, so the content pulls ever harder. The sign follows the input.
    const float magnitude =
        (1.0f - 1.0f / (std::abs(_overStretching) * kRubberBandFactor / _viewSize + 1.0f)) * _viewSize;
    return _overStretching < 0.0f ? -magnitude : magnitude;
}

bool ScrollRect::hScrollingNeeded() const
{
    return m_ContentBounds.size().x > m_ViewBounds.size().x + kScrollingNeededMargin;
}

bool ScrollRect::vScrollingNeeded() const
{
    return m_ContentBounds.size().y > m_ViewBounds.size().y + kScrollingNeededMargin;
}

// ---- positions

void ScrollRect::SetContentAnchoredPosition(Vector2 _position)
{
    RectTransform* target = content();
    if (target == nullptr)
        return;
    const Vector2 current = target->anchoredPosition();
    // A locked axis keeps its current value, whatever the caller asked for.
    if (!m_Horizontal)
        _position.x = current.x;
    if (!m_Vertical)
        _position.y = current.y;
    const Vector2 move = _position - current;
    if (move.x * move.x + move.y * move.y < kMinMoveSquared)
        return;
    target->SetAnchoredPosition(_position);
    // The cached boxes describe the old place until this runs.
    UpdateBounds();
}

float ScrollRect::NormalizedPosition(eAxis _axis) const
{
    const int axis = static_cast<int>(_axis);
    // Works on local boxes, so reading the position leaves the cached ones that OnLateFrame
    // compares untouched.
    Bounds view;
    Bounds box;
    ComputeBounds(view, box);
    const float contentSize = At(box.size(), axis);
    const float viewSize = At(view.size(), axis);
    const float viewMin = At(view.min(), axis);
    const float contentMin = At(box.min(), axis);
    // With nothing to scroll the division below would be by zero or close to it, so the answer is
    // just one end or the other.
    if (contentSize <= viewSize || Approximately(contentSize, viewSize))
        return viewMin > contentMin ? 1.0f : 0.0f;
    // 0 puts the minimum edges together, 1 the maximum edges. A 300 long content from -150 in a
    // 100 long view from -50 gives 100 / 200 = 0.5.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

Vector2 ScrollRect::normalizedPosition() const
{
    return {NormalizedPosition(eAxis::Horizontal), NormalizedPosition(eAxis::Vertical)};
}

void ScrollRect::SetNormalizedPosition(Vector2 _position)
{
    SetNormalizedPosition(_position.x, eAxis::Horizontal);
    SetNormalizedPosition(_position.y, eAxis::Vertical);
}

void ScrollRect::SetNormalizedPosition(float _value, eAxis _axis)
{
    RectTransform* target = content();
    if (target == nullptr)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const int axis = static_cast<int>(_axis);
    const float hidden = At(m_ContentBounds.size(), axis) - At(m_ViewBounds.size(), axis);
    // For 0.25 with 200 hidden and a view minimum of -50, the content should start at -50 - 50 =
    // -100. If it starts at -150 now, the anchored position goes up by 50.
    const float contentMinWanted = At(m_ViewBounds.min(), axis) - _value * hidden;
    Vector2 anchored = target->anchoredPosition();
    const float wanted = At(anchored, axis) + contentMinWanted - At(m_ContentBounds.min(), axis);
    if (std::abs(At(anchored, axis) - wanted) <= kNormalizedMoveTolerance)
        return;
    Ref(anchored, axis) = wanted;
    target->SetAnchoredPosition(anchored);
    // Leftover inertia would carry the content away from the position just set.
    Ref(m_Velocity, axis) = 0.0f;
    UpdateBounds();
}

// ---- pointer events

bool ScrollRect::MayDrag(const PointerEventData& _eventData) const
{
    return IsLeftButton(_eventData) && IsActive();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& _eventData)
{
    // Reached at press time, before any movement, so pressing on gliding content stops it at once.
    if (IsLeftButton(_eventData))
        m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& _eventData)
{
    if (!MayDrag(_eventData))
        return;
    UpdateBounds();
    // Stays zero if the point cannot be projected onto the view.
    m_PointerStartLocalCursor = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), _eventData.position, _eventData.pressEventCamera(), m_PointerStartLocalCursor);
    // OnDrag measures from this pair of start values and not from the previous event, so rounding
    // does not add up over a long drag.
    m_ContentStartPosition = content()->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& _eventData)
{
    // Does not ask IsActive: the drag must end even if the content was removed in the meantime.
    if (IsLeftButton(_eventData))
        m_Dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& _eventData)
{
    if (!m_Dragging || !MayDrag(_eventData))
        return;
    Vector2 cursor;
    // The camera of the press is used throughout, so the cursor stays in one space even when it
    // passes over objects seen by another camera.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), _eventData.position,
                                                                  _eventData.pressEventCamera(), cursor))
        return;
    UpdateBounds();
    Vector2 position = m_ContentStartPosition + (cursor - m_PointerStartLocalCursor);
    // The boxes show the content where it is now, so the offset is asked for the step from there
    // to the wanted position.
    const Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position = position + offset;
    if (m_MovementType == eMovementType::Elastic)
    {
        // The offset has just pulled the content back to the edge; this lets it out again by the
        // damped amount. Pulled 40 too far, the offset is -40, and subtracting the negative rubber
        // value leaves part of the 40 showing.
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, m_ViewBounds.size().x);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, m_ViewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& _eventData)
{
    if (!IsActive())
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Wheel up (positive y) shows what is above: the content moves down.
    Vector2 delta{_eventData.scrollDelta.x, -_eventData.scrollDelta.y};
    if (m_Vertical && !m_Horizontal)
    {
        // With one free axis the stronger wheel direction drives it: in a vertical view a scroll
        // of (3, -1) becomes (3, 1) above and then y = 3.
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical)
    {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    if (_eventData.IsScrolling())
        m_Scrolling = true;
    const Vector2 anchored = content()->anchoredPosition();
    Vector2 position = anchored + delta * m_ScrollSensitivity;
    // Only clamped movement is limited here. Elastic content may pass the edge, and OnLateFrame
    // springs it back.
    if (m_MovementType == eMovementType::Clamped)
        position = position + CalculateOffset(position - anchored);
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// ---- frame

void ScrollRect::OnLateFrame()
{
    RectTransform* target = content();
    if (target == nullptr)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float deltaTime = Time::unscaledDeltaTime();
    // How far the content is past an edge before this frame's movement.
    const Vector2 offset = CalculateOffset({});
    if (deltaTime > 0.0f)
    {
        // While a drag is on, the cursor alone decides the position; spring and inertia wait until
        // it ends.
        if (!m_Dragging && (!IsZero(offset) || !IsZero(m_Velocity)))
        {
            const Vector2 anchored = target->anchoredPosition();
            Vector2 position = anchored;
            for (int axis = 0; axis < 2; ++axis)
            {
                float& speed = Ref(m_Velocity, axis);
                // The spring comes before inertia: an axis that is past its edge is pulled back,
                // while the other may still glide.
                if (m_MovementType == eMovementType::Elastic && At(offset, axis) != 0.0f)
                {
                    const float smoothTime =
                        m_Scrolling ? m_Elasticity * kScrollingElasticityFactor : m_Elasticity;
                    Ref(position, axis) =
                        SmoothDamp(At(anchored, axis), At(anchored, axis) + At(offset, axis), speed,
                                   smoothTime, deltaTime);
                    if (std::abs(speed) < kStopSpeed)
                        speed = 0.0f;
                }
                else if (m_Inertia)
                {
                    // The rate is what remains after one second, so the glide does not depend on
                    // the frame rate: at 0.25, half the speed is left after half a second.
                    speed *= std::pow(m_DecelerationRate, deltaTime);
                    if (std::abs(speed) < kStopSpeed)
                        speed = 0.0f;
                    Ref(position, axis) += speed * deltaTime;
                }
                else
                {
                    speed = 0.0f;
                }
            }
            // The scrollbars below still take the offset at the frame's start: a clamped view never shows
            // the overshoot that this step cuts off.
            if (m_MovementType == eMovementType::Clamped)
                position = position + CalculateOffset(position - anchored);
            SetContentAnchoredPosition(position);
        }
        if (m_Dragging && m_Inertia)
        {
            // m_PrevPosition was recorded when the last change was handled, so the difference is
            // the distance dragged since then.
            const Vector2 measured = (target->anchoredPosition() - m_PrevPosition) * (1.0f / deltaTime);
            // At a step of 0.02 a fifth of the measured velocity is blended in. Single jerky
            // frames count for little, and the result becomes the inertia once the drag ends. Long
            // frames are capped at 1.
            const float blend = std::min(1.0f, std::max(0.0f, deltaTime * kDragVelocityBlendRate));
            m_Velocity = m_Velocity + (measured - m_Velocity) * blend;
        }
    }
    if (!(m_ViewBounds == m_PrevViewBounds) || !(m_ContentBounds == m_PrevContentBounds) ||
        !(target->anchoredPosition() == m_PrevPosition))
    {
        UpdateScrollbars(offset);
        m_OnValueChanged.Invoke(normalizedPosition());
        // Recorded after the listeners ran, so a move made by one of them is not reported as
        // another change next frame.
        UpdatePrevData();
    }
    UpdateScrollbarVisibility();
    // Holds for one frame only, so the softer spring applies just while wheel events keep coming.
    m_Scrolling = false;
}

void ScrollRect::UpdatePrevData()
{
    RectTransform* target = content();
    m_PrevPosition = target != nullptr ? target->anchoredPosition() : Vector2{};
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

void ScrollRect::UpdateScrollbars(Vector2 _offset)
{
    // Written without notification: the scroll view is the source of this change.
    for (int axis = 0; axis < 2; ++axis)
    {
        Scrollbar* bar = axis == 0 ? horizontalScrollbar() : verticalScrollbar();
        if (bar == nullptr)
            continue;
        const float contentSize = At(m_ContentBounds.size(), axis);
        const float viewSize = At(m_ViewBounds.size(), axis);
        // The handle shrinks while the content is past its edge: view 100, content 200 and an
        // overshoot of 20 give 80 / 200 = 0.4 instead of 0.5. Empty content gets a full-length
        // handle.
        bar->SetSize(contentSize > 0.0f
                         ? std::clamp((viewSize - std::abs(At(_offset, axis))) / contentSize, 0.0f, 1.0f)
                         : 1.0f);
        bar->SetValueWithoutNotify(NormalizedPosition(static_cast<eAxis>(axis)));
    }
}

void ScrollRect::UpdateScrollbarVisibility()
{
    SetScrollbarActive(horizontalScrollbar(), m_HorizontalVisibility == eScrollbarVisibility::Permanent
                                                  ? m_Horizontal
                                                  : hScrollingNeeded());
    SetScrollbarActive(verticalScrollbar(), m_VerticalVisibility == eScrollbarVisibility::Permanent
                                                ? m_Vertical
                                                : vScrollingNeeded());
}

void ScrollRect::EnsureLayoutHasRebuilt()
{
    // Not during a layout rebuild, where forcing another update would start one inside the other.
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::ForceUpdateCanvases();
}

// ---- canvas and layout

void ScrollRect::Rebuild(eCanvasUpdate _stage)
{
    // Runs before layout, so SetLayoutHorizontal and SetLayoutVertical work with current scrollbar
    // flags and sizes.
    if (_stage == eCanvasUpdate::Prelayout)
        UpdateCachedData();
    if (_stage == eCanvasUpdate::PostLayout)
    {
        UpdateBounds();
        UpdateScrollbars({});
        // Changes caused by layout itself are recorded here as already seen, so they alone do not
        // trigger a value event in the next late frame.
        UpdatePrevData();
        m_HasRebuiltLayout = true;
    }
}

void ScrollRect::UpdateCachedData()
{
    Scrollbar* hBar = horizontalScrollbar();
    Scrollbar* vBar = verticalScrollbar();
    GameObject* self = &gameObject();
    // False when the view is the scroll view's own rectangle, so that one is never resized to make
    // room.
    const bool viewIsChild = viewRect().gameObject().parent() == self;
    const bool hIsChild = hBar == nullptr || hBar->gameObject().parent() == self;
    const bool vIsChild = vBar == nullptr || vBar->gameObject().parent() == self;
    // Making room sizes the view and the bars against this object's rectangle, which only works
    // when they are its direct children.
    const bool allAreChildren = viewIsChild && hIsChild && vIsChild;
    m_HSliderExpand = allAreChildren && hBar != nullptr &&
                      m_HorizontalVisibility == eScrollbarVisibility::AutoHideAndExpandViewport;
    m_VSliderExpand = allAreChildren && vBar != nullptr &&
                      m_VerticalVisibility == eScrollbarVisibility::AutoHideAndExpandViewport;
    m_HSliderHeight = hBar != nullptr ? hBar->rectTransform().rect().height : 0.0f;
    m_VSliderWidth = vBar != nullptr ? vBar->rectTransform().rect().width : 0.0f;
}

void ScrollRect::UpdateViewAndContentBounds()
{
    // Takes the content's real size, without the enlarging done in ComputeBounds. The
    // scrolling-needed tests come out the same either way, as a content stretched to the view is
    // not longer than it.
    m_ViewBounds = BoxOf(viewRect().rect());
    m_ContentBounds = GetContentBounds();
}

void ScrollRect::SetLayoutHorizontal()
{
    UpdateCachedData();
    RectTransform& view = viewRect();
    RectTransform* target = content();
    const auto rebuildContent = [&]
    {
        if (target != nullptr)
            LayoutRebuilder::ForceRebuildLayoutImmediate(*target);
        UpdateViewAndContentBounds();
    };
    if (m_HSliderExpand || m_VSliderExpand)
    {
        // Starts from the full area on each pass, as if no scrollbar were shown, so room taken
        // earlier is given back when a bar is no longer needed.
        view.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        view.SetSizeDelta({});
        view.SetAnchoredPosition({});
        rebuildContent();
    }
    if (m_VSliderExpand && vScrollingNeeded())
    {
        // A 20 wide bar with a spacing of 2 takes 22 from the view's width. The content is rebuilt
        // because a narrower view can change its size. Which side gives way follows from the
        // view's pivot, as the anchored position is zero.
        view.SetSizeDelta({-(m_VSliderWidth + m_VerticalSpacing), view.sizeDelta().y});
        rebuildContent();
    }
    if (m_HSliderExpand && hScrollingNeeded())
    {
        view.SetSizeDelta({view.sizeDelta().x, -(m_HSliderHeight + m_HorizontalSpacing)});
        UpdateViewAndContentBounds();
    }
    // The horizontal bar's room may have made vertical scrolling needed.
    if (m_VSliderExpand && vScrollingNeeded() && view.sizeDelta().x == 0.0f && view.sizeDelta().y < 0.0f)
        view.SetSizeDelta({-(m_VSliderWidth + m_VerticalSpacing), view.sizeDelta().y});
}

void ScrollRect::SetLayoutVertical()
{
    // Uses the boxes left by the horizontal pass to decide which bars need room, so it comes
    // before they are measured again.
    UpdateScrollbarLayout();
    UpdateViewAndContentBounds();
}

void ScrollRect::UpdateScrollbarLayout()
{
    // Each bar makes way for the other, so the horizontal bar depends on the vertical one's flag.
    // It is stretched over the full width, less the vertical bar's room while that bar is needed;
    // its own y values are kept.
    if (Scrollbar* hBar = horizontalScrollbar(); m_VSliderExpand && hBar != nullptr)
    {
        RectTransform& bar = hBar->rectTransform();
        bar.SetAnchors({0.0f, bar.anchorMin().y}, {1.0f, bar.anchorMax().y});
        bar.SetAnchoredPosition({0.0f, bar.anchoredPosition().y});
        bar.SetSizeDelta(
            {vScrollingNeeded() ? -(m_VSliderWidth + m_VerticalSpacing) : 0.0f, bar.sizeDelta().y});
    }
    if (Scrollbar* vBar = verticalScrollbar(); m_HSliderExpand && vBar != nullptr)
    {
        RectTransform& bar = vBar->rectTransform();
        bar.SetAnchors({bar.anchorMin().x, 0.0f}, {bar.anchorMax().x, 1.0f});
        bar.SetAnchoredPosition({bar.anchoredPosition().x, 0.0f});
        bar.SetSizeDelta(
            {bar.sizeDelta().x, hScrollingNeeded() ? -(m_HSliderHeight + m_HorizontalSpacing) : 0.0f});
    }
}

// Asks for a layout pass only; SetDirtyCaching also registers this element, so that Rebuild
// refreshes the cached scrollbar data.
void ScrollRect::SetDirty()
{
    if (IsActive())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ScrollRect::SetDirtyCaching()
{
    if (!IsActive())
        return;
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ScrollRect::OnEnabled()
{
    ConnectScrollbars();
    // Registered without the IsActive test, so Rebuild can run and set m_HasRebuiltLayout even
    // when the content is assigned later.
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
    SetDirty();
}

void ScrollRect::OnDisabled()
{
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(*this);
    // The connected callbacks hold a raw `this`, so they must not outlast the enabled state.
    m_HorizontalConnection.Disconnect();
    m_VerticalConnection.Disconnect();
    m_Dragging = false;
    m_Scrolling = false;
    // Sizes may change while disabled, so the first use after enabling waits for a new layout
    // pass.
    m_HasRebuiltLayout = false;
    m_Velocity = {};
    if (gameObject().IsAlive())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ScrollRect::OnRectResized()
{
    SetDirty();
}

} // namespace Engine::UI
