/*
 * Stores an object's position, rotation and scale relative to its parent as plain public fields,
 * and works out world-space values from them on each call. Writing a local field goes through no
 * setter, so nothing is notified of the change. The hierarchy calls pass to the owning game
 * object.
 */
#pragma once

#include "engine/Math.h"

namespace Engine
{

class GameObject;

// Placement of a scene object relative to its parent. The hierarchy itself lives on GameObject.
class Transform
{
public:
    explicit Transform(GameObject& _owner) : m_Owner(&_owner) {}

    GameObject& gameObject() const { return *m_Owner; }
    Transform* parent() const;

    Vector3 localPosition = Vector3::zero();
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();

    Vector3 position() const;
    void SetPosition(Vector3 _world);
    Quaternion rotation() const;
    void SetRotation(Quaternion _world);
    Vector3 lossyScale() const;

    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 _degrees) { localRotation = Quaternion::Euler(_degrees); }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 _local) const;
    Vector3 InverseTransformPoint(Vector3 _world) const;
    // Rotation alone is applied, so unlike a point, a direction keeps its length and ignores
    // position and scale.
    Vector3 TransformDirection(Vector3 _local) const { return rotation() * _local; }
    Vector3 InverseTransformDirection(Vector3 _world) const { return rotation().Inverse() * _world; }

    // Hierarchy shortcuts (forward to the game object).
    void SetParent(Transform* _parent, bool _worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int _index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int _index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    // Set from a reference, so never null, and not owned: the transform must not outlive its game
    // object.
    GameObject* m_Owner;
};

} // namespace Engine
