/*
 * Chooses where a guest goes next and plays its animation at the station it uses.
 * GetAvailableFloor rebuilds the list of floors and tries the room pass until a Room is among the
 * visited stations, then falls back to the station pass; GetAvailableStation picks a station on a
 * given floor. The passes only read visitedStations, so the last choice must be recorded there
 * before the next one is asked for. The two work events run handlers that act on currentStation,
 * which must be set before they are raised.
 */
#include "game/characters/CustomerWorkTracker.h"

#include "game/chapter/ChapterController.h"
#include "game/characters/Customer.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/FloorQueueController.h"
#include "game/floors/Station.h"
#include "game/floors/StationTypeDescriptor.h"

#include <engine/GameObject.h>
#include <engine/world/Animator.h>

#include <algorithm>

namespace QF::Game::Components::Characters::Customers
{
namespace
{

using Stations::Production::CentralAirport;
using Stations::Production::eStationAnimation;
using Stations::Production::Station;
using StationType = Station::StationType;

// What the guest plays at a station of `_type`: its start when `_starting`, else its end.
void PlayStationAnimation(Engine::Animator* _animator, StationType _type, bool _starting)
{
    // Looked up before the animator is tested, so a type outside the enumeration throws even for a
    // guest without an animator.
    const auto& row = Stations::Production::GetStationTypeDescriptor(_type);
    if (_animator == nullptr)
        return;
    const std::string_view parameter = _starting ? row.AnimationStart : row.AnimationEnd;
    switch (row.Animation)
    {
    case eStationAnimation::Triggers:
        _animator->SetTrigger(parameter);
        return;
    case eStationAnimation::Bool:
        // Start writes true to the AnimationStart name and end writes false to the AnimationEnd
        // name; one flag goes up and down again only if both columns of the row name the same
        // parameter.
        _animator->SetBool(parameter, _starting);
        return;
    case eStationAnimation::None:
        return;
    }
}

// A floor without a queue has no points: full.
bool IsQueueFull(const CentralAirport& _floor)
{
    const auto* queue = _floor.m_FloorQueueController.Get();
    return queue == nullptr || queue->IsQueueFull();
}

// A station without work logic counts as having no free point.
bool HasFreePoint(const Station& _station)
{
    const StationWorkLogic* logic = _station.m_StationWorkLogic.Get();
    return logic != nullptr && logic->IsHaveAvailablePoint();
}

} // namespace

// Members left out of the list take their defaults from the class. That matters most for
// currentWorkPoint: copied, it would point at the placeholder inside _other, and IsPlaceholder
// would answer false for it here.
CustomerWorkTracker::CustomerWorkTracker(const CustomerWorkTracker& _other)
    : Engine::Component(_other), totalWorkCount(_other.totalWorkCount)
{
}

void CustomerWorkTracker::OnEnabled()
{
    m_Connections += onWorkStart.Connect([this] { OnWorkStart(); });
    m_Connections += onWorkCompleted.Connect([this] { OnWorkCompleted(); });
}

void CustomerWorkTracker::SetInfoText(std::string_view _text) const
{
    if (const Customer* guest = owner.Get())
        guest->SetInfoText(_text);
}

bool CustomerWorkTracker::HasVisited(const Station& _station) const
{
    // Compares addresses, so another station of the same type does not count as visited.
    return std::ranges::any_of(visitedStations,
                               [&_station](const auto& _visited) { return _visited.Get() == &_station; });
}

bool CustomerWorkTracker::HasVisitedType(const Station& _station) const
{
    return std::ranges::any_of(visitedStations,
                               [&_station](const auto& _visited)
                               {
                                   const Station* visited = _visited.Get();
                                   return visited != nullptr &&
                                          visited->m_StationType == _station.m_StationType;
                               });
}

// Takes the floors in the order GetAvailableFloor stored them and stops at the first match. With
// floor A full, B without a free room and C with two, the label reads "QUEUE FULL" after A, B
// changes nothing, and C is returned with "ROOM SELECTED" and two entries in tempStation.
CustomerWorkTracker::CentralAirport* CustomerWorkTracker::RoomPass()
{
    for (const auto& entry : activeFloors)
    {
        CentralAirport* floor = entry.Get();
        if (floor == nullptr)
            continue;
        if (IsQueueFull(*floor))
        {
            SetInfoText(kQueueFull);
            continue;
        }
        // Emptied for each floor, or rooms of an earlier floor would make this one look suitable.
        tempStation.clear();
        for (const auto& slot : floor->airports)
            if (Station* station = slot.Get(); station != nullptr && !station->IsLocked() &&
                                               station->m_StationType == StationType::Room &&
                                               !HasVisited(*station) && HasFreePoint(*station))
                tempStation.emplace_back(station);
        if (!tempStation.empty())
        {
            SetInfoText(kRoomSelected);
            return floor;
        }
    }
    return nullptr;
}

CustomerWorkTracker::CentralAirport* CustomerWorkTracker::StationPass()
{
    // One generator for the floors and every floor's stations of this choice.
    Engine::RandomGenerator source(Engine::Random::NextSeed());
    // Shuffled only here, because the room pass before it relies on the chapter's order. The list
    // is rebuilt at the next choice, so this order does not carry over.
    Shuffle(activeFloors, source);
    for (const auto& entry : activeFloors)
    {
        CentralAirport* floor = entry.Get();
        if (floor == nullptr)
            continue;
        // In place: the floor's own order of stations changes with every choice.
        Shuffle(floor->airports, source);
        for (const auto& slot : floor->airports)
        {
            const Station* station = slot.Get();
            // Rooms are left out even if none was visited yet; they belong to the room pass. The
            // type test means that one visit to a type rules out every other station of that type
            // for this guest.
            if (station != nullptr && station->m_StationType != StationType::Room && !HasVisited(*station) &&
                !HasVisitedType(*station) && !IsQueueFull(*floor))
            {
                SetInfoText(kStationSelected);
                return floor;
            }
        }
    }
    return nullptr;
}

CustomerWorkTracker::CentralAirport* CustomerWorkTracker::GetAvailableFloor()
{
    // Rebuilt at every choice so that floors opened or closed since the last one are respected.
    // Without a chapter it stays empty and both passes find nothing.
    activeFloors.clear();
    if (const auto* chapter = Chapter::ChapterController::Instance())
        for (CentralAirport* floor : chapter->GetActiveAllFloors())
            activeFloors.emplace_back(floor);
    const bool visitedRoom =
        std::ranges::any_of(visitedStations,
                            [](const auto& _visited)
                            {
                                const Station* visited = _visited.Get();
                                return visited != nullptr && visited->m_StationType == StationType::Room;
                            });
    // Finding no room does not send the guest away: it gets another kind of station now, and rooms
    // are tried again at its next choice.
    if (!visitedRoom)
        if (CentralAirport* floor = RoomPass())
            return floor;
    return StationPass();
}

// Callers must check for null even on a floor GetAvailableFloor has just returned, since the
// station pass does not test locks or free points.
CustomerWorkTracker::Station* CustomerWorkTracker::GetAvailableStation(CentralAirport& _floor)
{
    activeStations.clear();
    for (const auto& slot : _floor.airports)
        if (Station* station = slot.Get();
            station != nullptr && !station->IsLocked() && HasFreePoint(*station))
            activeStations.emplace_back(station);
    return activeStations.empty() ? nullptr : SelectStationByWeight(activeStations);
}

CustomerWorkTracker::Station*
CustomerWorkTracker::SelectStationByWeight(const std::vector<Engine::Handle<Station>>& _stations)
{
    // An empty list has no valid index, which is why GetAvailableStation tests for it before
    // calling.
    return _stations[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(_stations.size())))]
        .Get();
}

Engine::Animator* CustomerWorkTracker::OwnerAnimator() const
{
    const Customer* guest = owner.Get();
    return guest != nullptr ? guest->Animator.Get() : nullptr;
}

void CustomerWorkTracker::OnWorkStart()
{
    if (const Station* station = currentStation.Get())
        PlayStationAnimation(OwnerAnimator(), station->m_StationType, true);
}

void CustomerWorkTracker::OnWorkCompleted()
{
    // Only a missing station ends this early. A guest without an animator still gets the station's
    // completion routine started, as the animation helper accepts null.
    Station* station = currentStation.Get();
    if (station == nullptr)
        return;
    PlayStationAnimation(OwnerAnimator(), station->m_StationType, false);
    // Unawaited, kept by the station: a room's door swings on after the guest has gone.
    station->StartRoutine(station->DOStationActionComplete());
}

} // namespace QF::Game::Components::Characters::Customers
