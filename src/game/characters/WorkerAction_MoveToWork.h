#pragma once

#include "game/characters/VehicleAIAction.h"

#include <string_view>

namespace QF::Game::Components::Characters::Planes::AI
{

// The worker's walking step: once it holds a job, to the worker entry of the reception's first point (a
// check-in) or of the job's own point (a cleaning), across floors by elevator when needed.
class WorkerAction_MoveToWork : public Workers::AI::VehicleAIAction
{
public:
    // Followed by the worker's scene object name.
    static constexpr std::string_view kNoWorkPoint = "  No work point available for ";
    // Game time between two looks for a job.
    static constexpr int kJobPollMs = 1000;

    // The source the step was last started with.
    TokenSource _tokenSource;

    WorkerAction_MoveToWork() = default;
    WorkerAction_MoveToWork(const WorkerAction_MoveToWork& _other) : VehicleAIAction(_other) {}

    Engine::Task<void> DOTask(TokenSource _source) override;
    // Throws std::out_of_range for a station type outside the enumeration.
    Engine::Task<void> DOMoveToWork(TokenSource _source);
};

} // namespace QF::Game::Components::Characters::Planes::AI
