#pragma once

#include "game/characters/CustomerAIAction.h"

namespace QF::Game::Components::Characters::Customers::AI
{

// The guest's last step: to its floor's elevator point, then it is removed.
class CustomerAction_Exit : public CustomerAIAction
{
public:
    CustomerAction_Exit() = default;
    CustomerAction_Exit(const CustomerAction_Exit& _other) : CustomerAIAction(_other) {}

    Engine::Task<void> DOTask(TokenSource _tokenSource) override;
    // Walks to the elevator point of the guest's height (a guest on no floor skips the walk), raises
    // OnCustomerDestroyed and removes the guest 300 ms later.
    Engine::Task<void> DoExit(TokenSource _tokenSource);
};

} // namespace QF::Game::Components::Characters::Customers::AI
