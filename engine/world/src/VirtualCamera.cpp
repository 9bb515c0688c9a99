/*
 * Moves and aims virtual cameras and picks the one that should lead. Enabled cameras register in a
 * shared list with a rising stamp, UpdateState follows and looks at the targets, and state() reads
 * the resulting pose and lens. HighestPriority searches the same list and uses the stamp to settle
 * ties.
 */
#include "engine/world/VirtualCamera.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/world/CameraZoomExtension.h"
#include "engine/world/Rotations.h"

#include <algorithm>
#include <initializer_list>

namespace Engine
{
namespace
{

std::vector<VirtualCamera*>& Live()
{
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

std::uint64_t& NextStamp()
{
    static std::uint64_t stamp = 0;
    return stamp;
}

} // namespace

// The stamp, snap flag and updated frame are not copied, and a copy joins the live list only
// through its own OnEnabled.
VirtualCamera::VirtualCamera(const VirtualCamera& _other)
    : Component(_other), m_Priority(_other.m_Priority), m_Follow(_other.m_Follow),
      m_FollowOffset(_other.m_FollowOffset), m_FollowDamping(_other.m_FollowDamping),
      m_LookAt(_other.m_LookAt), m_Lens(_other.m_Lens)
{
}

VirtualCamera::~VirtualCamera()
{
    // The list holds raw pointers, so a destroyed camera must not stay in it.
    std::erase(Live(), this);
}

void VirtualCamera::OnEnabled()
{
    // Erasing first keeps a camera from being listed twice.
    std::erase(Live(), this);
    Live().push_back(this);
    m_ActivationStamp = ++NextStamp();
    m_Snap = true;
}

void VirtualCamera::OnDisabled()
{
    std::erase(Live(), this);
}

void VirtualCamera::UpdateState(float _deltaTime)
{
    // A second call in the same frame would apply the damping twice.
    if (m_UpdatedFrame == Time::frameCount())
        return;
    m_UpdatedFrame = Time::frameCount();
    Transform& own = transform();
    if (const GameObject* target = m_Follow.Get())
    {
        const Vector3 wanted = target->transform().position() + m_FollowOffset;
        // The first update after enabling jumps straight to the target, so the camera does not
        // glide in from an old position.
        const float share = m_Snap ? 1.0f : DampingFactor(m_FollowDamping, _deltaTime);
        own.SetPosition(Vector3::Lerp(own.position(), wanted, share));
    }
    if (const GameObject* target = m_LookAt.Get())
    {
        // Measured after the move above, so the aim fits the new position. At zero distance the
        // rotation is kept.
        const Vector3 toTarget = target->transform().position() - own.position();
        if (toTarget.magnitude() > 0.0f)
            own.SetRotation(LookRotation(toTarget));
    }
    m_Snap = false;
}

CameraState VirtualCamera::state() const
{
    CameraState result{transform().position(), transform().rotation(), m_Lens};
    // The zoom changes only the returned copy, and m_Lens keeps its own size.
    if (const auto* zoom = GetComponent<CameraZoomExtension>(); zoom != nullptr && zoom->isActiveAndEnabled())
        result.lens.orthographicSize = zoom->OrthographicSize();
    return result;
}

const std::vector<VirtualCamera*>& VirtualCamera::allLive()
{
    return Live();
}

VirtualCamera* VirtualCamera::HighestPriority()
{
    VirtualCamera* best = nullptr;
    // With equal priority the camera enabled last wins: stamps 3 and 7 at priority 10 pick stamp
    // 7. No live camera gives null.
    for (VirtualCamera* camera : Live())
        if (best == nullptr || camera->m_Priority > best->m_Priority ||
            (camera->m_Priority == best->m_Priority && camera->m_ActivationStamp > best->m_ActivationStamp))
            best = camera;
    return best;
}

} // namespace Engine
