/*
 * Converts between screen points and rectangles, and mirrors or transposes layouts. The point
 * tests build on each other: a ray meets the rectangle's plane, the hit goes into local space, and
 * the local point is tested against the rectangle. Each step returns false without a usable hit,
 * and outputs are then left unwritten. The flips work through the RectTransform setters, so sizes
 * and positions are refreshed after each change.
 */
#include "engine/ui/RectTransformUtility.h"

#include "UiMath.h"

#include "engine/ui/ICanvasCamera.h"
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Engine::UI
{

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& _rect,
                                                              Vector2 _screenPoint,
                                                              const ICanvasCamera* _camera, Vector3& _world)
{
    // Without a camera the screen is the canvas plane: a line along z through the point.
    const Ray ray = _camera != nullptr
                        ? _camera->ScreenPointToRay(_screenPoint)
                        : Ray{Vector3{_screenPoint.x, _screenPoint.y, 0.0f}, Vector3::forward()};
    const Transform& t = _rect.transform();
    const Vector3 normal = t.rotation() * Vector3::forward();
    const float denominator = Vector3::Dot(ray.direction, normal);
    constexpr float kParallel = 1e-6f;
    // A ray along the plane has no single hit, and dividing by a value this small would blow up
    // the distance.
    if (std::abs(denominator) < kParallel)
        return false;
    // Distance along the ray: a plane 10 units ahead along the normal, met at a cosine of 0.5, is
    // 10 / 0.5 = 20 away.
    const float distance = Vector3::Dot(t.position() - ray.origin, normal) / denominator;
    // A hit behind a camera does not count. Without a camera the line runs both ways, so a
    // rectangle at negative z can still be hit.
    if (_camera != nullptr && distance < 0.0f)
        return false;
    _world = ray.origin + ray.direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& _rect,
                                                              Vector2 _screenPoint,
                                                              const ICanvasCamera* _camera, Vector2& _local)
{
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(_rect, _screenPoint, _camera, world))
        return false;
    _local = _rect.InverseTransformPoint(world);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& _rect, Vector2 _screenPoint,
                                                        const ICanvasCamera* _camera)
{
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(_rect, _screenPoint, _camera, local) &&
           _rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const ICanvasCamera* _camera, Vector3 _world)
{
    return Detail::ToVector2(_camera != nullptr ? _camera->WorldToScreenPoint(_world) : _world);
}

Rect RectTransformUtility::ScreenRect(const RectTransform& _rect, const ICanvasCamera* _camera)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Starting from inverted infinities, the first corner replaces all four values. For a rotated
    // rectangle the result is the upright box around it.
    Vector2 lo{kInf, kInf}, hi{-kInf, -kInf};
    for (const Vector3& corner : _rect.GetWorldCorners())
    {
        const Vector2 p = WorldToScreenPoint(_camera, corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace
{

template <class Fn> void ForEachChildRect(RectTransform& _rect, Fn&& _fn)
{
    // The children are listed first, because the callback changes layout and handlers it triggers
    // may destroy some of them.
    std::vector<Handle<RectTransform>> children;
    for (const auto& child : _rect.gameObject().children())
        if (auto* rt = child->GetComponent<RectTransform>())
            children.emplace_back(rt);
    for (const auto& child : children)
        if (RectTransform* rt = child.Get())
            _fn(*rt);
}

Vector2 Transposed(Vector2 _v)
{
    return {_v.y, _v.x};
}

} // namespace

void RectTransformUtility::FlipLayoutOnAxis(RectTransform& _rect, eAxis _axis, bool _keepPositioning,
                                            bool _recursive)
{
    // Children are always flipped with their positions, even when this rectangle keeps its own.
    if (_recursive)
        ForEachChildRect(_rect, [&](RectTransform& _child) { FlipLayoutOnAxis(_child, _axis, false, true); });
    const int axis = static_cast<int>(_axis);
    Vector2 pivot = _rect.pivot();
    Detail::AxisRef(pivot, axis) = 1.0f - Detail::Axis(pivot, axis);
    _rect.SetPivot(pivot);
    if (_keepPositioning)
        return;
    // Read before the anchors change, and written back last against the new anchors.
    Vector2 position = _rect.anchoredPosition();
    Detail::AxisRef(position, axis) = -Detail::Axis(position, axis);
    Vector2 min = _rect.anchorMin(), max = _rect.anchorMax();
    // Mirroring swaps the two anchors, so the minimum stays the smaller one: 0.2 and 0.5 become
    // 0.5 and 0.8, and an anchored position of 30 becomes -30.
    Detail::AxisRef(min, axis) = 1.0f - Detail::Axis(_rect.anchorMax(), axis);
    Detail::AxisRef(max, axis) = 1.0f - Detail::Axis(_rect.anchorMin(), axis);
    _rect.SetAnchors(min, max);
    _rect.SetAnchoredPosition(position);
}

void RectTransformUtility::FlipLayoutAxes(RectTransform& _rect, bool _keepPositioning, bool _recursive)
{
    if (_recursive)
        ForEachChildRect(_rect, [&](RectTransform& _child) { FlipLayoutAxes(_child, false, true); });
    // Swaps x and y throughout: a size delta of (100, 30) turns into (30, 100). With
    // _keepPositioning, anchors and anchored position stay as they are.
    _rect.SetPivot(Transposed(_rect.pivot()));
    _rect.SetSizeDelta(Transposed(_rect.sizeDelta()));
    if (_keepPositioning)
        return;
    const Vector2 position = Transposed(_rect.anchoredPosition());
    _rect.SetAnchors(Transposed(_rect.anchorMin()), Transposed(_rect.anchorMax()));
    _rect.SetAnchoredPosition(position);
}

} // namespace Engine::UI
