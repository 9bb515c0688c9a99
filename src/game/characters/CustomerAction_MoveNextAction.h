#pragma once

#include "game/characters/CustomerAIAction.h"
#include "game/floors/Station.h"

namespace QF::Game::Components::Stations::Production
{
class CentralAirport;
}

namespace QF::Game::Components::Characters::Customers::AI
{

// Chooses the guest's next floor and station, waits in the floor's line when no station is free, claims a
// work point and settles there; without a floor the guest leaves.
class CustomerAction_MoveNextAction : public CustomerAIAction
{
public:
    // Game time between two looks for a free station after the floor's line (ms).
    static constexpr int kStationRetryMs = 500;
    // How long the body takes to get onto a seat and off it again (s); the seat's height is its station
    // type's.
    static constexpr float kSeatSeconds = 0.5f;

    // Set when no floor was left and the exit step was made the successor.
    bool isExited = false;

    CustomerAction_MoveNextAction() = default;
    CustomerAction_MoveNextAction(const CustomerAction_MoveNextAction& _other) : CustomerAIAction(_other) {}

    Engine::Task<void> DOTask(TokenSource _tokenSource) override;
    Engine::Task<void> SelectStation(TokenSource _tokenSource);
    // Claims a free point of `_station` (once there is one), leaves the floor's line and settles there.
    Engine::Task<void> GoToStation(Engine::Handle<Stations::Production::Station> _station,
                                   TokenSource _tokenSource);
    // Stands in `_floor`'s line until, at its head, a station of the floor is free.
    Engine::Task<void> WaitQueue(Engine::Handle<Stations::Production::CentralAirport> _floor,
                                 TokenSource _tokenSource);
    // The arrival: the station's pause, a room's door and inside, a seat; then a pause.
    Engine::Task<void> DOCustomerActionStart(TokenSource _tokenSource);
};

} // namespace QF::Game::Components::Characters::Customers::AI
