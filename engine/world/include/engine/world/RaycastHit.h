#pragma once

#include "engine/Math.h"

namespace Engine
{

class Collider;
class GameObject;
class Transform;

// Where a ray met a collider. Valid for the frame it was made in.
struct RaycastHit
{
    Vector3 point;
    Vector3 normal; // world, unit length, facing the ray
    float distance = 0.0f;
    Collider* collider = nullptr;
    Transform* transform = nullptr; // the collider's object

    GameObject* gameObject() const;
};

} // namespace Engine
