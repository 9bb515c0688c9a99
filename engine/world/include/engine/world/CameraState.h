#pragma once

#include "engine/Math.h"

namespace Engine
{

class Camera;

// What a virtual camera asks of the real camera's lens.
struct LensSettings
{
    float orthographicSize = 5.0f; // half the view height in world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static LensSettings FromCamera(const Camera& _camera);
    static LensSettings Lerp(const LensSettings& _a, const LensSettings& _b, float _t);
    void ApplyTo(Camera& _camera) const;
};

// A full camera placement: where it is, where it looks, and its lens.
struct CameraState
{
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;

    static CameraState FromCamera(const Camera& _camera);
    // Position and lens linearly, rotation spherically.
    static CameraState Lerp(const CameraState& _a, const CameraState& _b, float _t);
    void ApplyTo(Camera& _camera) const;
};

} // namespace Engine
