/*
 * Connects a frame wait to the scheduler: suspending registers it, and resuming reports
 * cancellation or failure as an exception.
 */
#include "SchedulerAccess.h"
#include "engine/Awaiters.h"

#include <utility>

namespace Engine
{

FrameWait::FrameWait(eKind _kind, CancellationToken _token) noexcept
    : m_Token(std::move(_token)), m_Kind(_kind)
{
}

// The cancel hook and the registration are not carried over, so move a wait only before it is
// awaited.
FrameWait::FrameWait(FrameWait&& _other) noexcept
    : m_Predicate(std::move(_other.m_Predicate)), m_Token(std::move(_other.m_Token)),
      m_Duration(_other.m_Duration), m_Kind(_other.m_Kind), m_Scaled(_other.m_Scaled)
{
}

FrameWait::~FrameWait()
{
    // The hook points at this wait, so it goes before the wait is detached.
    m_OnCancel.reset();
    Detail::SchedulerAccess::Detach(*this);
}

void FrameWait::await_suspend(std::coroutine_handle<> _continuation)
{
    Detail::SchedulerAccess::Register(*this, _continuation);
}

void FrameWait::await_resume() const
{
    if (m_Cancelled)
        throw OperationCanceledException();
    if (m_Failure)
        std::rethrow_exception(m_Failure);
}

void FrameWait::CancelHook::operator()() const noexcept
{
    Detail::SchedulerAccess::OnCancelled(*m_Wait);
}

} // namespace Engine
