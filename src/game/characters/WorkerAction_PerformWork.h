#pragma once

#include "game/characters/VehicleAIAction.h"

#include <string_view>

namespace QF::Game::Components::Characters::Planes::AI
{

// The worker's working step: the progress circle over the floor's WorkerWorkSpeed seconds, then the guest
// checked in or the point cleaned, and the job done. A cancelled circle still completes the job.
class WorkerAction_PerformWork : public Workers::AI::VehicleAIAction
{
public:
    static constexpr std::string_view kCanceled = "ProgressCircleAsync işlemi iptal edildi.";

    // The source the step was last started with.
    TokenSource _tokenSource;

    WorkerAction_PerformWork() = default;
    WorkerAction_PerformWork(const WorkerAction_PerformWork& _other) : VehicleAIAction(_other) {}

    Engine::Task<void> DOTask(TokenSource _source) override;
    Engine::Task<void> DoPerformWork(TokenSource _source);
    // Filled once per frame, ending at the frame's end; a cancellation is logged and ends it normally.
    Engine::Task<void> ProgressCircleAsync(TokenSource _source);
};

} // namespace QF::Game::Components::Characters::Planes::AI
