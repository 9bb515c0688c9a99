/*
 * Takes a worker from holding a job to standing where it is done. DOTask marks the brain as
 * Walking, DOMoveToWork polls the tracker for a job, writes the chosen point back to it and awaits
 * the movement, and then the perform step is named as successor. That also happens when no point
 * was found: the job goes on without a walk.
 */
#include "game/characters/WorkerAction_MoveToWork.h"

#include "game/characters/CharacterMovement.h"
#include "game/characters/WorkerAction_PerformWork.h"
#include "game/characters/WorkerSteps.h"
#include "game/floors/Station.h"
#include "game/floors/StationTypeDescriptor.h"

#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>

#include <string>

namespace QF::Game::Components::Characters::Planes::AI
{
namespace
{

using Stations::Production::GetStationTypeDescriptor;
using Stations::Production::Station;

// Where the worker walks for the job: a check-in at the reception's first point, any other job at its own.
StationWorkLogic::StationWorkPoint* PointToWalkTo(const Managers::WorkManager::Work& _work,
                                                  const Station& _station)
{
    // The station type decides, not the job: a type with WorkAtFirstPoint leads to the front of
    // the station's list whatever point the job names. Missing logic or an empty list gives null.
    if (!GetStationTypeDescriptor(_station.m_StationType).WorkAtFirstPoint)
        return _work.WorkPoint();
    StationWorkLogic* logic = _station.m_StationWorkLogic.Get();
    return logic != nullptr && !logic->workPoints.empty() ? &logic->workPoints.front() : nullptr;
}

} // namespace

Engine::Task<void> WorkerAction_MoveToWork::DOTask(TokenSource _source)
{
    _tokenSource = _source;
    WorkerSteps::SetState(owner.Get(), VehicleBrain::eState::Walking);
    co_await DOMoveToWork(_source);
    WorkerSteps::SetSuccessor<WorkerAction_PerformWork>(*this, owner.Get());
}

Engine::Task<void> WorkerAction_MoveToWork::DOMoveToWork(TokenSource _source)
{
    // A job whose station is gone counts as no job, so the poll goes on instead of dereferencing
    // it below.
    const auto hasJob = [this]
    {
        const auto work = WorkerSteps::CurrentWork(owner.Get());
        return work != nullptr && work->station;
    };
    while (!hasJob())
        co_await Engine::Scheduler::Delay(kJobPollMs, TokenOf(_source));

    // Safe to dereference: hasJob has just found the owner, tracker, job and station, and nothing
    // was awaited since.
    WorkerWorkTracker& tracker = *WorkerSteps::Tracker(owner.Get());
    const auto work = tracker.currentWork;
    StationWorkLogic::StationWorkPoint* point = PointToWalkTo(*work, *work->station);
    // The working step later clears the dirt of this point, so it must be the one really walked
    // to.
    tracker.currentWorkPoint = point;
    if (point == nullptr)
    {
        Engine::Debug::LogError(std::string(kNoWorkPoint) + owner->gameObject().name);
        co_return;
    }
    const StationWorkLogic::EntryPointData* entry =
        point->GetEntryPointData(StationWorkLogic::kWorkerEntryPoint);
    Characters::CharacterMovement* movement = owner->CharacterMovement.Get();
    if (movement != nullptr)
        co_await movement->DOMove(
            entry != nullptr ? entry->entryPointTransform : Engine::Handle<Engine::GameObject>(), _source);
}

} // namespace QF::Game::Components::Characters::Planes::AI
