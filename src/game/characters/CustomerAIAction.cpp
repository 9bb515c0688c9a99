/*
 * Gives the guest steps their shared tools: finding the guest and its tracker, walking, keeping up
 * with a moving line, and showing impatience. Initialize must run first, because the other methods
 * reach everything through the owner it binds. Without an owner they do nothing, except WalkTo,
 * which throws.
 */
#include "game/characters/CustomerAIAction.h"

#include "game/characters/CharacterMovement.h"
#include "game/characters/Customer.h"
#include "game/characters/CustomerBrain.h"
#include "game/characters/CustomerWorkTracker.h"

#include <engine/GameObject.h>
#include <engine/world/ParticleSystem.h>

#include <stdexcept>

namespace QF::Game::Components::Characters::Customers::AI
{

void CustomerAIAction::Initialize()
{
    owner = GetComponentInParent<Customer>(true);
    brain = owner ? owner->AIBrain.Get() : nullptr;
}

CustomerWorkTracker* CustomerAIAction::Tracker() const
{
    const Customer* guest = owner.Get();
    return guest != nullptr ? guest->WorkTracker.Get() : nullptr;
}

Engine::Task<void> CustomerAIAction::WalkTo(Engine::Handle<Engine::GameObject> _target,
                                            TokenSource _tokenSource)
{
    const Customer* guest = owner.Get();
    Characters::CharacterMovement* movement = guest != nullptr ? guest->CharacterMovement.Get() : nullptr;
    if (movement == nullptr)
        throw std::logic_error("A guest walks with its movement.");
    co_await movement->DOMove(_target, std::move(_tokenSource));
}

// The caller's `_remembered` is held by reference and written here, so it must outlive the task.
Engine::Task<void> CustomerAIAction::FollowQueuePoint(Engine::Transform* _point,
                                                      Engine::Handle<Engine::GameObject>& _remembered,
                                                      TokenSource _tokenSource)
{
    const Customer* guest = owner.Get();
    if (_point == nullptr || guest == nullptr || &_point->gameObject() == _remembered.Get())
        co_return;
    const Engine::Vector3 offset = guest->transform().position() - _point->position();
    // Compares squared lengths to spare a root: 0.0025 is 0.05 squared. An offset of (0.03, 0,
    // 0.03) gives 0.0018 and the guest stays; (0.06, 0, 0.08) gives 0.01 and it walks. A point
    // skipped here is not remembered, so the next look measures it again.
    if (Engine::Vector3::Dot(offset, offset) <= kQueueRewalkSqrDistance)
        co_return;
    _remembered = &_point->gameObject();
    co_await WalkTo(_remembered, std::move(_tokenSource));
}

void CustomerAIAction::SetAngry(bool _angry) const
{
    const Customer* guest = owner.Get();
    Engine::ParticleSystem* particle = guest != nullptr ? guest->m_AngryParticle.Get() : nullptr;
    // Acts only on a change, so repeated calls with the same mood do not restart the particle.
    if (particle == nullptr || particle->isPlaying() == _angry)
        return;
    if (_angry)
        particle->Play();
    else
        particle->Stop();
}

} // namespace QF::Game::Components::Characters::Customers::AI
