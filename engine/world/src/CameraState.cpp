/*
 * Captures a camera's pose and lens as plain values, mixes two such captures, and writes one back
 * to a camera. CameraState handles position and rotation and leaves the lens part of each
 * operation to LensSettings. Nothing here is shared or cached.
 */
#include "engine/world/CameraState.h"

#include "engine/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/Rotations.h"

namespace Engine
{
namespace
{
// Not clamped: 5 and 10 at 0.5 give 7.5, and a factor above 1 goes past the second value.
float Mix(float _a, float _b, float _t)
{
    return _a + (_b - _a) * _t;
}
} // namespace

LensSettings LensSettings::FromCamera(const Camera& _camera)
{
    // The values are matched to fields by position, so this order must follow the declaration of
    // LensSettings; Lerp relies on the same order.
    return {_camera.orthographicSize(), _camera.fieldOfView(), _camera.nearClipPlane(),
            _camera.farClipPlane()};
}

LensSettings LensSettings::Lerp(const LensSettings& _a, const LensSettings& _b, float _t)
{
    return {Mix(_a.orthographicSize, _b.orthographicSize, _t), Mix(_a.fieldOfView, _b.fieldOfView, _t),
            Mix(_a.nearClipPlane, _b.nearClipPlane, _t), Mix(_a.farClipPlane, _b.farClipPlane, _t)};
}

void LensSettings::ApplyTo(Camera& _camera) const
{
    _camera.SetOrthographicSize(orthographicSize);
    _camera.SetFieldOfView(fieldOfView);
    _camera.SetNearClipPlane(nearClipPlane);
    _camera.SetFarClipPlane(farClipPlane);
}

CameraState CameraState::FromCamera(const Camera& _camera)
{
    return {_camera.transform().position(), _camera.transform().rotation(),
            LensSettings::FromCamera(_camera)};
}

CameraState CameraState::Lerp(const CameraState& _a, const CameraState& _b, float _t)
{
    // Rotation needs a spherical mix, while position and lens values mix linearly.
    return {Vector3::Lerp(_a.position, _b.position, _t), Slerp(_a.rotation, _b.rotation, _t),
            LensSettings::Lerp(_a.lens, _b.lens, _t)};
}

void CameraState::ApplyTo(Camera& _camera) const
{
    _camera.transform().SetPosition(position);
    _camera.transform().SetRotation(rotation);
    lens.ApplyTo(_camera);
}

} // namespace Engine
