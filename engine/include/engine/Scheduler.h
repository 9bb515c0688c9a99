#pragma once

#include "engine/Awaiters.h"
#include "engine/Cancellation.h"

#include <coroutine>
#include <cstddef>
#include <functional>

namespace Engine
{

// The process-wide scheduler of task waits, driven by the frame loop (single thread).
//
// Each frame the loop calls RunUpdatePhase() and, last, RunEndOfFramePhase(). A wait is only eligible in
// a phase run that starts after it was registered, and the waits that become ready in one phase run
// resume in registration order (FIFO), so a seeded run repeats exactly. Update-phase waits (delays,
// next frame, predicates) never complete in the frame they were made in.
//
// Cancellation: a token already cancelled when the wait starts makes co_await throw
// OperationCanceledException at once. A pending wait whose token is cancelled is taken out of its queue
// and resumes, throwing OperationCanceledException, in the first update phase that begins after the
// cancel (whatever the kind of wait). Cancel() itself never runs task code, so cancelling from a
// destroyed hook cannot re-enter the code being destroyed.
class Scheduler
{
public:
    Scheduler() = delete;

    // Due in the update phase of the first later frame at which the game time (scaled, or real time when
    // `_scaled` is false) accumulated since the call is >= `_ms`. A negative length counts as 0.
    static FrameWait Delay(int _ms, CancellationToken _token = {}, bool _scaled = true);
    // The one way to wait a number of seconds; rounded to the nearest time unit, otherwise as Delay.
    static FrameWait WaitForSeconds(double _seconds, CancellationToken _token = {}, bool _scaled = true);
    // The next frame's update phase.
    static FrameWait NextFrame(CancellationToken _token = {});
    // The predicate is first tested in the next frame's update phase, then once per frame, in
    // registration order with the other waits; what it throws is rethrown from co_await.
    static FrameWait WaitUntil(std::function<bool()> _predicate, CancellationToken _token = {});
    // Made before the end-of-frame phase: that phase of the same frame; made during it: the next frame's.
    static FrameWait WaitForEndOfFrame(CancellationToken _token = {});

    static void RunUpdatePhase();
    static void RunEndOfFramePhase();

    // Destroys every fire-and-forget task and drops every pending wait (their frames, owned elsewhere, are
    // never resumed). For tests and shutdown; not from inside a task.
    static void Reset();

    static std::size_t PendingWaitCount();
    static std::size_t PendingDelayCount();
    static std::size_t ForgottenTaskCount();
};

namespace Detail
{

// Marks code that resumes coroutines. While one is active, frames stopped through
// DestroyFrameSafely are freed only when the outermost scope ends, so a routine may stop itself.
class ResumeScope
{
public:
    ResumeScope() noexcept;
    ResumeScope(const ResumeScope&) = delete;
    ResumeScope& operator=(const ResumeScope&) = delete;
    ~ResumeScope();
};

void DestroyFrameSafely(std::coroutine_handle<> _frame) noexcept;

} // namespace Detail

} // namespace Engine
