/*
 * Computes a rectangle's size and local position from anchors, pivot, size delta and anchored
 * position, relative to the parent's rectangle. Setters first call SyncParent, which takes in a
 * new parent or a direct write to the transform's local position, then change their fields and
 * call Refresh. Refresh recomputes the size, writes the position back and carries on into the
 * children when the rectangle changed. m_WrittenLocal holds the last position written here and is
 * how outside moves are told apart from its own.
 */
#include "engine/ui/RectTransform.h"

#include "UiMath.h"

#include "engine/GameObject.h"

#include <vector>

namespace Engine::UI
{

using Detail::Lerp;
using Detail::Scale;

RectTransform::RectTransform(const RectTransform& _other)
    : UIBehaviour(_other), m_AnchorMin(_other.m_AnchorMin), m_AnchorMax(_other.m_AnchorMax),
      m_Pivot(_other.m_Pivot), m_SizeDelta(_other.m_SizeDelta), m_Size(_other.m_Size),
      m_AnchoredPosition(_other.m_AnchoredPosition), m_WrittenLocal(_other.m_WrittenLocal)
{
    // The clone's parent is decided by the instantiation: re-read it at the first refresh.
}

RectTransform& RectTransform::CreateObject(std::string _name, GameObject* _parent)
{
    GameObject* go = GameObject::Create(std::move(_name), _parent);
    go->SetLayer(Layers::UI);
    return *go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const
{
    const GameObject* parent = gameObject().parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = parentRect();
    if (parent == nullptr)
        return {};
    const Rect r = parent->rect();
    // The result is in the parent's pivot-based space: a 200 wide parent with pivot 0.5 starts at
    // -100, so anchors at 1 give -100 + 200 = 100.
    return r.min() + Scale(Lerp(m_AnchorMin, m_AnchorMax, m_Pivot), r.size());
}

void RectTransform::SyncLocal() const
{
    const Vector2 local = Detail::ToVector2(transform().localPosition);
    if (local == m_WrittenLocal)
        return;
    // Someone moved the transform directly, so the same step goes into the anchored position:
    // written 10, now 15, anchored 3 becomes 8.
    m_AnchoredPosition = m_AnchoredPosition + (local - m_WrittenLocal);
    m_WrittenLocal = local;
}

void RectTransform::SyncParent()
{
    const GameObject* parent = gameObject().parent();
    const ObjectId parentId = parent != nullptr ? parent->GetObjectId() : ObjectId{};
    if (m_ParentKnown && parentId == m_SeenParent)
    {
        SyncLocal();
        return;
    }
    m_ParentKnown = true;
    m_SeenParent = parentId;
    const Vector2 local = Detail::ToVector2(transform().localPosition);
    // Under a new parent, a position written from outside is kept and converted to that parent's
    // anchors. An untouched one keeps its anchored position, so WritePlacement moves the object to
    // suit the new parent.
    if (local != m_WrittenLocal)
        m_AnchoredPosition = local - AnchorReference();
    m_WrittenLocal = local;
}

void RectTransform::WritePlacement()
{
    const Vector2 local = AnchorReference() + m_AnchoredPosition;
    // Only x and y are written; a z set on the transform survives.
    transform().localPosition.x = local.x;
    transform().localPosition.y = local.y;
    m_WrittenLocal = local;
}

void RectTransform::Refresh(bool _notify)
{
    // Has to come before WritePlacement, which would overwrite an outside move before it was read.
    SyncParent();
    const Rect before = rect();
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent != nullptr ? parent->rect().size() : Vector2{};
    // With a 200 wide parent, anchors at 0.25 and 0.75 and a size delta of -10, the width is -10 +
    // 0.5 * 200 = 90.
    m_Size = m_SizeDelta + Scale(m_AnchorMax - m_AnchorMin, parentSize);
    WritePlacement();
    const Rect after = rect();
    if (after == before)
        return;
    if (_notify && after.size() != before.size())
        SendRectResized(gameObject());
    // Handles are collected first, because resize callbacks may destroy or move children while the
    // loop runs.
    std::vector<Handle<RectTransform>> children;
    for (const auto& child : gameObject().children())
        if (auto* rt = child->GetComponent<RectTransform>())
            children.emplace_back(rt);
    for (const auto& child : children)
        if (RectTransform* rt = child.Get())
            rt->Refresh(_notify);
}

void RectTransform::OnCreated()
{
    // Sizes are set up here without sending a resize event.
    Refresh(false);
}
void RectTransform::OnEnabled()
{
    Refresh(true);
}
void RectTransform::OnParentChanged()
{
    Refresh(true);
}
void RectTransform::ForceUpdateRectTransforms()
{
    Refresh(true);
}

void RectTransform::SetAnchorMin(Vector2 _value)
{
    SetField(m_AnchorMin, _value);
}

void RectTransform::SetAnchorMax(Vector2 _value)
{
    SetField(m_AnchorMax, _value);
}

void RectTransform::SetField(Vector2& _field, Vector2 _value)
{
    if (_value == _field)
        return;
    // Runs before the field changes, so a pending outside move is converted with the old anchors
    // and pivot.
    SyncParent();
    _field = _value;
    Refresh(true);
}

void RectTransform::SetAnchors(Vector2 _min, Vector2 _max)
{
    // Both anchors change under one Refresh, so no size from a half-changed pair is ever reported.
    SyncParent();
    m_AnchorMin = _min;
    m_AnchorMax = _max;
    Refresh(true);
}

void RectTransform::SetPivot(Vector2 _value)
{
    SetField(m_Pivot, _value);
}

Vector2 RectTransform::anchoredPosition() const
{
    SyncLocal();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 _value)
{
    SyncParent();
    m_AnchoredPosition = _value;
    Refresh(true);
}

void RectTransform::SetSizeDelta(Vector2 _value)
{
    SetField(m_SizeDelta, _value);
}

Vector2 RectTransform::offsetMin() const
{
    // With anchored position 20, size delta 100 and pivot 0.5, the minimum offset is 20 - 50 = -30
    // and the maximum offset is 70.
    return anchoredPosition() - Scale(m_SizeDelta, m_Pivot);
}

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + Scale(m_SizeDelta, Vector2{1.0f, 1.0f} - m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 _value)
{
    SyncParent();
    // Moves one edge and keeps the opposite one: from offsets -30 and 70, setting -10 gives a step
    // of 20, size delta 80 and anchored position 30, so the maximum stays 30 + 40 = 70.
    const Vector2 offset = _value - offsetMin();
    m_SizeDelta = m_SizeDelta - offset;
    m_AnchoredPosition = m_AnchoredPosition + Scale(offset, Vector2{1.0f, 1.0f} - m_Pivot);
    Refresh(true);
}

void RectTransform::SetOffsetMax(Vector2 _value)
{
    SyncParent();
    const Vector2 offset = _value - offsetMax();
    m_SizeDelta = m_SizeDelta + offset;
    m_AnchoredPosition = m_AnchoredPosition + Scale(offset, m_Pivot);
    Refresh(true);
}

Rect RectTransform::rect() const
{
    // The pivot is the origin of this space, so a pivot of 0 puts the rectangle's minimum at 0.
    return {-m_Pivot.x * m_Size.x, -m_Pivot.y * m_Size.y, m_Size.x, m_Size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = rect();
    // Order: minimum corner, then up along y, across along x, and down again.
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    auto corners = GetLocalCorners();
    for (auto& corner : corners)
        corner = transform().TransformPoint(corner);
    return corners;
}

Vector3 RectTransform::TransformPoint(Vector2 _local) const
{
    return transform().TransformPoint(Detail::ToVector3(_local));
}

Vector2 RectTransform::InverseTransformPoint(Vector3 _world) const
{
    return Detail::ToVector2(transform().InverseTransformPoint(_world));
}

void RectTransform::SetSizeWithCurrentAnchors(eAxis _axis, float _size)
{
    const int axis = static_cast<int>(_axis);
    const RectTransform* parent = parentRect();
    const float parentSize = parent != nullptr ? Detail::Axis(parent->rect().size(), axis) : 0.0f;
    Vector2 size = m_SizeDelta;
    // Refresh adds the anchor span back: for 120 under a 200 wide parent with a span of 0.5, the
    // size delta is 120 - 100 = 20.
    Detail::AxisRef(size, axis) =
        _size - parentSize * (Detail::Axis(m_AnchorMax, axis) - Detail::Axis(m_AnchorMin, axis));
    SetSizeDelta(size);
}

void RectTransform::SetInsetAndSizeFromParentEdge(eEdge _edge, float _inset, float _size)
{
    const int axis = (_edge == eEdge::Top || _edge == eEdge::Bottom) ? 1 : 0;
    const bool farEdge = _edge == eEdge::Top || _edge == eEdge::Right;
    SyncParent();
    const float anchor = farEdge ? 1.0f : 0.0f;
    Detail::AxisRef(m_AnchorMin, axis) = anchor;
    Detail::AxisRef(m_AnchorMax, axis) = anchor;
    Detail::AxisRef(m_SizeDelta, axis) = _size;
    const float pivot = Detail::Axis(m_Pivot, axis);
    // The pivot's distance from the edge: right edge, inset 10, size 50, pivot 0.5 gives -10 - 25
    // = -35, which puts the right side at -35 + 25 = -10.
    Detail::AxisRef(m_AnchoredPosition, axis) =
        farEdge ? -_inset - _size * (1.0f - pivot) : _inset + _size * pivot;
    Refresh(true);
}

} // namespace Engine::UI
