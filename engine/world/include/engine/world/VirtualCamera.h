#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/world/CameraState.h"

#include <cstdint>
#include <vector>

namespace Engine
{

// A placement the camera brain can show. Live while its object is active and the component enabled; the
// brain shows the live one of highest priority (ties: the one activated last).
//
// Without a follow target the virtual camera stands where its transform is. With one, the brain's update
// moves the transform to the target's position plus `followOffset` (world axes), closing 99 % of the gap
// within `followDamping` seconds (0: no lag); the first update after activation places it at once. With a
// look-at target it turns its forward toward that target, otherwise it keeps its transform's rotation.
// A CameraZoomExtension on the same object drives the lens's orthographic size.
class VirtualCamera : public Component
{
public:
    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera& _other);
    ~VirtualCamera() override;

    int priority() const { return m_Priority; }
    void SetPriority(int _priority) { m_Priority = _priority; }

    GameObject* follow() const { return m_Follow.Get(); }
    void SetFollow(GameObject* _target) { m_Follow = _target; }
    Vector3 followOffset() const { return m_FollowOffset; }
    void SetFollowOffset(Vector3 _offset) { m_FollowOffset = _offset; }
    float followDamping() const { return m_FollowDamping; }
    void SetFollowDamping(float _seconds) { m_FollowDamping = _seconds; }
    GameObject* lookAt() const { return m_LookAt.Get(); }
    void SetLookAt(GameObject* _target) { m_LookAt = _target; }

    const LensSettings& lens() const { return m_Lens; }
    void SetLens(const LensSettings& _lens) { m_Lens = _lens; }

    bool isLive() const { return isActiveAndEnabled(); }
    // Grows with every activation across all virtual cameras (the tie-break of equal priorities).
    std::uint64_t activationStamp() const { return m_ActivationStamp; }

    // Follows and aims once per frame (later calls in the same frame do nothing).
    void UpdateState(float _deltaTime);
    // Where the camera should be: the transform's placement and the lens (zoom applied).
    CameraState state() const;

    // Live virtual cameras in activation order.
    static const std::vector<VirtualCamera*>& allLive();
    // The live one of highest priority; ties go to the latest activation. nullptr when none is live.
    static VirtualCamera* HighestPriority();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    int m_Priority = 10;
    Handle<GameObject> m_Follow;
    Vector3 m_FollowOffset;
    float m_FollowDamping = 0.0f;
    Handle<GameObject> m_LookAt;
    LensSettings m_Lens;
    std::uint64_t m_ActivationStamp = 0;
    std::int64_t m_UpdatedFrame = -1;
    bool m_Snap = true;
};

} // namespace Engine
