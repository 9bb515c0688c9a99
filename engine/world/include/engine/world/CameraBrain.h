#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/world/CameraState.h"

namespace Engine
{

class Camera;
class VirtualCamera;

// Drives the Camera on its object from the virtual cameras, once per frame in the Cameras phase (after the
// late frame, so follow targets moved there are seen the same frame).
//
// Each update: every live virtual camera follows and aims, then the brain picks the live one of highest
// priority (ties: latest activation). A change of pick blends from what the camera showed at that moment to
// the new pick over defaultBlendTime seconds, eased in and out: the frame of the change still shows the
// start, each later frame advances the blend by its delta time. The first pick after the brain is enabled,
// and any pick with a blend time <= 0, cuts. A blend interrupted by another change starts again from the
// blended placement. With no live virtual camera the camera is left alone. Delta time is scaled unless
// ignoreTimeScale is set.
class CameraBrain : public Component
{
public:
    static constexpr float kDefaultBlendSeconds = 2.0f;

    CameraBrain() = default;
    CameraBrain(const CameraBrain& _other);

    float defaultBlendTime() const { return m_BlendTime; }
    void SetDefaultBlendTime(float _seconds) { m_BlendTime = _seconds; }
    bool ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool _ignore) { m_IgnoreTimeScale = _ignore; }

    VirtualCamera* activeVirtualCamera() const { return m_Live.Get(); }
    bool isBlending() const { return m_Blending; }
    // 0..1 through the running blend (1 when not blending).
    float blendProgress() const;

    // One update with this delta time (the Cameras-phase hook calls it with the frame's).
    void UpdateRig(float _deltaTime);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Camera* OutputCamera() const;

    float m_BlendTime = kDefaultBlendSeconds;
    bool m_IgnoreTimeScale = false;
    Handle<VirtualCamera> m_Live;
    CameraState m_BlendFrom;
    float m_BlendElapsed = 0.0f;
    float m_BlendDuration = 0.0f;
    bool m_Blending = false;
    bool m_Shown = false; // a virtual camera was shown since the brain was enabled
    int m_HookId = 0;
};

} // namespace Engine
