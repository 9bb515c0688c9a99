#pragma once

#include "engine/Task.h"

#include <cstddef>
#include <exception>
#include <type_traits>
#include <vector>

namespace Engine
{

// Tasks start when they are called: build the list in separate statements when their start order matters
// (the arguments of a single call are evaluated in an unspecified order).

// Finishes once every task has finished. When some failed, the failure of the first of them in list order
// is rethrown, but only after all have finished, so no task is left running unobserved.
Task<void> WhenAll(std::vector<Task<void>> _tasks);

// As above; the results are in list order.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> _tasks)
{
    std::vector<T> results;
    results.reserve(_tasks.size());
    std::exception_ptr failure;
    // The tasks started eagerly, so awaiting them in turn waits for all of them at once.
    for (auto& task : _tasks)
    {
        try
        {
            results.push_back(co_await std::move(task));
        }
        catch (...)
        {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return results;
}

// The index of the first task to finish (the lowest index when several had already finished). The winner's
// failure or cancellation is rethrown. The others keep running as fire-and-forget tasks (see Forget): they
// are not stopped, and a later failure of theirs is logged. Destroying the WhenAny task before any has
// finished destroys them all. Throws std::invalid_argument for an empty list.
Task<std::size_t> WhenAny(std::vector<Task<void>> _tasks);

} // namespace Engine
