/*
 * Drives the camera on the same object from whichever virtual camera has the highest priority. A
 * hook in the Cameras frame phase calls UpdateRig, which first updates the live virtual cameras,
 * then picks one and either copies its state to the camera or eases towards it. A change of pick
 * starts a blend from the pose the camera has at that moment. The hook lives from OnEnabled to
 * OnDisabled.
 */
#include "engine/world/CameraBrain.h"

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/world/Camera.h"
#include "engine/world/Rotations.h"
#include "engine/world/VirtualCamera.h"

#include <algorithm>

namespace Engine
{
namespace
{
// Sums of float frame times may fall just short of the blend time on its last frame.
constexpr float kBlendEndTolerance = 1e-4f;
} // namespace

// Copies settings alone; the hook id, live camera and blend state belong to one instance.
CameraBrain::CameraBrain(const CameraBrain& _other)
    : Component(_other), m_BlendTime(_other.m_BlendTime), m_IgnoreTimeScale(_other.m_IgnoreTimeScale)
{
}

void CameraBrain::OnEnabled()
{
    // Until a pick has been fully shown there is no pose worth blending from, so the first pick
    // after enabling cuts straight in.
    m_Shown = false;
    m_Live.Reset();
    m_HookId =
        FrameLoop::AddHook(eFramePhase::Cameras, [this]
                           { UpdateRig(m_IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); });
}

void CameraBrain::OnDisabled()
{
    FrameLoop::RemoveHook(m_HookId);
    m_HookId = 0;
}

Camera* CameraBrain::OutputCamera() const
{
    return GetComponent<Camera>();
}

float CameraBrain::blendProgress() const
{
    // Outside a blend this reads as finished, which also keeps a zero duration out of the
    // division.
    if (!m_Blending || m_BlendDuration <= 0.0f)
        return 1.0f;
    return std::clamp(m_BlendElapsed / m_BlendDuration, 0.0f, 1.0f);
}

void CameraBrain::UpdateRig(float _deltaTime)
{
    Camera* camera = OutputCamera();
    if (camera == nullptr)
        return;
    // States are refreshed before the pick is read, so the target below belongs to this frame.
    for (VirtualCamera* virtualCamera : VirtualCamera::allLive())
        virtualCamera->UpdateState(_deltaTime);

    VirtualCamera* pick = VirtualCamera::HighestPriority();
    if (pick == nullptr)
    {
        // Forgetting the live camera makes a returning one count as a change. The output camera
        // keeps its last pose.
        m_Live.Reset();
        m_Blending = false;
        return;
    }
    if (pick != m_Live.Get())
    {
        m_Live = pick;
        m_Blending = m_Shown && m_BlendTime > 0.0f;
        // Taken from the real camera, so a change in the middle of a blend continues from the
        // half-way pose without a jump.
        m_BlendFrom = CameraState::FromCamera(*camera);
        m_BlendElapsed = 0.0f;
        m_BlendDuration = m_BlendTime;
    }
    else if (m_Blending)
    {
        m_BlendElapsed += _deltaTime;
    }

    const CameraState target = pick->state();
    // With a blend time of 0.5 the blend ends once 0.4999 has elapsed, and the exact target is
    // applied instead of a mix.
    if (m_Blending && m_BlendElapsed < m_BlendDuration - kBlendEndTolerance)
    {
        CameraState::Lerp(m_BlendFrom, target, EaseInOut(m_BlendElapsed / m_BlendDuration)).ApplyTo(*camera);
        return;
    }
    m_Blending = false;
    m_Shown = true;
    target.ApplyTo(*camera);
}

} // namespace Engine
