#pragma once

#include "game/characters/VehicleAIAction.h"

#include <string_view>

namespace QF::Game::Components::Characters::Planes::AI
{

// The worker's waiting step: with no job for 2 s it walks to the nearest free waiting point and sleeps
// there until a job comes; then it wakes, frees the point and the walk to the job follows.
class WorkerAction_WaitForWork : public Workers::AI::VehicleAIAction
{
public:
    static constexpr std::string_view kSleep = "Sleep";
    // Game time: the wait for the owner's binding, the job polls and their limit, the sleeping polls.
    static constexpr int kOwnerWaitMs = 500;
    static constexpr double kPollSeconds = 0.5;
    static constexpr double kPollLimitSeconds = 2.0;
    static constexpr int kSleepPollMs = 500;

    // The source the step was last started with.
    TokenSource _tokenSource;

    WorkerAction_WaitForWork() = default;
    WorkerAction_WaitForWork(const WorkerAction_WaitForWork& _other) : VehicleAIAction(_other) {}

    Engine::Task<void> DOTask(TokenSource _source) override;
    Engine::Task<void> FindAvailableWork(TokenSource _source);
};

} // namespace QF::Game::Components::Characters::Planes::AI
