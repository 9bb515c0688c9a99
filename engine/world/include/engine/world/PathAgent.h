#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <optional>

namespace Engine
{

// A path-following walker for characters on flat floors: a straight line in x–z toward the destination at
// no more than maxSpeed × dt per frame (game time), run once per frame in the PathAgents phase.
//
// - The destination's height is ignored: the agent stays at its own height (its floor).
// - reachedEnd is false from the moment a destination is set (even the same one) until the remaining x–z
//   distance is at most kArrivalDistance; it is checked before and after each step, so an agent already
//   there arrives without moving. On arrival it turns to face the destination's facing direction, if one
//   was given; while walking it faces where it goes (updateRotation).
// - Stop() halts it and keeps the destination; StartMove() carries on toward it.
// - The position is read from the transform every step, never cached: disabling the agent, placing the
//   transform elsewhere and enabling it again walks on from the new place (a warp).
// - On an inactive object, or while disabled, it does not move; the destination and flags are kept and the
//   walk resumes when it is active and enabled again.
class PathAgent : public Component
{
public:
    static constexpr float kArrivalDistance = 0.05f;

    PathAgent() = default;
    PathAgent(const PathAgent& _other);

    void SetDestination(Vector3 _destination);
    // `_facing` is the direction to face on arrival (its height ignored; zero means none).
    void SetDestination(Vector3 _destination, Vector3 _facing);
    bool hasDestination() const { return m_HasDestination; }
    // The destination at the agent's current height.
    Vector3 destination() const;

    // World units per second.
    float maxSpeed() const { return m_MaxSpeed; }
    void SetMaxSpeed(float _speed) { m_MaxSpeed = _speed; }

    bool isStopped() const { return m_Stopped; }
    void SetStopped(bool _stopped) { m_Stopped = _stopped; }
    void StartMove() { m_Stopped = false; }
    void Stop() { m_Stopped = true; }

    bool updateRotation() const { return m_UpdateRotation; }
    void SetUpdateRotation(bool _update) { m_UpdateRotation = _update; }

    bool reachedEnd() const { return m_Reached; }
    // x–z distance to the destination; 0 without one.
    float remainingDistance() const;

    // One step of `_deltaTime` seconds (the frame hook calls it while active and enabled).
    void Step(float _deltaTime);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Vector3 FlatTarget() const;
    void Face(Vector3 _direction);

    Vector3 m_Destination;
    std::optional<Vector3> m_Facing;
    float m_MaxSpeed = 3.5f;
    bool m_HasDestination = false;
    bool m_Stopped = false;
    bool m_Reached = false;
    bool m_UpdateRotation = true;
    int m_HookId = 0;
};

} // namespace Engine
