/*
 * Walks an object in a straight line over the ground plane to a destination, keeping its own
 * height. SetDestination stores the target and clears the reached flag; a hook in the PathAgents
 * frame phase then calls Step until the agent arrives. On arrival it may turn to a requested
 * facing. The hook exists only between OnEnabled and OnDisabled.
 */
#include "engine/world/PathAgent.h"

#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/world/Rotations.h"

#include <algorithm>

namespace Engine
{
namespace
{
Vector3 Flat(Vector3 _v)
{
    return {_v.x, 0.0f, _v.z};
}
} // namespace

// The hook id is left out, since it belongs to the source's own registration.
PathAgent::PathAgent(const PathAgent& _other)
    : Component(_other), m_Destination(_other.m_Destination), m_Facing(_other.m_Facing),
      m_MaxSpeed(_other.m_MaxSpeed), m_HasDestination(_other.m_HasDestination), m_Stopped(_other.m_Stopped),
      m_Reached(_other.m_Reached), m_UpdateRotation(_other.m_UpdateRotation)
{
}

void PathAgent::OnEnabled()
{
    m_HookId = FrameLoop::AddHook(eFramePhase::PathAgents, [this] { Step(Time::deltaTime()); });
}

void PathAgent::OnDisabled()
{
    FrameLoop::RemoveHook(m_HookId);
    m_HookId = 0;
}

void PathAgent::SetDestination(Vector3 _destination)
{
    m_Destination = _destination;
    m_Facing.reset();
    m_HasDestination = true;
    m_Reached = false;
}

void PathAgent::SetDestination(Vector3 _destination, Vector3 _facing)
{
    // Must come first, because it clears any facing stored earlier.
    SetDestination(_destination);
    // A facing that points straight up or down has no horizontal direction and is ignored.
    if (Flat(_facing).magnitude() > 0.0f)
        m_Facing = Flat(_facing);
}

Vector3 PathAgent::FlatTarget() const
{
    // Using the agent's own height keeps vertical offset out of both the movement and the
    // remaining distance.
    return {m_Destination.x, transform().position().y, m_Destination.z};
}

Vector3 PathAgent::destination() const
{
    return m_HasDestination ? FlatTarget() : transform().position();
}

float PathAgent::remainingDistance() const
{
    return m_HasDestination ? Vector3::Distance(transform().position(), FlatTarget()) : 0.0f;
}

void PathAgent::Face(Vector3 _direction)
{
    transform().SetRotation(LookRotation(Flat(_direction)));
}

void PathAgent::Step(float _deltaTime)
{
    if (!m_HasDestination || m_Stopped || m_Reached)
        return;
    const Vector3 position = transform().position();
    const Vector3 toTarget = FlatTarget() - position;
    float remaining = toTarget.magnitude();
    if (remaining > kArrivalDistance)
    {
        // Capped at the distance left, so the agent cannot overshoot: speed 3 over 0.5 s allows
        // 1.5, but with 1 left it moves 1. Negative speed or time counts as zero.
        const float move = std::min(remaining, std::max(0.0f, m_MaxSpeed) * std::max(0.0f, _deltaTime));
        if (move > 0.0f)
        {
            const Vector3 direction = toTarget / remaining;
            // The last step sets the target itself, so rounding in the direction leaves no small
            // error.
            transform().SetPosition(move >= remaining ? FlatTarget() : position + direction * move);
            if (m_UpdateRotation)
                Face(direction);
            remaining -= move;
        }
    }
    // Checked again after the move, so arrival is noted in the same frame. An agent that starts
    // close enough arrives without moving.
    if (remaining > kArrivalDistance)
        return;
    m_Reached = true;
    if (m_Facing)
        Face(*m_Facing);
}

} // namespace Engine
