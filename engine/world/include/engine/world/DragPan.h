#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/world/Gestures.h"

#include <optional>

namespace Engine
{

class Camera;

// Drag to pan: each late frame it moves its own transform by the world distance the filtered fingers
// travelled over a plane through the transform (normal planeNormal, world up by default), seen through the
// camera (the main camera unless one is set).
//
// With sensitivity 1 the transform moves against the fingers, so when a camera follows it the ground stays
// under the fingers; -1 makes the transform follow the fingers instead. Damping is a rate per second
// (share of the remaining movement applied each frame: 1 − e^(−damping·dt), unscaled time); a negative
// damping applies everything at once. Optional bounds hold the position inside a box.
//
// It only ever moves the transform relative to where it is, and drops any movement still pending when it
// is disabled, so code may disable it, place the transform, and enable it again: it carries on from there.
class DragPan : public Component
{
public:
    DragPan() = default;
    DragPan(const DragPan& _other);

    const FingerFilter& filter() const { return m_Filter; }
    void SetFilter(const FingerFilter& _filter) { m_Filter = _filter; }
    Camera* camera() const;
    void SetCamera(Camera* _camera);
    Vector3 planeNormal() const { return m_PlaneNormal; }
    void SetPlaneNormal(Vector3 _normal) { m_PlaneNormal = _normal; }
    float sensitivity() const { return m_Sensitivity; }
    void SetSensitivity(float _sensitivity) { m_Sensitivity = _sensitivity; }
    float damping() const { return m_Damping; }
    void SetDamping(float _damping) { m_Damping = _damping; }
    void SetBounds(Vector3 _min, Vector3 _max);
    void ClearBounds() { m_Bounds.reset(); }

    // World movement of the fingers over the plane since the previous frame (zero when no finger passes
    // the filter or a ray misses the plane).
    Vector3 FingerWorldDelta() const;
    // One step with this delta time (OnLateFrame calls it with the frame's unscaled one).
    void Pan(float _deltaTime);

protected:
    void OnLateFrame() override;
    void OnDisabled() override;

private:
    struct Box
    {
        Vector3 min;
        Vector3 max;
    };

    FingerFilter m_Filter;
    Handle<Camera> m_Camera;
    Vector3 m_PlaneNormal = Vector3::up();
    float m_Sensitivity = 1.0f;
    float m_Damping = -1.0f;
    std::optional<Box> m_Bounds;
    Vector3 m_Pending;
};

} // namespace Engine
