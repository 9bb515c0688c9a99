#pragma once

#include "core/singletons/SingletonManager.h"
#include "game/floors/StationWorkLogic.h"

#include <engine/Object.h>
#include <engine/Task.h>

#include <memory>
#include <vector>

namespace Engine
{
class CancellationToken;
}
namespace QF::Game::Components::Characters::Customers
{
class Customer;
}
namespace QF::Game::Components::Characters::Planes
{
class Plane;
}
namespace QF::Game::Components::Stations::Production
{
class Station;
}

namespace QF::Game::Managers
{

// The workers' queue of jobs: guests add check-ins and cleanings, and once a second (in game state Game) the
// oldest open jobs go to the nearest free workers. One manager per chapter scene, so a chapter starts with
// empty lists and no loop.
class WorkManager : public Core::Managers::SingletonManager<WorkManager>
{
public:
    using Customer = Components::Characters::Customers::Customer;
    using Plane = Components::Characters::Planes::Plane;
    using Station = Components::Stations::Production::Station;

    // Game time between two assignment passes.
    static constexpr int kAssignIntervalMs = 1000;

    // One job: a check-in at the reception, or the cleaning of a point of any other station.
    struct Work
    {
        Engine::Handle<Station> station;
        // The guest's point for a check-in, the dirty point for a cleaning. It lives in the station's work
        // logic: read it only while the station exists.
        StationWorkLogic::StationWorkPoint* workPoint = nullptr;
        bool isAssigned = false;
        // The guest that asked for the job; gone once the guest is removed.
        Engine::Handle<Customer> assignedCustomer;

        // The point while its station exists, else none.
        StationWorkLogic::StationWorkPoint* WorkPoint() const;
    };

    // Oldest first; completed jobs are removed at once.
    std::vector<std::shared_ptr<Work>> workQueue;
    // Every stage's workers in stage order, then the player's own worker.
    std::vector<Engine::Handle<Plane>> Workers;

    // Lists the workers (Workers is not emptied first) and starts the assignment loop.
    void Initialize();
    // A new open job at the end of the queue.
    void AddWork(Station* _station, Customer* _assignedCustomer,
                 StationWorkLogic::StationWorkPoint* _workPoint);
    // Removes the job from the queue.
    void CompleteWork(const std::shared_ptr<Work>& _work);
    // Of the unlocked workers with a row (the player's own always counts) that are shown and hold no assigned
    // job, the one nearest in 3D to the job's station; the first listed on a tie; none when there is none.
    Plane* GetNearestAvailableWorker(const Work& _targetWork) const;
    // One pass over the queue, oldest first: every open job of an unlocked station goes to the nearest free
    // worker (check-ins only while some room is free); a worker takes at most one job per pass.
    void AssignWorkersToWorkQueue();

private:
    Engine::Task<void> DOUpdateWorkAssign(Engine::CancellationToken _token);
};

} // namespace QF::Game::Managers
