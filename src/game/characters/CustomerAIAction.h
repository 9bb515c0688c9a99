#pragma once

#include "game/characters/AIAction.h"

#include <engine/Object.h>
#include <engine/Task.h>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace QF::Game::Components::Characters::Customers
{
class Customer;
class CustomerWorkTracker;
} // namespace QF::Game::Components::Characters::Customers

namespace QF::Game::Components::Characters::Customers::AI
{

// Base of every guest step.
class CustomerAIAction : public Characters::AI::AIAction<CustomerAIAction>
{
public:
    // A queue point that moved further than this from the guest is walked to again (squared world units).
    static constexpr float kQueueRewalkSqrDistance = 0.0025f;
    // Game time between two looks at a line, at the check-in and for a free point (ms).
    static constexpr int kQueuePollMs = 300;
    // The pauses of a visit's arrival and departure, and before a leaving guest is removed (ms).
    static constexpr int kPauseMs = 300;

    // The guest: the Customer on the step's object or its nearest ancestor.
    Engine::Handle<Customer> owner;

    CustomerAIAction() = default;
    CustomerAIAction(const CustomerAIAction& _other) : AIAction(_other) {}

    // Binds the owner and its brain.
    void Initialize() override;

protected:
    // The guest's visit state; none without a guest or tracker.
    CustomerWorkTracker* Tracker() const;
    // Walks to `_point` when it is present, is not `_remembered` and lies more than 0.05 from the guest;
    // then `_remembered` is `_point`. For the guest standing in a line whose places move up.
    Engine::Task<void> FollowQueuePoint(Engine::Transform* _point,
                                        Engine::Handle<Engine::GameObject>& _remembered,
                                        TokenSource _tokenSource);
    // A walk of the guest to `_target` (through the elevator when on another floor).
    Engine::Task<void> WalkTo(Engine::Handle<Engine::GameObject> _target, TokenSource _tokenSource);
    // The impatient guest's particle: played unless it plays, stopped when it plays.
    void SetAngry(bool _angry) const;
};

} // namespace QF::Game::Components::Characters::Customers::AI
