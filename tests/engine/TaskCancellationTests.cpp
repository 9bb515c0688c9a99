/*
 * Checks how a cancelled token ends a scheduler wait: by an exception inside the waiting task, at
 * once if the token was cancelled beforehand, else in the next update phase. Observe awaits one
 * wait and writes its outcome, time and message into an Observed that the test reads between
 * steps. The parameterised tests put the same questions to several kinds of wait. The others cover
 * a cancel in the middle of a phase, the states of a source, and sources or frames that go away
 * early.
 */
#include "TaskTestSupport.h"

#include "engine/Cancellation.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace TaskSupport;

class TaskCancellationTest : public TaskFixture
{
};

namespace
{

enum class eOutcome
{
    Running,
    Completed,
    Canceled,
    Failed,
};

struct Observed
{
    // Stays Running until the wait has ended, so it also shows that a task has not been resumed
    // yet.
    eOutcome outcome = eOutcome::Running;
    Stamp at;
    std::string message;
};

// Awaits the wait and records how it ended; the frame holds a Counted to show it is freed.
Task<void> Observe(FrameWait _wait, Observed& _observed)
{
    Counted held;
    try
    {
        co_await _wait;
        _observed.outcome = eOutcome::Completed;
    }
    catch (const OperationCanceledException& e)
    {
        _observed.outcome = eOutcome::Canceled;
        _observed.message = e.what();
    }
    catch (const std::exception& e)
    {
        _observed.outcome = eOutcome::Failed;
        _observed.message = e.what();
    }
    // Stands after the try block so that completion, cancellation and failure are all stamped with
    // the frame and phase in which they happened.
    _observed.at = Now();
}

struct WaitCase
{
    const char* name;
    // Builds the wait inside the test, since the token comes from a source that the test creates.
    std::function<FrameWait(CancellationToken)> make;
};

using TestSupport::PrintTo;

class TaskCancelTest : public TaskFixture, public ::testing::WithParamInterface<WaitCase>
{
};

} // namespace

TEST_P(TaskCancelTest, AnAlreadyCancelledTokenThrowsAtOnce)
{
    CancellationTokenSource source;
    source.Cancel();
    // Declared before the task and so destroyed after it, because the coroutine writes through a
    // reference to it.
    Observed observed;
    // The task starts running in this call. With the token already cancelled it also finishes in
    // it, so the stamp is frame 0, between phases, and no wait is left queued.
    Task<void> task = Observe(GetParam().make(source.Token()), observed);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(observed.outcome, eOutcome::Canceled);
    EXPECT_EQ(observed.at, (Stamp{0, ePhase::Between}));
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
    EXPECT_EQ(Counted::s_Live, 0);
}

TEST_P(TaskCancelTest, APendingWaitThrowsInTheNextUpdatePhase)
{
    CancellationTokenSource source;
    Observed observed;
    Task<void> task = Observe(GetParam().make(source.Token()), observed);
    source.Cancel();
    EXPECT_EQ(observed.outcome, eOutcome::Running); // cancelling runs no task code
    // The cancelled wait stays queued until the scheduler reaches its next update.
    EXPECT_EQ(Scheduler::PendingWaitCount(), 1u);

    StepFrames(1);
    EXPECT_EQ(observed.outcome, eOutcome::Canceled);
    EXPECT_EQ(observed.message, OperationCanceledException::kDefaultMessage);
    // Asked of the end-of-frame wait too: a cancel is delivered in Update whatever the wait was
    // for.
    EXPECT_EQ(observed.at, (Stamp{1, ePhase::Update}));
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
}

TEST_P(TaskCancelTest, ADisposedSourceNoLongerCancels)
{
    CancellationTokenSource source;
    source.Dispose();
    // Cancelling after Dispose has no effect, and a second Dispose is allowed. The token taken
    // afterwards behaves like one that is never cancelled.
    source.Cancel();
    source.Dispose();
    EXPECT_TRUE(source.IsDisposed());
    EXPECT_FALSE(source.IsCancellationRequested());
    Observed observed;
    Task<void> task = Observe(GetParam().make(source.Token()), observed);
    // Long enough for the 100 ms delays and for the condition on frame 3, the longest waits in the
    // table.
    StepFrames(10);
    EXPECT_EQ(observed.outcome, eOutcome::Completed);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, TaskCancelTest,
    ::testing::Values(
        WaitCase{"Delay", [](CancellationToken _t) { return Scheduler::Delay(100, _t); }},
        WaitCase{"UnscaledDelay", [](CancellationToken _t) { return Scheduler::Delay(100, _t, false); }},
        WaitCase{"NextFrame", [](CancellationToken _t) { return Scheduler::NextFrame(_t); }},
        WaitCase{"WaitUntil", [](CancellationToken _t)
                 { return Scheduler::WaitUntil([] { return Time::frameCount() >= 3; }, _t); }},
        WaitCase{"EndOfFrame", [](CancellationToken _t) { return Scheduler::WaitForEndOfFrame(_t); }}),
    TestSupport::CaseName());

