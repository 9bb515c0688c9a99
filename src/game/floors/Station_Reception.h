#pragma once

#include "game/floors/QueueLine.h"
#include "game/floors/Station.h"

#include <cstdint>

namespace QF::Game::Components::Stations::Production
{

// The reception desk with the line of arriving guests.
class Station_Reception : public Station, public QueueLine
{
public:
    // 0-based position from the head; -1 when absent.
    std::int32_t GetCustomerQueueIndex(Guest _customer) const { return customerQueue.IndexOf(_customer); }

protected:
    void OnCloned(const Engine::CloneMap& _map) override
    {
        Station::OnCloned(_map);
        RemapQueuePoints(_map);
    }
};

} // namespace QF::Game::Components::Stations::Production
