#pragma once

#include "game/floors/StationWorkLogic.h"
#include "game/managers/WorkManager.h"

#include <engine/Component.h>
#include <engine/Event.h>
#include <engine/Object.h>

#include <memory>
#include <string_view>

namespace QF::Game::Components::Characters::Planes
{

class Plane;

// The job a worker was given and the point it walks to for it; plays the worker's cleaning look while it
// works.
class WorkerWorkTracker : public Engine::Component
{
public:
    static constexpr std::string_view kClean = "Clean";

    // Set by the work assignment, cleared by the working step.
    std::shared_ptr<Managers::WorkManager::Work> currentWork;
    // Set by the work assignment, replaced by the walking step; kept after the job. Points into the
    // job's station, so it is read only while the job is held.
    StationWorkLogic::StationWorkPoint* currentWorkPoint = nullptr;
    // Raised by the working step.
    Engine::Event<> onWorkStart;
    Engine::Event<> onWorkCompleted;
    // Set by the worker's Initialize.
    Engine::Handle<Plane> owner;

    WorkerWorkTracker() = default;
    // Scene data only: no job, no owner.
    WorkerWorkTracker(const WorkerWorkTracker& _other) : Engine::Component(_other) {}

    void AssignWork(std::shared_ptr<Managers::WorkManager::Work> _work,
                    StationWorkLogic::StationWorkPoint* _workPoint);

protected:
    void OnEnabled() override;

private:
    // The clean particle (not for a check-in) and the animator bool "Clean".
    void OnWorkStart();
    void OnWorkCompleted();
    void SetCleaning(bool _cleaning) const;
};

} // namespace QF::Game::Components::Characters::Planes
