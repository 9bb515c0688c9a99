/*
 * Keeps a worker occupied until its tracker holds a job, which this step only reads and never
 * assigns. DOTask waits for the owner, marks the brain as Idle, runs FindAvailableWork and names
 * the walking step as successor. FindAvailableWork polls briefly, then walks to a waiting point,
 * then sleeps; a job found early skips the stages not yet begun.
 */
#include "game/characters/WorkerAction_WaitForWork.h"

#include "game/characters/CharacterMovement.h"
#include "game/characters/WorkerAction_MoveToWork.h"
#include "game/characters/WorkerSteps.h"
#include "game/elevator/ElevatorManager.h"

#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/world/Animator.h>
#include <engine/world/ParticleSystem.h>

#include <memory>

namespace QF::Game::Components::Characters::Planes::AI
{
namespace
{

void SetSleeping(const Plane& _owner, bool _sleeping)
{
    // Hashed on the first call and shared by all workers, since the parameter name is constant.
    static const int kSleepHash = Engine::Animator::StringToHash(WorkerAction_WaitForWork::kSleep);
    if (Engine::ParticleSystem* idle = _owner.m_IdleParticle.Get(); idle != nullptr && _sleeping)
        idle->Play();
    if (Engine::Animator* animator = _owner.Animator.Get())
        animator->SetBool(kSleepHash, _sleeping);
    if (Engine::ParticleSystem* idle = _owner.m_IdleParticle.Get(); idle != nullptr && !_sleeping)
        idle->Stop(true);
}

} // namespace

Engine::Task<void> WorkerAction_WaitForWork::DOTask(TokenSource _source)
{
    _tokenSource = _source;
    // The chain may start before the brain has bound its steps.
    while (!owner)
        co_await Engine::Scheduler::Delay(kOwnerWaitMs, TokenOf(_source));
    WorkerSteps::SetState(owner.Get(), VehicleBrain::eState::Idle);
    co_await FindAvailableWork(_source);
    WorkerSteps::SetSuccessor<WorkerAction_MoveToWork>(*this, owner.Get());
}

Engine::Task<void> WorkerAction_WaitForWork::FindAvailableWork(TokenSource _source)
{
    const Engine::CancellationToken token = TokenOf(_source);
    const auto hasWork = [this] { return WorkerSteps::CurrentWork(owner.Get()) != nullptr; };
    // Even with a job at hand one frame passes, so each round of the chain gives up control here
    // at least once.
    if (hasWork())
    {
        co_await Engine::Scheduler::NextFrame(token);
        co_return;
    }
    // Looks at 0, 0.5, 1, 1.5 and 2 s: four waits reach the limit, and the job is tested once more
    // before the loop gives up.
    for (double elapsed = 0.0; !hasWork() && elapsed < kPollLimitSeconds; elapsed += kPollSeconds)
        co_await Engine::Scheduler::WaitForSeconds(kPollSeconds, token);

    std::shared_ptr<Elevator::ElevatorManager::WaitingPointData> waitingPoint;
    auto* elevator = Elevator::ElevatorManager::Instance();
    if (!hasWork() && elevator != nullptr && owner)
    {
        // The nearest free point, now held by this worker; none free: it sleeps where it stands.
        waitingPoint = elevator->GetWaitingPoint(owner->transform());
        // Without a movement component the worker stays put but still holds the point until it
        // wakes.
        if (Characters::CharacterMovement* movement = owner->CharacterMovement.Get();
            waitingPoint != nullptr && movement != nullptr)
            co_await movement->DOMove(waitingPoint->m_WaitingPoint, _source);
    }

    // A job given during the walk is noticed only after it: sleep is switched on, the loop below
    // does not run, and sleep is switched off at once.
    if (const Plane* worker = owner.Get())
        SetSleeping(*worker, true);
    while (!hasWork())
        co_await Engine::Scheduler::Delay(kSleepPollMs, token);
    if (const Plane* worker = owner.Get())
        SetSleeping(*worker, false);
    // Null when a job came before the walk or no point was free; then there is nothing to give
    // back.
    if (waitingPoint != nullptr)
        waitingPoint->m_IsBusy = false;
    co_await Engine::Scheduler::NextFrame(token);
}

} // namespace QF::Game::Components::Characters::Planes::AI
