#pragma once

#include "engine/Awaiters.h"
#include "engine/Cancellation.h"
#include "engine/Task.h"

#include <string>

namespace Engine
{

// Logs a line when the routine holding it is stopped in a wait it makes through Wait: the wait threw
// OperationCanceledException, or the routine was freed in the wait once `_token` had been cancelled (its
// component disabled, with `_token` its disable token). A routine that ends any other way logs nothing.
//     LogWhenStopped stopped("Spawn loop canceled.", _token);
//     co_await stopped.Wait(Scheduler::Delay(ms, _token));
class LogWhenStopped
{
public:
    explicit LogWhenStopped(std::string _text, CancellationToken _token = {});
    LogWhenStopped(const LogWhenStopped&) = delete;
    LogWhenStopped& operator=(const LogWhenStopped&) = delete;
    ~LogWhenStopped();

    // The wait or task as co_await would run it; its failure, a cancellation included, goes on to the caller.
    Task<void> Wait(FrameWait _wait);
    Task<void> Wait(Task<void> _task);

private:
    template <class Awaitable> Task<void> Through(Awaitable _awaitable);
    void Log() noexcept;

    std::string m_Text;
    CancellationToken m_Token;
    bool m_Waiting = false;
    bool m_Logged = false;
};

} // namespace Engine
