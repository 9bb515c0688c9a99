/*
 * Matches queued station jobs with free workers. Initialize fills the worker list and starts a
 * loop that makes one assignment pass per interval while the game is being played. A pass walks
 * the queue, asks for the nearest available worker and hands it the shared Work object, so the
 * queue and the worker's tracker see the same isAssigned flag. An assigned job stays in the queue
 * until CompleteWork takes it out.
 */
#include "game/managers/WorkManager.h"

#include "core/managers/GameManager.h"
#include "game/chapter/ChapterController.h"
#include "game/characters/Customer.h"
#include "game/characters/MainPlane.h"
#include "game/characters/Plane.h"
#include "game/characters/PlaneManager.h"
#include "game/characters/WorkerWorkTracker.h"
#include "game/floors/Station.h"

#include <MB_Plane.h>
#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/Transform.h>

#include <algorithm>
#include <limits>

namespace QF::Game::Managers
{
namespace
{

using Components::Chapter::ChapterController;
using GameManager = Core::Managers::GameManager;
using StationType = WorkManager::Station::StationType;

bool InGame()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->GameState == GameManager::eGameState::Game;
}

// May take a job: shown, unlocked with a row (the player's own always), with a tracker and no assigned job.
bool IsAvailable(const WorkManager::Plane& _worker)
{
    // A hidden worker's path agent does not move it: a job it took would never be done.
    if (!_worker.gameObject().activeInHierarchy())
        return false;
    // The player's own worker skips the row and lock test, so it can work without a bound row.
    if (!_worker.m_IsMainPlane)
    {
        const MB_Plane* row = _worker.PlaneData.Get();
        if (row == nullptr || row->BoundRow() == nullptr || row->IsLocked())
            return false;
    }
    const auto* tracker = _worker.m_WorkTracker.Get();
    if (tracker == nullptr)
        return false;
    // A tracker may still hold a job that is not marked assigned; such a worker counts as free.
    return tracker->currentWork == nullptr || !tracker->currentWork->isAssigned;
}

} // namespace

// Tests the station first, because the raw pointer would dangle once the station's work logic is
// gone.
StationWorkLogic::StationWorkPoint* WorkManager::Work::WorkPoint() const
{
    return station ? workPoint : nullptr;
}

void WorkManager::Initialize()
{
    using Components::Characters::Planes::PlaneManager;
    // On a false result neither the player's worker is listed nor the loop started.
    if (!PlaneManager::ForEachStageWorker([this](Plane& _worker) { Workers.emplace_back(&_worker); }))
        return;
    if (const auto* planes = PlaneManager::Instance())
        Workers.emplace_back(planes->m_MainPlane.Get());
    StartRoutine(DOUpdateWorkAssign(GetDisableCancellationToken()));
}

void WorkManager::AddWork(Station* _station, Customer* _assignedCustomer,
                          StationWorkLogic::StationWorkPoint* _workPoint)
{
    auto work = std::make_shared<Work>();
    work->station = _station;
    work->workPoint = _workPoint;
    work->assignedCustomer = _assignedCustomer;
    workQueue.push_back(std::move(work));
}

void WorkManager::CompleteWork(const std::shared_ptr<Work>& _work)
{
    // Compares pointers, so exactly this job goes and one that is not queued changes nothing. It
    // must not run inside the loop of AssignWorkersToWorkQueue, whose iterators it would
    // invalidate.
    std::erase(workQueue, _work);
}

WorkManager::Plane* WorkManager::GetNearestAvailableWorker(const Work& _targetWork) const
{
    const Station* station = _targetWork.station.Get();
    if (station == nullptr)
        return nullptr;
    const Engine::Vector3 reference = station->transform().position();
    Plane* nearest = nullptr;
    // Starting at infinity lets the first available worker win; the strict comparison below then
    // keeps the earlier of two equals. Distances 5, 3 and 3 pick the second worker.
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const auto& entry : Workers)
    {
        Plane* worker = entry.Get();
        if (worker == nullptr || !IsAvailable(*worker))
            continue;
        const float distance = Engine::Vector3::Distance(worker->transform().position(), reference);
        if (distance < nearestDistance)
        {
            nearest = worker;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void WorkManager::AssignWorkersToWorkQueue()
{
    const ChapterController* chapter = ChapterController::Instance();
    for (const auto& work : workQueue)
    {
        Station* station = work->station.Get();
        // Skipped jobs keep their place and are looked at again in the next pass.
        if (station == nullptr || station->IsLocked() || work->isAssigned)
            continue;
        if (station->m_StationType == StationType::Reception &&
            (chapter == nullptr || !chapter->IsHaveActiveRoom()))
            continue;
        Plane* worker = GetNearestAvailableWorker(*work);
        if (worker == nullptr)
            continue;
        // Set on the shared job so that IsAvailable turns this worker down for later jobs once its
        // tracker holds it.
        work->isAssigned = true;
        StationWorkLogic* logic = station->m_StationWorkLogic.Get();
        // The tracker needs no test here: IsAvailable accepts only workers that have one.
        worker->m_WorkTracker->AssignWork(work, logic != nullptr ? logic->GetDirtyPoint() : nullptr);
        // The raw point may be read directly, as the station was resolved at the top of this pass.
        if (work->workPoint != nullptr)
            work->workPoint->isAssignedWorker = true;
    }
}

Engine::Task<void> WorkManager::DOUpdateWorkAssign(Engine::CancellationToken _token)
{
    while (!_token.IsCancellationRequested() && Engine::Application::isPlaying())
    {
        // Outside the Game state the loop keeps ticking without assigning, so work resumes at the
        // next tick after the state returns.
        if (InGame())
            AssignWorkersToWorkQueue();
        co_await Engine::Scheduler::Delay(kAssignIntervalMs, _token);
    }
}

} // namespace QF::Game::Managers