TEST_F(TaskCancellationTest, CancellingDuringAnUpdatePhaseIsSeenInTheNextOne)
{
    CancellationTokenSource source;
    // The source is a parameter, not a capture: the lambda object is gone after this statement,
    // while the coroutine frame lives on.
    Task<void> canceller = [](CancellationTokenSource& _source) -> Task<void>
    {
        co_await Scheduler::Delay(0);
        _source.Cancel();
    }(source);
    // Both due in frame 1, after the canceller: the one already taken for this phase moves on too.
    Observed due;
    Task<void> dueTask = Observe(Scheduler::Delay(0, source.Token()), due);
    Observed pending;
    Task<void> pendingTask = Observe(Scheduler::Delay(5000, source.Token()), pending);

    StepFrames(1);
    // The canceller was queued first and runs first in frame 1. The wait due in that same phase is
    // then neither completed nor cancelled there; it throws in frame 2, together with the 5000 ms
    // one.
    EXPECT_EQ(due.outcome, eOutcome::Running);
    EXPECT_EQ(pending.outcome, eOutcome::Running);
    StepFrames(1);
    EXPECT_EQ(due.outcome, eOutcome::Canceled);
    EXPECT_EQ(due.at, (Stamp{2, ePhase::Update}));
    EXPECT_EQ(pending.outcome, eOutcome::Canceled);
    EXPECT_EQ(pending.at, (Stamp{2, ePhase::Update}));
}

TEST_F(TaskCancellationTest, CancellationSourceStates)
{
    CancellationTokenSource source;
    const CancellationToken token = source.Token();
    EXPECT_TRUE(token.CanBeCanceled());
    EXPECT_FALSE(token.IsCancellationRequested());
    source.Cancel();
    source.Cancel();
    EXPECT_TRUE(source.IsCancellationRequested());
    EXPECT_TRUE(token.IsCancellationRequested());
    // Disposing after a cancel keeps the cancelled state, for the source and for tokens taken
    // later. Disposing first would have made the cancel do nothing.
    source.Dispose();
    EXPECT_TRUE(source.IsCancellationRequested());
    EXPECT_TRUE(source.Token().IsCancellationRequested());

    // A default token has no source, so it can stand for "not cancellable" without a special case.
    const CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());

    const OperationCanceledException custom("conversation replaced");
    EXPECT_STREQ(custom.what(), "conversation replaced");
}

TEST_F(TaskCancellationTest, CancellationIsToldApartFromOtherFailures)
{
    // A loop that ends silently on cancellation and reports anything else.
    auto loop = [](CancellationToken _token, int& _passes, bool _fail) -> Task<void>
    {
        try
        {
            for (;;)
            {
                co_await Scheduler::Delay(1000, _token);
                ++_passes;
                if (_fail)
                    throw std::runtime_error("step failed");
            }
        }
        catch (const OperationCanceledException&)
        {
            co_return;
        }
    };
    CancellationTokenSource source;
    int cancelledPasses = 0;
    int failedPasses = 0;
    Task<void> cancelled = loop(source.Token(), cancelledPasses, false);
    Task<void> failed = loop({}, failedPasses, true);
    // Enough frames for two full delays of 1000 ms and part of a third, so the cancel hits the
    // third wait and the count stays at 2. The failing loop has thrown right after its first pass.
    StepFrames(150);
    source.Cancel();
    StepFrames(1);

    ASSERT_TRUE(cancelled.IsDone());
    // The loop caught the cancel and returned, so its task counts as completed; the runtime_error
    // was not caught and comes out of Result.
    EXPECT_NO_THROW(cancelled.Result());
    EXPECT_EQ(cancelledPasses, 2);
    ASSERT_TRUE(failed.IsDone());
    EXPECT_EQ(failedPasses, 1);
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
}

TEST_F(TaskCancellationTest, ACancelledWaitIsFreedEvenWhenItsSourceIsGone)
{
    Observed observed;
    Task<void> task;
    {
        // The source dies at the end of this block with the wait still queued, so the cancelled
        // state has to outlast it.
        CancellationTokenSource source;
        task = Observe(Scheduler::Delay(1000, source.Token()), observed);
        source.Cancel();
    }
    StepFrames(1);
    EXPECT_EQ(observed.outcome, eOutcome::Canceled);
    // A frame destroyed after the cancel but before the next update phase is simply dropped.
    CancellationTokenSource second;
    Task<void> dropped = Observe(Scheduler::NextFrame(second.Token()), observed);
    second.Cancel();
    // Assigning an empty task destroys the suspended frame and withdraws its wait, so nothing is
    // pending even before the step. The step then shows that the dead frame is not resumed.
    dropped = Task<void>();
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
    StepFrames(1);
    EXPECT_EQ(Counted::s_Live, 0);
}
