#pragma once

#include "game/characters/CustomerAIAction.h"

#include <engine/Object.h>

#include <string_view>

namespace QF::Game::Components::Stations::Production
{
class Station_Reception;
}

namespace QF::Game::Components::Characters::Customers::AI
{

// The guest's first step: the reception line, the check-in by a worker and its payment.
class CustomerAction_WaitReception : public CustomerAIAction
{
public:
    static constexpr std::string_view kInfoText = "Waiting Reception";

    // The chapter's reception: the first station of the lobby's first floor.
    Engine::Handle<Stations::Production::Station_Reception> stationReception;

    CustomerAction_WaitReception() = default;
    CustomerAction_WaitReception(const CustomerAction_WaitReception& _other) : CustomerAIAction(_other) {}

    // Without a reception the step ends choosing no successor.
    Engine::Task<void> DOTask(TokenSource _tokenSource) override;
    // Joins the reception's line and walks up with it until the guest is at its head.
    Engine::Task<void> DOMoveToStation(TokenSource _tokenSource);
};

} // namespace QF::Game::Components::Characters::Customers::AI
