#pragma once

#include "game/characters/AIAction.h"
#include "game/characters/TokenSource.h"

#include <engine/Application.h>
#include <engine/Component.h>
#include <engine/Log.h>
#include <engine/Object.h>
#include <engine/Routine.h>
#include <engine/Task.h>
#include <engine/fx/FeedbackStep.h>

#include <string_view>
#include <vector>

namespace QF::Game::Components::Characters::AI
{

// Runs one chain of steps at a time: the current step's task is awaited, then its successor runs, until a
// step names none, the brain's source is cancelled or dropped, or a step fails; however it ends, the brain
// is idle again. `A` is the chain's step base (derived from AIAction<A>).
//
// The chain is kept by the brain itself, not by its enabled period: it runs while the object is inactive
// and ends only through the brain's source (cancelled when the brain is disabled or destroyed) or with the
// brain. A failure other than a cancellation is logged.
template <class A> class AIBrain : public Engine::Component
{
public:
    using Action = AIAction<A>;

    static constexpr std::string_view kBusy = "AI is busy";

    // Scene data: the character's steps.
    std::vector<Engine::Handle<Action>> Actions;
    // The source handed to the next pass of the chain; none before the first enable.
    TokenSource cancellationTokenSource;
    // True once the brain's own teardown cancelled and dropped its source; only OnEnabled clears it.
    bool isCancellationTokenDisposed = false;
    // The step now running; set while the brain is busy, even when that step's object has gone.
    Engine::Handle<Action> currentAction;

    AIBrain() = default;
    // Scene data only: a clone has no source and runs nothing.
    AIBrain(const AIBrain& _other) : Engine::Component(_other), Actions(_other.Actions) {}

    bool IsBusy() const { return !currentAction.Id().IsNone(); }
    Action* CurrentAction() const { return currentAction.Get(); }

    // Initializes every step, in list order.
    virtual void Initialize()
    {
        for (const auto& action : Actions)
            if (Action* step = action.Get())
                step->Initialize();
    }

    // A held source is replaced by a new one; the old one is neither cancelled nor disposed, so a step that
    // was given it keeps running. Without a source nothing happens.
    virtual void ActivateBrain()
    {
        if (cancellationTokenSource != nullptr)
            cancellationTokenSource = MakeTokenSource();
    }

    virtual void DeActivateBrain()
    {
        if (cancellationTokenSource != nullptr)
            cancellationTokenSource->Cancel();
    }

    // Cancels the held source and holds a new one; a busy brain then logs "AI is busy" and keeps its chain,
    // an idle one starts a chain at `_action`.
    virtual void AssignJob(Action* _action)
    {
        if (cancellationTokenSource != nullptr)
            cancellationTokenSource->Cancel();
        cancellationTokenSource = MakeTokenSource();
        if (IsBusy())
        {
            Engine::Debug::LogError(kBusy);
            return;
        }
        currentAction = _action;
        m_Chains.Start(DOWork());
    }

    // The first step of type `T` or derived from it, in list order; none when there is none.
    template <class T> T* GetAIAction() const
    {
        for (const auto& action : Actions)
            if (auto* found = dynamic_cast<T*>(action.Get()))
                return found;
        return nullptr;
    }

    // Cancels, disposes and drops the held source, unless the brain's teardown already did so for the
    // current enabled period.
    void DisposeCancellationToken()
    {
        if (cancellationTokenSource == nullptr || isCancellationTokenDisposed)
            return;
        cancellationTokenSource->Cancel();
        cancellationTokenSource->Dispose();
        cancellationTokenSource.reset();
        isCancellationTokenDisposed = true;
    }

protected:
    // Clears the current action when the chain ends, by any road (a frame destroyed with the brain too).
    class IdleOnExit
    {
    public:
        explicit IdleOnExit(AIBrain& _brain) : m_Brain(_brain) {}
        IdleOnExit(const IdleOnExit&) = delete;
        IdleOnExit& operator=(const IdleOnExit&) = delete;
        ~IdleOnExit() { m_Brain.currentAction.Reset(); }

    private:
        AIBrain& m_Brain;
    };

    // True while the chain may take another pass: a held source not cancelled and a current action.
    bool CanContinue() const
    {
        return cancellationTokenSource != nullptr && !cancellationTokenSource->IsCancellationRequested() &&
               IsBusy();
    }

    // Awaits the current step with the source held now, then makes its successor current.
    Engine::Task<void> DOStep()
    {
        Action* action = currentAction.Get();
        if (action == nullptr)
        {
            currentAction.Reset();
            co_return;
        }
        const Engine::Handle<Action> running = action;
        co_await action->DOTask(cancellationTokenSource);
        Action* done = running.Get();
        currentAction = done != nullptr ? Engine::Handle<Action>(done->nextAction) : Engine::Handle<Action>();
    }

    // The chain loop; started only by AssignJob.
    virtual Engine::Task<void> DOWork()
    {
        const IdleOnExit idle(*this);
        while (CanContinue() && Engine::Application::isPlaying())
            co_await DOStep();
    }

    void OnEnabled() override
    {
        DisposeCancellationToken();
        cancellationTokenSource = MakeTokenSource();
        isCancellationTokenDisposed = false;
    }
    void OnDisabled() override { DisposeCancellationToken(); }
    void OnDestroyed() override { DisposeCancellationToken(); }
    void OnCloned(const Engine::CloneMap& _map) override
    {
        for (auto& action : Actions)
            Engine::RemapHandle(action, _map);
    }

private:
    // Last, so that a chain still running is freed while the fields it clears exist.
    Engine::RoutineSet m_Chains;
};

} // namespace QF::Game::Components::Characters::AI
