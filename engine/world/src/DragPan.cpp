/*
 * Moves its object as fingers drag across the screen, so that the world seems to follow them. Each
 * late frame, Pan turns the fingers' movement into a world offset on a plane through the object,
 * adds it to a pending amount, and applies a damped share of that amount within optional bounds.
 * Finger data comes from Gestures.
 */
#include "engine/world/DragPan.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/world/Camera.h"
#include "engine/world/Plane.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

// Returns false and leaves the point alone when the ray misses the plane.
bool PointOnPlane(const Camera& _camera, const Plane& _plane, Vector2 _screen, Vector3& _point)
{
    const Ray ray = _camera.ScreenPointToRay(_screen);
    float enter = 0.0f;
    if (!_plane.Raycast(ray, enter))
        return false;
    _point = ray.GetPoint(enter);
    return true;
}

} // namespace

// Pending movement is left out, so a copy does not start with the source's leftover drag.
DragPan::DragPan(const DragPan& _other)
    : Component(_other), m_Filter(_other.m_Filter), m_Camera(_other.m_Camera),
      m_PlaneNormal(_other.m_PlaneNormal), m_Sensitivity(_other.m_Sensitivity), m_Damping(_other.m_Damping),
      m_Bounds(_other.m_Bounds)
{
}

Camera* DragPan::camera() const
{
    Camera* own = m_Camera.Get();
    return own != nullptr ? own : Camera::main();
}

void DragPan::SetCamera(Camera* _camera)
{
    m_Camera = _camera;
}

void DragPan::SetBounds(Vector3 _min, Vector3 _max)
{
    // Sorted on each axis, so opposite corners may come in either order and the clamps in Pan get
    // valid limits.
    m_Bounds = Box{{std::min(_min.x, _max.x), std::min(_min.y, _max.y), std::min(_min.z, _max.z)},
                   {std::max(_min.x, _max.x), std::max(_min.y, _max.y), std::max(_min.z, _max.z)}};
}

Vector3 DragPan::FingerWorldDelta() const
{
    const Camera* view = camera();
    const std::vector<Finger*> fingers = Gestures::GetFingers(m_Filter);
    if (view == nullptr || fingers.empty())
        return {};
    const Plane plane(m_PlaneNormal, transform().position());
    Vector3 last;
    Vector3 now;
    // Both screen centres go through the camera's present pose, so the difference holds finger
    // movement and none of the camera's own.
    if (!PointOnPlane(*view, plane, Gestures::GetLastScreenCenter(fingers), last) ||
        !PointOnPlane(*view, plane, Gestures::GetScreenCenter(fingers), now))
        return {};
    return now - last;
}

void DragPan::Pan(float _deltaTime)
{
    // Negative, so with a positive sensitivity the object moves against the fingers.
    m_Pending += FingerWorldDelta() * -m_Sensitivity;
    // The exponential makes damping independent of frame rate: at damping 10, one step of 0.1 s
    // applies about 63% of the pending amount, as do two steps of 0.05 s together. Negative
    // damping applies everything at once.
    const float share = m_Damping < 0.0f ? 1.0f : 1.0f - std::exp(-m_Damping * _deltaTime);
    const Vector3 step = m_Pending * share;
    // The step leaves the pending amount even where the bounds cut it short, so drag does not pile
    // up at an edge.
    m_Pending -= step;
    const Vector3 from = transform().position();
    Vector3 position = from + step;
    if (m_Bounds)
        position = {std::clamp(position.x, m_Bounds->min.x, m_Bounds->max.x),
                    std::clamp(position.y, m_Bounds->min.y, m_Bounds->max.y),
                    std::clamp(position.z, m_Bounds->min.z, m_Bounds->max.z)};
    // Untouched when nothing moves, so a parent's rounding never creeps in.
    if (!(position == from))
        transform().SetPosition(position);
}

void DragPan::OnLateFrame()
{
    Pan(Time::unscaledDeltaTime());
}

void DragPan::OnDisabled()
{
    // Otherwise the rest of an old drag would play out after the next enable.
    m_Pending = {};
}

} // namespace Engine
