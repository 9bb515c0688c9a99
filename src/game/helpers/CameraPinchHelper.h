#pragma once

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/world/Gestures.h>

namespace Engine
{
class CameraZoomExtension;
}

namespace QF::Game::Helpers
{

// Two-finger zoom of the camera rig: each late frame the pinch ratio of the filtered fingers scales the
// target zoom (held between the bounds when clamp is set), and the rig's zoom factor eases toward it. On a
// desktop the mouse wheel zooms too, while the pointer is not over the UI.
class CameraPinchHelper : public Engine::Component
{
public:
    static constexpr float kDefaultZoom = 50.0f;
    static constexpr float kDefaultClampMin = 10.0f;
    static constexpr float kDefaultClampMax = 60.0f;
    // The zoom factor is multiplied by this per wheel notch away from the user (zooming in).
    static constexpr float kWheelZoomPerNotch = 0.9f;

    // Scene settings.
    Engine::Handle<Engine::CameraZoomExtension> m_RigZoomExtension;
    // All fingers but those that began over the UI.
    Engine::FingerFilter Use;
    // Easing rate per second; negative: at once.
    float damping = -1.0f;
    float zoom = kDefaultZoom;
    bool clamp = false;
    float clampMin = kDefaultClampMin;
    float clampMax = kDefaultClampMax;
    // The eased zoom factor last written to the rig.
    float currentZoom = 0.0f;

    float Damping() const { return damping; }
    void SetDamping(float _value) { damping = _value; }
    float Zoom() const { return zoom; }
    void SetZoom(float _value) { zoom = _value; }
    bool Clamp() const { return clamp; }
    void SetClamp(bool _value) { clamp = _value; }
    float ClampMin() const { return clampMin; }
    void SetClampMin(float _value) { clampMin = _value; }
    float ClampMax() const { return clampMax; }
    void SetClampMax(float _value) { clampMax = _value; }

    // `_z` held between the bounds when clamp is set, else `_z`.
    float TryClamp(float _z) const;
    // Writes `_current` to the rig's zoom factor at once.
    void SetZoomFactor(float _current);

    // One late-frame step with this frame time (seconds).
    void UpdateZoom(float _deltaTime);

protected:
    void OnLateFrame() override;
};

} // namespace QF::Game::Helpers
