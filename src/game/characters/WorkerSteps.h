#pragma once

#include "game/characters/Plane.h"
#include "game/characters/VehicleBrain.h"
#include "game/characters/WorkerWorkTracker.h"

// What the three worker steps read and write of their worker.
namespace QF::Game::Components::Characters::Planes::AI::WorkerSteps
{

inline WorkerWorkTracker* Tracker(const Plane* _owner)
{
    return _owner != nullptr ? _owner->m_WorkTracker.Get() : nullptr;
}

// The job the worker holds; none without one.
inline std::shared_ptr<Managers::WorkManager::Work> CurrentWork(const Plane* _owner)
{
    const WorkerWorkTracker* tracker = Tracker(_owner);
    return tracker != nullptr ? tracker->currentWork : nullptr;
}

inline void SetState(const Plane* _owner, VehicleBrain::eState _state)
{
    if (VehicleBrain* brain = _owner != nullptr ? _owner->AIBrain.Get() : nullptr)
        brain->State = _state;
}

// The step's successor: the first step of type `T` on the worker's brain.
template <class T> void SetSuccessor(Workers::AI::VehicleAIAction& _step, const Plane* _owner)
{
    if (const VehicleBrain* brain = _owner != nullptr ? _owner->AIBrain.Get() : nullptr)
        _step.SetNextAction(brain->GetAIAction<T>());
}

} // namespace QF::Game::Components::Characters::Planes::AI::WorkerSteps
