#pragma once

#include "game/characters/AIAction.h"

#include <engine/Object.h>

namespace QF::Game::Components::Characters::Customers
{
class Customer;
}

namespace QF::Game::Components::Characters::Customers::AI
{

// Base of every guest step.
class CustomerAIAction : public Characters::AI::AIAction<CustomerAIAction>
{
public:
    // The guest: the Customer on the step's object or its nearest ancestor.
    Engine::Handle<Customer> owner;

    CustomerAIAction() = default;
    CustomerAIAction(const CustomerAIAction& _other) : AIAction(_other) {}

    // Binds the owner and its brain.
    void Initialize() override;
};

} // namespace QF::Game::Components::Characters::Customers::AI
