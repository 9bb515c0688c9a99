#pragma once

#include "game/characters/TokenSource.h"

#include <engine/Component.h>
#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Routine.h>
#include <engine/Task.h>

#include <optional>

namespace Engine
{
class GameObject;
class PathAgent;
} // namespace Engine

namespace QF::Game::Components::Characters
{

class Character;

// Walks a character with its path agent: on its own floor, or to another floor by its elevator point (walk
// there, be placed on the target floor's elevator point, walk on). Also the tap speed-up.
//
// Add the Character before its movement: the movement finds it when created.
class CharacterMovement : public Engine::Component
{
public:
    // Walks shorter than this, in x–z, do not start the agent (world units).
    static constexpr float kMinWalkDistance = 0.3f;
    // A tap speed-up holds its full factor this long before it falls off (ms of game time).
    static constexpr int kFastClickMs = 1000;

    // Scene data.
    Engine::Handle<Engine::PathAgent> pathAgent;
    // World units per second handed to the agent; 1 until the first speed change.
    float Speed = 1.0f;
    // From StartMove to StopMove.
    bool isMoving = false;
    // The Character on the same object, found when created.
    Engine::Handle<Characters::Character> character;
    // The source of the latest walk (its caller's); cancelled and dropped when disabled or destroyed.
    TokenSource moveTokenSource;
    // From a tap's speed-up until its slow-down has ended.
    bool isFastClicking = false;
    // Seconds into the slow-down of a tap speed-up.
    float clickElapsedTime = 0.0f;

    CharacterMovement() = default;
    // Scene data and speed only; no walk, source or speed-up.
    CharacterMovement(const CharacterMovement& _other);

    virtual void Initialize() {}
    // To `_target` on any floor, facing its forward direction on arrival; throws std::invalid_argument
    // without a target.
    virtual Engine::Task<void> DOMove(Engine::Handle<Engine::GameObject> _target, TokenSource _tokenSource);
    // To `_targetPosition` on the current floor; a walk, when longer than kMinWalkDistance, then always one
    // more frame.
    virtual Engine::Task<void> DOMove(Engine::Vector3 _targetPosition, Engine::Vector3 _facingDir,
                                      TokenSource _tokenSource);
    // Walking on: the agent gets the destination and its movement is switched on.
    virtual void StartMove(Engine::Vector3 _targetPosition, Engine::Vector3 _facingDir);
    virtual void CancelMove() { StopMove(); }
    // Walking off; the agent's movement stays on.
    virtual void StopMove();
    // Speed for a worker: its row's CurrentSpeed (the player's own worker: CurrentMainPlaneSpeed) times the
    // multiplier. Any other character doubles its speed, whatever the multiplier.
    virtual void ChangeSpeed(float _multiplier);

    // The tap speed-up: the factor for 1 s, then a straight fall to normal over `_lerpDuration` seconds.
    // While one runs, a call only starts its fall again (from the factor once it is falling). The
    // movement keeps it until it ends; its waits end only when the movement is destroyed.
    void ClickFastAsync(float _speedMultiplier, float _lerpDuration);
    // The fall from `_speedMultiplier` to 1 over `_duration` seconds, one speed change per frame.
    Engine::Task<void> LerpSpeedAsync(float _speedMultiplier, float _duration);
    bool IsMoving() const { return isMoving; }

protected:
    // A worker's speed for `_multiplier`; none for a character that is no worker.
    std::optional<float> WorkerSpeed(float _multiplier) const;
    // `Speed` to the agent.
    void ApplySpeed();
    // On the character's animator, when there is one.
    void SetAnimatorBool(int _hash, bool _value) const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    Engine::Task<void> DOClickFast(float _speedMultiplier, float _lerpDuration);
    void DropMoveSource();

    // Last: a running speed-up is freed while the fields it writes exist.
    Engine::RoutineSet m_SpeedUps;
};

} // namespace QF::Game::Components::Characters
