/*
 * Runs an action after a delay through a coroutine that nobody awaits.
 */
#include "core/utilities/Utilities.h"

#include "engine/Scheduler.h"
#include "engine/Task.h"

namespace QF::Core::Utilities
{

namespace
{

// Taking the action by value keeps it alive in the coroutine frame during the wait.
Engine::Task<void> RunDelayed(float _delay, std::function<void()> _action)
{
    co_await Engine::Scheduler::WaitForSeconds(_delay);
    if (_action)
        _action();
}

} // namespace

void Utilities::DODelayedAction(float _delay, std::function<void()> _action)
{
    Engine::Forget(RunDelayed(_delay, std::move(_action)));
}

} // namespace QF::Core::Utilities
