/*
 * Takes a guest from one visit to the next: it picks a floor and a station, queues if none is
 * free, claims a work point, walks there and settles. DOTask runs SelectStation, which calls
 * WaitQueue only when needed and then GoToStation, which ends in DOCustomerActionStart. The
 * methods share their choices through the work tracker, where currentFloor, currentStation and
 * currentWorkPoint have to be set before the later ones read them. Floors, stations and queues are
 * held as handles across the waits, since they may be destroyed meanwhile.
 */
#include "game/characters/CustomerAction_MoveNextAction.h"

#include "game/characters/Customer.h"
#include "game/characters/CustomerAction_DoWork.h"
#include "game/characters/CustomerAction_Exit.h"
#include "game/characters/CustomerBrain.h"
#include "game/characters/CustomerWorkTracker.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/FloorQueueController.h"
#include "game/floors/Station.h"
#include "game/floors/StationTypeDescriptor.h"
#include "game/floors/StationWorkLogic.h"
#include "game/floors/Station_Rooms.h"
#include "game/floors/Station_Suite.h"

#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/world/Animator.h>

#include <optional>

namespace QF::Game::Components::Characters::Customers::AI
{
namespace
{

using Stations::Production::CentralAirport;
using Stations::Production::Station;
using StationType = Station::StationType;

bool IsCancelled(const TokenSource& _tokenSource)
{
    return _tokenSource != nullptr && _tokenSource->IsCancellationRequested();
}

// The entry point `_id` of `_point`; none when it has none.
Engine::Handle<Engine::GameObject> EntryOf(const StationWorkLogic::StationWorkPoint& _point,
                                           std::string_view _id)
{
    const StationWorkLogic::EntryPointData* entry = _point.GetEntryPointData(_id);
    return entry != nullptr ? entry->entryPointTransform : Engine::Handle<Engine::GameObject>();
}

void Door(const Engine::Handle<Engine::Animator>& _door, std::string_view _trigger)
{
    // A station without a door animator goes through the same steps without the door.
    if (Engine::Animator* door = _door.Get())
        door->SetTrigger(_trigger);
}

} // namespace

Engine::Task<void> CustomerAction_MoveNextAction::DOTask(TokenSource _tokenSource)
{
    if (IsCancelled(_tokenSource))
        co_return;
    co_await SelectStation(_tokenSource);
    // SelectStation has already named the exit step when isExited is set; naming DoWork here as
    // well would overwrite it.
    if (!isExited)
        if (const Customer* guest = owner.Get(); guest != nullptr && guest->AIBrain)
            nextAction = guest->AIBrain->GetAIAction<CustomerAction_DoWork>();
}

Engine::Task<void> CustomerAction_MoveNextAction::SelectStation(TokenSource _tokenSource)
{
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    CustomerWorkTracker* tracker = Tracker();
    // With a maxWorkCount of 2 the count goes from 0 to 1 to 2 over two visits, and a third call
    // stops here before a floor is chosen.
    if (tracker == nullptr || tracker->completedWorkCount >= tracker->maxWorkCount ||
        IsCancelled(_tokenSource))
        co_return;
    CentralAirport* floor = tracker->GetAvailableFloor();
    tracker->currentFloor = floor;
    if (floor == nullptr)
    {
        // Nothing left to visit: out, with no further visit or payment.
        isExited = true;
        if (const Customer* guest = owner.Get(); guest != nullptr && guest->AIBrain)
            nextAction = guest->AIBrain->GetAIAction<CustomerAction_Exit>();
        co_return;
    }
    const Engine::Handle<CentralAirport> floorHandle = floor;
    tracker->currentStation = tracker->GetAvailableStation(*floor);
    if (!tracker->currentStation)
    {
        co_await WaitQueue(floorHandle, _tokenSource);
        // The station found at the head of the line is dropped and one is chosen afresh.
        tracker->currentStation = nullptr;
        // The pause comes after the look, also after a successful one: a station found at the
        // first look costs 500 ms, one found at the third 1500 ms.
        do
        {
            if (CentralAirport* chosen = floorHandle.Get())
                tracker->currentStation = tracker->GetAvailableStation(*chosen);
            co_await Engine::Scheduler::Delay(kStationRetryMs, token);
        } while (!tracker->currentStation);
    }
    const Engine::Handle<Station> station = tracker->currentStation;
    // Noted before the walk, while completedWorkCount goes up only once GoToStation has returned.
    tracker->visitedStations.push_back(station);
    co_await GoToStation(station, _tokenSource);
    ++tracker->completedWorkCount;
}

Engine::Task<void> CustomerAction_MoveNextAction::WaitQueue(Engine::Handle<CentralAirport> _floor,
                                                            TokenSource _tokenSource)
{
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    const Customer* guest = owner.Get();
    CustomerWorkTracker* tracker = Tracker();
    CentralAirport* floor = _floor.Get();
    if (guest == nullptr || tracker == nullptr || floor == nullptr || !floor->m_FloorQueueController)
        co_return;
    const Engine::Handle<Stations::Production::FloorQueueController> queue = floor->m_FloorQueueController;
    // Joined first, because the queue point asked for next is the one of the guest's place in the
    // line.
    queue->JoinQueue(guest);
    Engine::Transform* first = queue->GetQueuePointTransform(guest);
    if (first == nullptr)
        co_return;
    Engine::Handle<Engine::GameObject> target = &first->gameObject();
    co_await WalkTo(target, _tokenSource);
    tracker->currentStation = nullptr;
    // The usual way out is the return inside, taken at the head of the line with a station found.
    // The guest is then still in the queue and keeps its place until GoToStation has claimed a
    // work point.
    while ((queue && queue->IsInQueue(guest)) ||
           (!tracker->currentStation && !token.IsCancellationRequested()))
    {
        // Only the head of the line looks for a station, so guests are served in the order of the
        // line.
        if (queue && queue->IsCustomerFirst(guest))
        {
            // The head of the line is impatient while no station of its floor is free.
            SetAngry(true);
            if (CentralAirport* waitedAt = _floor.Get())
                tracker->currentStation = tracker->GetAvailableStation(*waitedAt);
            if (tracker->currentStation)
            {
                SetAngry(false);
                co_return;
            }
        }
        co_await Engine::Scheduler::Delay(kQueuePollMs, token);
        if (queue)
            co_await FollowQueuePoint(queue->GetQueuePointTransform(guest), target, _tokenSource);
    }
}

Engine::Task<void> CustomerAction_MoveNextAction::GoToStation(Engine::Handle<Station> _station,
                                                              TokenSource _tokenSource)
{
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    const Customer* guest = owner.Get();
    CustomerWorkTracker* tracker = Tracker();
    if (guest == nullptr || tracker == nullptr)
        co_return;
    StationWorkLogic::StationWorkPoint* point = nullptr;
    do
    {
        // Claimed as soon as it is found, so no other guest takes it during the wait.
        if (Station* station = _station.Get(); station != nullptr && station->m_StationWorkLogic)
            point = station->m_StationWorkLogic->GetAvailablePoint();
        // The test at the loop's end comes after the pause, so a claimed point still costs one
        // kQueuePollMs before the walk.
        if (point != nullptr)
        {
            point->isBusy = true;
            point->isAssignedCustomer = true;
        }
        co_await Engine::Scheduler::Delay(kQueuePollMs, token);
    } while (point == nullptr);
    // Left only after the claim, so the next guest becomes first when this point is already marked
    // busy. A guest that found a station at once comes through here too, without having joined the
    // line.
    if (CentralAirport* floor = tracker->currentFloor.Get();
        floor != nullptr && floor->m_FloorQueueController)
        floor->m_FloorQueueController->LeaveQueue(guest);
    // Has to be set before DOCustomerActionStart, which dereferences it without a test on the way
    // into a room.
    tracker->currentWorkPoint = point;
    co_await WalkTo(EntryOf(*point, StationWorkLogic::kCustomerEntryPoint), _tokenSource);
    co_await DOCustomerActionStart(_tokenSource);
}

Engine::Task<void> CustomerAction_MoveNextAction::DOCustomerActionStart(TokenSource _tokenSource)
{
    const Engine::CancellationToken token = TokenOf(_tokenSource);
    CustomerWorkTracker* tracker = Tracker();
    const Customer* guest = owner.Get();
    Station* station = tracker != nullptr ? tracker->currentStation.Get() : nullptr;
    if (station == nullptr || guest == nullptr)
        co_return;
    const Engine::Handle<Station> held = station;
    const Engine::Handle<Engine::GameObject> body = guest->container;
    co_await station->DOStationActionStart(_tokenSource);
    // Looked up again, since the station may have gone during its own start action.
    station = held.Get();
    if (station == nullptr)
        co_return;
    // Rooms and suites open the door, let the guest in and close it behind; only Station_Rooms
    // also gets SetMaterialFull. Any other type lifts the body to its SeatHeight over 0.5 s, or
    // skips this when it has none.
    if (station->m_StationType == StationType::Room)
    {
        // The door sequence for Room stations only, also when the object is a suite.
        if (auto* room = dynamic_cast<Stations::Production::Station_Rooms*>(station))
        {
            const Engine::Handle<Stations::Production::Station_Rooms> roomHandle = room;
            Door(room->m_DoorAnimator, "DoorOpen");
            co_await WalkTo(EntryOf(*tracker->currentWorkPoint, StationWorkLogic::kRoomInside), _tokenSource);
            if (roomHandle)
            {
                Door(roomHandle->m_DoorAnimator, "DoorClose");
                roomHandle->SetMaterialFull();
            }
        }
        else if (auto* suite = dynamic_cast<Stations::Production::Station_Suite*>(station))
        {
            const Engine::Handle<Stations::Production::Station_Suite> suiteHandle = suite;
            Door(suite->m_DoorAnimator, "DoorOpen");
            co_await WalkTo(EntryOf(*tracker->currentWorkPoint, StationWorkLogic::kRoomInside), _tokenSource);
            if (suiteHandle)
                Door(suiteHandle->m_DoorAnimator, "DoorClose");
        }
    }
    else if (const std::optional<float> seat =
                 Stations::Production::GetStationTypeDescriptor(station->m_StationType).SeatHeight)
        co_await Customer::MoveContainerLerp(body, {0.0f, *seat, 0.0f}, kSeatSeconds, token);
    // Reached by rooms, seats and stations with neither, so these arrivals end with the same
    // pause.
    co_await Engine::Scheduler::Delay(kPauseMs, token);
}

} // namespace QF::Game::Components::Characters::Customers::AI
