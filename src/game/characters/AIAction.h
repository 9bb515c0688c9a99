#pragma once

#include "game/characters/TokenSource.h"

#include <engine/Component.h>
#include <engine/Object.h>
#include <engine/Task.h>

namespace QF::Game::Components::Characters::AI
{

template <class A> class AIBrain;

// One step of a character's action chain, a component on the character. `T` is the step base of the chain
// (VehicleAIAction, CustomerAIAction). Before its task completes the step names its successor, or none to
// end the chain.
template <class T> class AIAction : public Engine::Component
{
public:
    // The successor chosen by the step; none ends the chain.
    Engine::Handle<T> nextAction;
    // The brain that runs this step.
    Engine::Handle<AIBrain<T>> brain;

    AIAction() = default;
    // Bindings and successor are made at run time, never copied.
    AIAction(const AIAction& _other) : Engine::Component(_other) {}

    T* NextAction() const { return nextAction.Get(); }
    void SetNextAction(T* _nextAction) { nextAction = _nextAction; }

    // Binds the step to its character; may run more than once.
    virtual void Initialize() = 0;
    // The step's work. It keeps `_tokenSource` and takes its token at every wait, so that cancelling that
    // source ends the step with a cancellation.
    virtual Engine::Task<void> DOTask(TokenSource _tokenSource) = 0;
};

} // namespace QF::Game::Components::Characters::AI
