#include "engine/LogWhenStopped.h"

#include "engine/Log.h"

#include <utility>

namespace Engine
{

LogWhenStopped::LogWhenStopped(std::string _text, CancellationToken _token)
    : m_Text(std::move(_text)), m_Token(std::move(_token))
{
}

LogWhenStopped::~LogWhenStopped()
{
    // Freed in a wait: the routine was stopped from outside, not resumed.
    if (m_Waiting && m_Token.IsCancellationRequested())
        Log();
}

Task<void> LogWhenStopped::Wait(FrameWait _wait)
{
    return Through(std::move(_wait));
}

Task<void> LogWhenStopped::Wait(Task<void> _task)
{
    return Through(std::move(_task));
}

template <class Awaitable> Task<void> LogWhenStopped::Through(Awaitable _awaitable)
{
    m_Waiting = true;
    try
    {
        co_await std::move(_awaitable);
    }
    catch (const OperationCanceledException&)
    {
        // Only to log it: the cancellation goes on stopping the routine.
        Log();
        throw;
    }
    m_Waiting = false;
}

void LogWhenStopped::Log() noexcept
{
    if (m_Logged)
        return;
    m_Logged = true;
    try
    {
        Debug::Log(m_Text);
    }
    catch (...)
    {
        // Logging itself failed (out of memory); the routine still stops.
    }
}

} // namespace Engine
