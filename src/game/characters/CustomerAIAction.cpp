#include "game/characters/CustomerAIAction.h"

#include "game/characters/Customer.h"
#include "game/characters/CustomerBrain.h"

namespace QF::Game::Components::Characters::Customers::AI
{

void CustomerAIAction::Initialize()
{
    owner = GetComponentInParent<Customer>(true);
    brain = owner ? owner->AIBrain.Get() : nullptr;
}

} // namespace QF::Game::Components::Characters::Customers::AI
