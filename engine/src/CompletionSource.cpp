/*
 * Holds the outcome of a one-shot operation and the coroutines waiting for it. The first
 * completion wins and resumes the waiters one after another, in the order they were added, inside
 * the call that completes it.
 */
#include "engine/CompletionSource.h"

#include "engine/Cancellation.h"
#include "engine/Scheduler.h"

#include <algorithm>

namespace Engine::Detail
{

bool CompletionStateBase::TrySetException(std::exception_ptr _failure)
{
    if (m_Done)
        return false;
    // Stored before Complete, since the waiters are resumed inside that call.
    m_Failure = std::move(_failure);
    Complete();
    return true;
}

bool CompletionStateBase::TrySetCanceled()
{
    return TrySetException(std::make_exception_ptr(OperationCanceledException()));
}

void CompletionStateBase::RethrowIfFailed() const
{
    if (m_Failure)
        std::rethrow_exception(m_Failure);
}

void CompletionStateBase::Add(CompletionWaiter& _waiter)
{
    m_Waiters.push_back(&_waiter);
    _waiter.m_Linked = true;
}

void CompletionStateBase::Remove(CompletionWaiter& _waiter) noexcept
{
    const auto it = std::find(m_Waiters.begin(), m_Waiters.end(), &_waiter);
    if (it != m_Waiters.end())
        m_Waiters.erase(it);
    _waiter.m_Linked = false;
}

void CompletionStateBase::Complete()
{
    m_Done = true;
    // A resumed waiter may stop or destroy the ones still queued; take them one at a time.
    while (!m_Waiters.empty())
    {
        CompletionWaiter* waiter = m_Waiters.front();
        m_Waiters.erase(m_Waiters.begin());
        // Unlinked before resuming, because the resumed coroutine may destroy this waiter.
        waiter->m_Linked = false;
        ResumeScope scope;
        waiter->m_Continuation.resume();
    }
}

} // namespace Engine::Detail
