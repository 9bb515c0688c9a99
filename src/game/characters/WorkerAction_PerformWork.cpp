/*
 * Carries out the job a worker holds and then lets go of it. DOTask marks the brain as Working,
 * and DoPerformWork raises the tracker's start event, runs the progress circle, raises the
 * completed event, and only then finishes, reports and clears the job. The tracker's handlers read
 * the job's station, so the job must stay in the tracker until both events are out. The waiting
 * step follows.
 */
#include "game/characters/WorkerAction_PerformWork.h"

#include "game/characters/Customer.h"
#include "game/characters/CustomerWorkTracker.h"
#include "game/characters/WorkerAction_WaitForWork.h"
#include "game/characters/WorkerSteps.h"
#include "game/floors/OptionalLooks.h"
#include "game/floors/Station.h"

#include <DB_CentralAirport.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/ui/Image.h>

namespace QF::Game::Components::Characters::Planes::AI
{
namespace
{

using Stations::Production::Station;

void SetFill(const Plane& _worker, float _amount)
{
    if (Engine::UI::Image* slider = _worker.ProgressSlider.Get())
        slider->SetFillAmount(_amount);
}

// Seconds of the job at the station's floor; 0 without a floor row.
float WorkDuration(const Station& _station)
{
    // CentralAirport is asked only when the station has a row. A result of 0 means the job takes
    // no time: the progress loop is skipped.
    const auto floor = _station.BoundRow() != nullptr ? _station.CentralAirport() : nullptr;
    return floor != nullptr ? floor->WorkerWorkSpeed() : 0.0f;
}

// The guest checked in, or the point cleaned and its dirt hidden.
void Finish(const Managers::WorkManager::Work& _work, Station& _station, WorkerWorkTracker& _tracker)
{
    if (_station.m_StationType == Station::StationType::Reception)
    {
        // A guest who is gone or has no tracker leaves nothing to mark; the caller still completes
        // the job.
        const Customers::Customer* guest = _work.assignedCustomer.Get();
        if (Customers::CustomerWorkTracker* visit = guest != nullptr ? guest->WorkTracker.Get() : nullptr)
            visit->isTakenHotel = true;
        return;
    }
    // A cleaning clears the job's own point directly and the point the worker walked to through
    // the station; either may be missing without holding up the other.
    if (StationWorkLogic::StationWorkPoint* point = _work.WorkPoint())
        point->SetDirty(false);
    if (_tracker.currentWorkPoint != nullptr)
        _station.SetDirtyStation(*_tracker.currentWorkPoint, false);
}

} // namespace

Engine::Task<void> WorkerAction_PerformWork::DOTask(TokenSource _source)
{
    _tokenSource = _source;
    WorkerSteps::SetState(owner.Get(), VehicleBrain::eState::Working);
    co_await DoPerformWork(_source);
    WorkerSteps::SetSuccessor<WorkerAction_WaitForWork>(*this, owner.Get());
}

Engine::Task<void> WorkerAction_PerformWork::DoPerformWork(TokenSource _source)
{
    WorkerWorkTracker* tracker = WorkerSteps::Tracker(owner.Get());
    if (tracker == nullptr)
        co_return;
    // Held through the work: the tracker may be given nothing else meanwhile, but the queue drops the job.
    const auto work = tracker->currentWork;
    tracker->onWorkStart.Invoke();
    co_await ProgressCircleAsync(_source);
    tracker->onWorkCompleted.Invoke();
    // Without a job the events and an empty circle have still run, but there is nothing to finish
    // or report.
    if (work == nullptr)
        co_return;
    if (Station* station = work->station.Get())
        Finish(*work, *station, *tracker);
    if (auto* manager = Managers::WorkManager::Instance())
        manager->CompleteWork(work);
    if (StationWorkLogic::StationWorkPoint* point = work->WorkPoint())
        point->isAssignedWorker = false;
    // The waiting step takes a job in the tracker for a new one, so leaving this one here would
    // send the worker back to it.
    tracker->currentWork.reset();
}

Engine::Task<void> WorkerAction_PerformWork::ProgressCircleAsync(TokenSource _source)
{
    const Plane* worker = owner.Get();
    if (worker == nullptr)
        co_return;
    const auto work = WorkerSteps::CurrentWork(worker);
    const Station* station = work != nullptr ? work->station.Get() : nullptr;
    // Read once, so a change of the floor's speed during the work affects the next job, not this
    // one.
    const float duration = station != nullptr ? WorkDuration(*station) : 0.0f;
    SetActive(worker->ProgressCircle, true);
    SetFill(*worker, 0.0f);
    const Engine::CancellationToken token = TokenOf(_source);
    try
    {
        // A duration of 0 skips the loop, which also keeps the division below from dividing by
        // zero. With 2 s and frames of 0.5 s the circle shows 0.25, 0.5, 0.75 and 1, and the loop
        // ends after the fourth frame.
        for (float elapsed = 0.0f; elapsed < duration;)
        {
            // Thrown to reach the handler below, so a cancellation seen here ends the circle the
            // same way as one during the frame wait.
            if (token.IsCancellationRequested())
                throw Engine::OperationCanceledException();
            elapsed += Engine::Time::deltaTime();
            // Looked up again each frame because the worker may have gone during the wait.
            if (const Plane* filling = owner.Get())
                SetFill(*filling, elapsed / duration);
            co_await Engine::Scheduler::WaitForEndOfFrame(token);
        }
    }
    catch (const Engine::OperationCanceledException&)
    {
        // The brain stopped the chain, not the job: a job begun is still finished below.
        Engine::Debug::Log(kCanceled);
    }
    if (const Plane* done = owner.Get())
        SetActive(done->ProgressCircle, false);
}

} // namespace QF::Game::Components::Characters::Planes::AI
