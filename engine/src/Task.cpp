/*
 * Turns misuse of a task, whether empty, unfinished or already awaited, into a std::logic_error
 * with a fixed message.
 */
#include "engine/Task.h"

#include <stdexcept>

namespace Engine::Detail
{

void ThrowTaskNotFinished()
{
    throw std::logic_error("the task is empty or has not finished");
}

void ThrowTaskAlreadyAwaited()
{
    throw std::logic_error("the task is already awaited by another coroutine");
}

void ThrowTaskEmpty()
{
    throw std::logic_error("awaited an empty or destroyed task");
}

} // namespace Engine::Detail
