#include "game/characters/Customer.h"

#include "game/characters/CustomerBrain.h"
#include "game/characters/CustomerWorkTracker.h"

#include <engine/fx/FeedbackStep.h>

namespace QF::Game::Components::Characters::Customers
{

void Customer::OnCloned(const Engine::CloneMap& _map)
{
    Character::OnCloned(_map);
    Engine::RemapHandle(AIBrain, _map);
    Engine::RemapHandle(WorkTracker, _map);
}

} // namespace QF::Game::Components::Characters::Customers
