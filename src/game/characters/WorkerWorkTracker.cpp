/*
 * Holds a worker's job and turns its cleaning look on and off. AssignWork stores the job, and the
 * two events, raised by the working step, both lead to SetCleaning. That reads the job's station,
 * so the job must still be held when onWorkCompleted is raised.
 */
#include "game/characters/WorkerWorkTracker.h"

#include "game/characters/Plane.h"
#include "game/floors/Station.h"

#include <engine/world/Animator.h>
#include <engine/world/ParticleSystem.h>

#include <utility>

namespace QF::Game::Components::Characters::Planes
{

void WorkerWorkTracker::AssignWork(std::shared_ptr<Managers::WorkManager::Work> _work,
                                   StationWorkLogic::StationWorkPoint* _workPoint)
{
    // Replaces whatever was held and raises no event; the look changes only once work starts.
    currentWorkPoint = _workPoint;
    currentWork = std::move(_work);
}

void WorkerWorkTracker::OnEnabled()
{
    m_Connections += onWorkStart.Connect([this] { OnWorkStart(); });
    m_Connections += onWorkCompleted.Connect([this] { OnWorkCompleted(); });
}

void WorkerWorkTracker::OnWorkStart()
{
    SetCleaning(true);
}

void WorkerWorkTracker::OnWorkCompleted()
{
    SetCleaning(false);
}

void WorkerWorkTracker::SetCleaning(bool _cleaning) const
{
    const Plane* plane = owner.Get();
    if (plane == nullptr)
        return;
    const Stations::Production::Station* station =
        currentWork != nullptr ? currentWork->station.Get() : nullptr;
    // True only for a known reception, so a missing job or station is treated as a cleaning.
    const bool checkIn =
        station != nullptr && station->m_StationType == Stations::Production::Station::StationType::Reception;
    if (Engine::ParticleSystem* particle = plane->m_CleanParticle.Get(); particle != nullptr && !checkIn)
    {
        if (_cleaning)
            particle->Play();
        else
            particle->Stop();
    }
    static const int kCleanHash = Engine::Animator::StringToHash(kClean);
    // Set for check-ins too; only the particle is left out for them.
    if (Engine::Animator* animator = plane->Animator.Get())
        animator->SetBool(kCleanHash, _cleaning);
}

} // namespace QF::Game::Components::Characters::Planes
