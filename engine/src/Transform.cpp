/*
 * Computes world position, rotation and scale from the local values by walking up the parents on
 * each call. Nothing is cached, so a change to a parent shows at once. Parent, child and sibling
 * calls are forwarded to the owning GameObject.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace Engine
{

Transform* Transform::parent() const
{
    GameObject* p = m_Owner->parent();
    return p != nullptr ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 _local) const
{
    // Scale, rotate, then translate. With scale 2, no rotation and local position (1, 0, 0), the
    // point (3, 0, 0) becomes (7, 0, 0) before the parent applies its own step.
    Vector3 point = localRotation * Vector3::Scale(localScale, _local) + localPosition;
    if (const Transform* p = parent())
        return p->TransformPoint(point);
    return point;
}

Vector3 Transform::InverseTransformPoint(Vector3 _world) const
{
    // Undoes TransformPoint in reverse, starting with the outermost parent.
    const Vector3 inParent = parent() != nullptr ? parent()->InverseTransformPoint(_world) : _world;
    const Vector3 unrotated = localRotation.Inverse() * (inParent - localPosition);
    // An axis scaled to zero has lost its coordinate, so 0 stands in for it.
    auto safeDiv = [](float _v, float _s) { return _s != 0.0f ? _v / _s : 0.0f; };
    return {safeDiv(unrotated.x, localScale.x), safeDiv(unrotated.y, localScale.y),
            safeDiv(unrotated.z, localScale.z)};
}

Vector3 Transform::position() const
{
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 _world)
{
    const Transform* p = parent();
    localPosition = p != nullptr ? p->InverseTransformPoint(_world) : _world;
}

Quaternion Transform::rotation() const
{
    const Transform* p = parent();
    return p != nullptr ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion _world)
{
    const Transform* p = parent();
    // Solves parent * local = world, so the inverse goes on the left; quaternion products do not
    // commute.
    localRotation = p != nullptr ? p->rotation().Inverse() * _world : _world;
}

Vector3 Transform::lossyScale() const
{
    const Transform* p = parent();
    // Multiplies per axis and ignores rotation, hence inexact under rotated parents with uneven
    // scale.
    return p != nullptr ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

void Transform::SetParent(Transform* _parent, bool _worldPositionStays)
{
    m_Owner->SetParent(_parent != nullptr ? &_parent->gameObject() : nullptr, _worldPositionStays);
}

int Transform::childCount() const
{
    return m_Owner->childCount();
}

Transform* Transform::GetChild(int _index) const
{
    GameObject* child = m_Owner->GetChild(_index);
    return child != nullptr ? &child->transform() : nullptr;
}

int Transform::GetSiblingIndex() const
{
    return m_Owner->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int _index)
{
    m_Owner->SetSiblingIndex(_index);
}
void Transform::SetAsLastSibling()
{
    m_Owner->SetSiblingIndex(1 << 30);
}

} // namespace Engine
