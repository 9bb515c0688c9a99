/*
 * Walks a character to a place and manages its speed. A walk to an object becomes one position
 * walk, or two with a jump between elevator points when start and target belong to different ones;
 * each position walk starts the path agent if needed and waits for its end. The walk's token
 * source is held in moveTokenSource, so disabling or destroying the component cancels it. Speed
 * runs independently: ChangeSpeed passes it to the agent, and a tap raises it, holds it, then
 * eases it back.
 */
#include "game/characters/CharacterMovement.h"

#include "game/ObjectPicker.h"
#include "game/characters/Character.h"
#include "game/characters/Plane.h"
#include "game/elevator/ElevatorManager.h"

#include <DB_MainPlaneStats.h>
#include <MB_Plane.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/world/Animator.h>
#include <engine/world/ParticleSystem.h>
#include <engine/world/PathAgent.h>

#include <algorithm>
#include <stdexcept>

namespace QF::Game::Components::Characters
{
namespace
{

// The name is hashed on the first call and the result kept for all characters.
int MovingHash()
{
    static const int hash = Engine::Animator::StringToHash("IsMoving");
    return hash;
}

int RunningHash()
{
    static const int hash = Engine::Animator::StringToHash("IsRunning");
    return hash;
}

// Height is ignored: (0, 0, 0) and (3, 5, 4) are 5 apart.
float FlatDistance(Engine::Vector3 _a, Engine::Vector3 _b)
{
    return Engine::Vector2{_a.x - _b.x, _a.z - _b.z}.magnitude();
}

void Play(const Engine::Handle<Engine::ParticleSystem>& _particle)
{
    if (Engine::ParticleSystem* particle = _particle.Get())
        particle->Play();
}

void Stop(const Engine::Handle<Engine::ParticleSystem>& _particle)
{
    if (Engine::ParticleSystem* particle = _particle.Get())
        particle->Stop();
}

} // namespace

// Members not listed here take their defaults, so a walk or speed-up in progress is not carried
// into the copy.
CharacterMovement::CharacterMovement(const CharacterMovement& _other)
    : Engine::Component(_other), pathAgent(_other.pathAgent), Speed(_other.Speed)
{
}

void CharacterMovement::OnCreated()
{
    character = GetComponent<Character>();
}

void CharacterMovement::OnEnabled()
{
    // Each enabled period needs a new source, because OnDisabled disposes of the held one.
    moveTokenSource = MakeTokenSource();
}

void CharacterMovement::OnDisabled()
{
    DropMoveSource();
}

void CharacterMovement::OnDestroyed()
{
    DropMoveSource();
}

// Resetting the pointer makes a second call harmless, as when destruction follows disabling. The
// held source may be one that a caller gave to DOMove, in which case everything else using that
// source is cancelled too.
void CharacterMovement::DropMoveSource()
{
    if (moveTokenSource == nullptr)
        return;
    if (!moveTokenSource->IsCancellationRequested())
        moveTokenSource->Cancel();
    moveTokenSource->Dispose();
    moveTokenSource.reset();
}

Engine::Task<void> CharacterMovement::DOMove(Engine::Handle<Engine::GameObject> _target,
                                             TokenSource _tokenSource)
{
    moveTokenSource = _tokenSource;
    if (!_target)
        throw std::invalid_argument("A walk needs a target.");
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    Engine::GameObject* own = nullptr;
    Engine::GameObject* there = nullptr;
    if (auto* elevator = Elevator::ElevatorManager::Instance())
    {
        // Both points are looked up by height alone, so a differing result means that start and
        // target are served by different elevator points.
        own = elevator->GetElevatorPoint(transform().position().y);
        there = elevator->GetElevatorPoint(_target->transform().position().y);
    }
    // A hop needs both points; with one or none the walk goes straight to the target.
    if (own != nullptr && there != nullptr && own != there)
    {
        // Kept as a handle because the walk below spans many frames, during which the object may
        // be destroyed.
        const Engine::Handle<Engine::GameObject> arrival = there;
        co_await DOMove(own->transform().position(), _target->transform().forward(), _tokenSource);
        Engine::Handle<Engine::PathAgent> agent = pathAgent;
        // The agent is off while the position is set directly, so that the two do not both drive
        // the transform. It is tested again after the waits, since it may have gone meanwhile.
        if (agent)
            agent->SetEnabled(false);
        co_await Engine::Scheduler::NextFrame(token);
        // The whole position is taken over, height included; this is the step that changes floors.
        if (arrival)
            transform().SetPosition(arrival->transform().position());
        co_await Engine::Scheduler::NextFrame(token);
        if (agent)
            agent->SetEnabled(true);
        // The target was checked before the waits and may have been destroyed during them, so it
        // is checked again before being read.
        if (!_target)
            throw std::invalid_argument("The walk's target is gone.");
    }
    co_await DOMove(_target->transform().position(), _target->transform().forward(), _tokenSource);
}

Engine::Task<void> CharacterMovement::DOMove(Engine::Vector3 _targetPosition, Engine::Vector3 _facingDir,
                                             TokenSource _tokenSource)
{
    moveTokenSource = _tokenSource;
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    const Engine::Vector3 destination{_targetPosition.x, 0.0f, _targetPosition.z};
    if (FlatDistance(transform().position(), destination) > kMinWalkDistance)
    {
        StartMove(destination, _facingDir);
        const Engine::Handle<Engine::PathAgent> agent = pathAgent;
        // The lambda holds its own copy of the handle. If the agent disappears the condition stays
        // false, and the token is then what ends the wait.
        co_await Engine::Scheduler::WaitUntil([agent] { return agent && agent->reachedEnd(); }, token);
        StopMove();
    }
    // Also reached when the target was already close enough, so even a walk of no length takes a
    // frame and notices a cancelled token.
    co_await Engine::Scheduler::NextFrame(token);
}

void CharacterMovement::SetAnimatorBool(int _hash, bool _value) const
{
    const Character* owner = character.Get();
    if (Engine::Animator* animator = owner != nullptr ? owner->Animator.Get() : nullptr)
        animator->SetBool(_hash, _value);
}

void CharacterMovement::StartMove(Engine::Vector3 _targetPosition, Engine::Vector3 _facingDir)
{
    isMoving = true;
    SetAnimatorBool(MovingHash(), true);
    if (Engine::PathAgent* agent = pathAgent.Get())
    {
        agent->SetDestination(_targetPosition, _facingDir);
        agent->StartMove();
    }
}

void CharacterMovement::StopMove()
{
    isMoving = false;
    SetAnimatorBool(MovingHash(), false);
}

// An empty result means that the character is not a worker, which is different from a worker whose
// speed stays unchanged.
std::optional<float> CharacterMovement::WorkerSpeed(float _multiplier) const
{
    const auto* plane = dynamic_cast<const Planes::Plane*>(character.Get());
    if (plane == nullptr)
        return std::nullopt;
    if (plane->m_IsMainPlane)
        return DB_MainPlaneStats::E_Default()->CurrentMainPlaneSpeed() * _multiplier;
    // A worker whose row is gone keeps its speed.
    const MB_Plane* row = plane->PlaneData.Get();
    if (row == nullptr || row->BoundRow() == nullptr)
        return Speed;
    // The multiplier applies to the row's speed, not to the current one, so repeated calls do not
    // add up: a row speed of 2 with 1.5 gives 3 each time, and a multiplier of 1 restores 2.
    return row->CurrentSpeed() * _multiplier;
}

void CharacterMovement::ApplySpeed()
{
    if (Engine::PathAgent* agent = pathAgent.Get())
        agent->SetMaxSpeed(Speed);
}

void CharacterMovement::ChangeSpeed(float _multiplier)
{
    Speed = WorkerSpeed(_multiplier).value_or(Speed * 2.0f);
    ApplySpeed();
}

void CharacterMovement::ClickFastAsync(float _speedMultiplier, float _lerpDuration)
{
    // A tap during a running speed-up starts no second one. While the speed is easing back,
    // resetting the timer restarts the easing from the full multiplier.
    clickElapsedTime = 0.0f;
    if (isFastClicking)
        return;
    if (auto* picker = ObjectPicker::Instance())
        picker->ClearSelection();
    isFastClicking = true;
    SetAnimatorBool(RunningHash(), true);
    if (const Character* owner = character.Get())
    {
        Play(owner->m_ParticleTrail);
        Stop(owner->m_ParticleSmoke);
    }
    ChangeSpeed(_speedMultiplier);
    m_SpeedUps.Start(DOClickFast(_speedMultiplier, _lerpDuration));
}

Engine::Task<void> CharacterMovement::DOClickFast(float _speedMultiplier, float _lerpDuration)
{
    // Tied to the component's destruction and not to the walk's source, so cancelling a walk does
    // not cut a speed-up short.
    co_await Engine::Scheduler::Delay(kFastClickMs, GetDestroyCancellationToken());
    co_await LerpSpeedAsync(_speedMultiplier, _lerpDuration);
    // Cleared after the easing has finished; until then further taps take the early return in
    // ClickFastAsync.
    isFastClicking = false;
    if (const Character* owner = character.Get())
    {
        Play(owner->m_ParticleSmoke);
        Stop(owner->m_ParticleTrail);
    }
    SetAnimatorBool(RunningHash(), false);
}

Engine::Task<void> CharacterMovement::LerpSpeedAsync(float _speedMultiplier, float _duration)
{
    const Engine::CancellationToken destroyed = GetDestroyCancellationToken();
    clickElapsedTime = 0.0f;
    while (clickElapsedTime < _duration)
    {
        clickElapsedTime += Engine::Time::deltaTime();
        const float t = std::clamp(clickElapsedTime / _duration, 0.0f, 1.0f);
        // Blends from the multiplier to 1: with 3, a quarter of the way gives 3 - 2 * 0.25 = 2.5,
        // and the end gives 1.
        ChangeSpeed(_speedMultiplier + (1.0f - _speedMultiplier) * t);
        co_await Engine::Scheduler::NextFrame(destroyed);
    }
    // Restores the normal speed even for a duration of zero, when the loop and its division are
    // skipped.
    ChangeSpeed(1.0f);
}

} // namespace QF::Game::Components::Characters
