#include "game/characters/Customer.h"

#include "game/characters/CustomerBrain.h"

#include <engine/fx/FeedbackStep.h>

namespace QF::Game::Components::Characters::Customers
{

void Customer::OnCloned(const Engine::CloneMap& _map)
{
    Character::OnCloned(_map);
    Engine::RemapHandle(AIBrain, _map);
}

} // namespace QF::Game::Components::Characters::Customers
