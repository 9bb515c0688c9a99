/*
 * Forwards the UI layer's camera queries to a world camera, so canvases can project points and
 * cast rays without knowing the world camera type. The adapter does not own the camera, which must
 * outlive it.
 */
#include "CameraCanvasAdapter.h"

#include "engine/Transform.h"
#include "engine/world/Camera.h"

namespace Engine
{

Vector3 CameraCanvasAdapter::WorldToScreenPoint(Vector3 _world) const
{
    return m_Camera->WorldToScreenPoint(_world);
}

void CameraCanvasAdapter::WorldToScreenPoints(std::span<Vector3> _points) const
{
    m_Camera->WorldToScreenPoints(_points);
}

UI::Ray CameraCanvasAdapter::ScreenPointToRay(Vector2 _screen) const
{
    // The UI layer has its own ray type, so the fields are copied across.
    const Ray ray = m_Camera->ScreenPointToRay(_screen);
    return {ray.origin, ray.direction};
}

Vector3 CameraCanvasAdapter::position() const
{
    return m_Camera->transform().position();
}

Quaternion CameraCanvasAdapter::rotation() const
{
    return m_Camera->transform().rotation();
}

} // namespace Engine
