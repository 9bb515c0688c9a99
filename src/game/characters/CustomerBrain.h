#pragma once

#include "game/characters/AIBrain.h"
#include "game/characters/CustomerAIAction.h"

namespace QF::Game::Components::Characters::Customers
{

// A guest's brain: the plain chain loop over the guest steps.
class CustomerBrain : public Characters::AI::AIBrain<AI::CustomerAIAction>
{
};

} // namespace QF::Game::Components::Characters::Customers
