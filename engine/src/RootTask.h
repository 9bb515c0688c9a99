#pragma once

#include "engine/Routine.h"
#include "engine/Task.h"

#include <coroutine>
#include <cstdint>
#include <exception>

namespace Engine::Detail
{

// Starts a frame that awaits `_task` (which must not have finished) and reports to `_owner` under `_id`
// when it ends; the owner then destroys the returned frame. Failures are logged under `_failureText`.
std::coroutine_handle<> StartRoot(Task<void>&& _task, RootOwner& _owner, std::uint64_t _id,
                                  const char* _failureText);
// Makes the root forget its owner, before the owner destroys it early.
void DetachRoot(std::coroutine_handle<> _root) noexcept;
// Logs a failure under `_failureText`; a null pointer or a cancellation logs nothing.
void LogTaskFailure(const std::exception_ptr& _failure, const char* _failureText) noexcept;

} // namespace Engine::Detail
