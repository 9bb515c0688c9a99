#pragma once

#include "core/singletons/SingletonManager.h"
#include "game/characters/Customer.h"
#include "game/floors/Station.h"
#include "game/floors/StationWorkLogic.h"

#include <engine/Object.h>

#include <vector>

namespace QF::Game::Managers
{

// Stand-in until the worker simulation is built.
// Jobs are only queued; no worker takes them.
class WorkManager : public Core::Managers::SingletonManager<WorkManager>
{
public:
    using Customer = Components::Characters::Customers::Customer;
    using Station = Components::Stations::Production::Station;

    struct Work
    {
        Engine::Handle<Station> station;
        StationWorkLogic::StationWorkPoint* workPoint = nullptr;
        bool isAssigned = false;
        Engine::Handle<Customer> assignedCustomer;
    };

    std::vector<Work> workQueue;

    void AddWork(Station* _station, Customer* _assignedCustomer,
                 StationWorkLogic::StationWorkPoint* _workPoint)
    {
        workQueue.push_back({_station, _workPoint, false, _assignedCustomer});
    }
};

} // namespace QF::Game::Managers
