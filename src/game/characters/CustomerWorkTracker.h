#pragma once

#include "game/floors/StationWorkLogic.h"

#include <engine/Component.h>
#include <engine/Event.h>
#include <engine/Object.h>
#include <engine/Random.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
class Animator;
}

namespace QF::Game::Components::Stations::Production
{
class CentralAirport;
class Station;
} // namespace QF::Game::Components::Stations::Production

namespace QF::Game::Components::Characters::Customers
{

class Customer;

// A guest's visit: how many stations it visits, which it has chosen, the work point it holds and where it
// is going next; and the choice of that next floor and station.
class CustomerWorkTracker : public Engine::Component
{
public:
    using CentralAirport = Stations::Production::CentralAirport;
    using Station = Stations::Production::Station;
    using StationWorkPoint = StationWorkLogic::StationWorkPoint;

    static constexpr std::int32_t kDefaultTotalWorkCount = 3;
    static constexpr std::string_view kQueueFull = "QUEUE FULL";
    static constexpr std::string_view kRoomSelected = "ROOM SELECTED";
    static constexpr std::string_view kStationSelected = "STATION SELECTED";

    // Scene data: the most station visits a guest makes (at least 2).
    std::int32_t totalWorkCount = kDefaultTotalWorkCount;
    // Visits begun: counted on arrival at a station, before it is used.
    std::int32_t completedWorkCount = 0;
    // This guest's number of visits, drawn at start-up.
    std::int32_t maxWorkCount = 0;
    // Every station chosen for a visit, in the order chosen.
    std::vector<Engine::Handle<Station>> visitedStations;
    // The point the guest holds: its own placeholder (never part of a station) until its first visit.
    StationWorkPoint* currentWorkPoint = &m_PlaceholderWorkPoint;
    // The candidates of the last station and floor choice.
    std::vector<Engine::Handle<Station>> activeStations;
    std::vector<Engine::Handle<CentralAirport>> activeFloors;
    Engine::Handle<Customer> owner;
    // The station the guest queues at, walks to or uses (the reception first), and the floor of its visit.
    Engine::Handle<Station> currentStation;
    Engine::Handle<CentralAirport> currentFloor;
    // Set by the worker who checks the guest in; the guest's reception step waits for it.
    bool isTakenHotel = false;
    // Raised by the visit step when the guest starts and ends using a station.
    Engine::Event<> onWorkStart;
    Engine::Event<> onWorkCompleted;
    // The rooms found on the last floor the room pass looked at.
    std::vector<Engine::Handle<Station>> tempStation;

    CustomerWorkTracker() = default;
    // Scene data only: a clone starts a visit of its own, holding its own placeholder.
    CustomerWorkTracker(const CustomerWorkTracker& _other);

    // The floor of the next visit, or none (the guest leaves). While no Room was visited, the first floor in
    // stage and floor order with a free unvisited unlocked Room and a queue not full; otherwise a floor, in
    // shuffled order, with a station of a type not yet visited and a queue not full (lock and free points
    // are not tested). Shuffles the floors' station lists in place.
    CentralAirport* GetAvailableFloor();
    // An unlocked station of `_floor` with a free point, drawn from the shared generator; none without.
    Station* GetAvailableStation(CentralAirport& _floor);
    // The entry at a uniform index of a non-empty list (shared generator).
    static Station* SelectStationByWeight(const std::vector<Engine::Handle<Station>>& _stations);
    // Fisher–Yates from the back with `_source`; lists of 0 or 1 entries stay as they are.
    template <class T> static void Shuffle(std::vector<T>& _list, Engine::RandomGenerator& _source)
    {
        int n = static_cast<int>(_list.size());
        while (n > 1)
        {
            const int k = _source.Next(n);
            --n;
            std::swap(_list[static_cast<std::size_t>(n)], _list[static_cast<std::size_t>(k)]);
        }
    }
    // The guest's station animation by the current station's type; OnWorkCompleted then starts the
    // station's completion routine (on the station). Both throw std::out_of_range for a type outside the
    // enumeration.
    void OnWorkStart();
    void OnWorkCompleted();

    bool IsPlaceholder(const StationWorkPoint* _point) const { return _point == &m_PlaceholderWorkPoint; }

protected:
    void OnEnabled() override;

private:
    bool HasVisitedType(const Station& _station) const;
    bool HasVisited(const Station& _station) const;
    CentralAirport* RoomPass();
    CentralAirport* StationPass();
    void SetInfoText(std::string_view _text) const;
    Engine::Animator* OwnerAnimator() const;

    StationWorkPoint m_PlaceholderWorkPoint;
};

} // namespace QF::Game::Components::Characters::Customers
