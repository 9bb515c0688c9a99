#pragma once

#include "engine/ui/ICanvasCamera.h"

namespace Engine
{

class Camera;

// A world camera seen through the UI layer's camera interface.
class CameraCanvasAdapter final : public UI::ICanvasCamera
{
public:
    explicit CameraCanvasAdapter(const Camera& _camera) : m_Camera(&_camera) {}

    Vector3 WorldToScreenPoint(Vector3 _world) const override;
    void WorldToScreenPoints(std::span<Vector3> _points) const override;
    UI::Ray ScreenPointToRay(Vector2 _screen) const override;
    Vector3 position() const override;
    Quaternion rotation() const override;

private:
    const Camera* m_Camera;
};

} // namespace Engine
