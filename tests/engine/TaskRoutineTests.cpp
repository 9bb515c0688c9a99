/*
 * Checks who keeps a running coroutine alive and when its frame is freed. Forget hands a task to
 * the scheduler, while a RoutineSet owns its routines and names them by id. The helper coroutines
 * hold a Counted, so Counted::s_Live shows when frames go, and m_Errors gathers what was logged
 * for failures. The later tests stop routines from inside routines, where a frame may be freed
 * while it or its neighbour is due to run.
 */
#include "TaskTestSupport.h"

#include "engine/Cancellation.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace TaskSupport;

class TaskRoutineTest : public TaskFixture
{
};

namespace
{

// Starts at once and finishes in the update of the last frame asked for: 3 means the third step
// ends it.
Task<void> CountedFrames(int _frames)
{
    Counted held;
    for (int i = 0; i < _frames; ++i)
        co_await Scheduler::NextFrame();
}

// The message is taken by value because it is read a frame later, after the caller's argument is
// gone.
Task<void> FailAfterFrame(std::string _message)
{
    Counted held;
    co_await Scheduler::NextFrame();
    throw std::runtime_error(_message);
}

Task<void> CancelledAfterFrame()
{
    CancellationTokenSource source;
    co_await Scheduler::NextFrame();
    // Cancelled before the next wait begins, so that wait throws at once. Nothing here catches it,
    // and the task ends as cancelled.
    source.Cancel();
    co_await Scheduler::NextFrame(source.Token());
}

} // namespace

TEST_F(TaskRoutineTest, ForgetKeepsATaskUntilItEndsThenFreesIt)
{
    Forget(CountedFrames(3));
    EXPECT_EQ(Scheduler::ForgottenTaskCount(), 1u);
    EXPECT_EQ(Counted::s_Live, 1);
    StepFrames(2);
    EXPECT_EQ(Counted::s_Live, 1);
    StepFrames(1);
    EXPECT_EQ(Scheduler::ForgottenTaskCount(), 0u);
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_TRUE(m_Errors.empty());

    // A task already finished is not kept.
    Forget([]() -> Task<void> { co_return; }());
    EXPECT_EQ(Scheduler::ForgottenTaskCount(), 0u);
}

TEST_F(TaskRoutineTest, ForgetLogsUnobservedFailuresButNotCancellations)
{
    Forget(FailAfterFrame("lost step"));
    Forget(CancelledAfterFrame());
    Forget(
        []() -> Task<void>
        {
            throw std::runtime_error("failed at once");
            // Never reached, but it makes the lambda a coroutine: without it the exception would
            // leave the call itself and not be stored in the task given to Forget.
            co_return;
        }());
    // Checked before any step: a task that failed before its first wait is reported inside the
    // Forget call.
    EXPECT_EQ(m_Errors, std::vector<std::string>{"Unobserved task exception: failed at once"});
    StepFrames(3);
    EXPECT_EQ(m_Errors, (std::vector<std::string>{"Unobserved task exception: failed at once",
                                                  "Unobserved task exception: lost step"}));
    EXPECT_EQ(Scheduler::ForgottenTaskCount(), 0u);
    EXPECT_EQ(Counted::s_Live, 0);
}

TEST_F(TaskRoutineTest, ResetDestroysForgottenTasksAndDropsOtherWaits)
{
    Forget(CountedFrames(100));
    Forget(CountedFrames(100));
    Task<void> owned = CountedFrames(2);
    EXPECT_EQ(Counted::s_Live, 3);
    // Three frames are alive. The two forgotten ones belong to the scheduler and are destroyed;
    // the third belongs to the test and loses only its wait.
    Scheduler::Reset();
    EXPECT_EQ(Counted::s_Live, 1);
    EXPECT_EQ(Scheduler::ForgottenTaskCount(), 0u);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);

    // The owned frame is never resumed, and can still be destroyed by its owner.
    StepFrames(3);
    EXPECT_FALSE(owned.IsDone());
    owned = Task<void>();
    EXPECT_EQ(Counted::s_Live, 0);
}

TEST_F(TaskRoutineTest, RoutineSetKeepsRunningRoutinesAndReleasesFinishedOnes)
{
    RoutineSet routines;
    const RoutineId shortOne = routines.Start(CountedFrames(1));
    const RoutineId longOne = routines.Start(CountedFrames(5));
    EXPECT_NE(shortOne, kNoRoutine);
    EXPECT_NE(shortOne, longOne);
    EXPECT_EQ(routines.Count(), 2u);
    // A routine that ends inside Start is not kept and gets no id, so callers have to expect
    // kNoRoutine from a successful start.
    EXPECT_EQ(routines.Start([]() -> Task<void> { co_return; }()), kNoRoutine);
    EXPECT_EQ(routines.Count(), 2u);

    StepFrames(1);
    EXPECT_FALSE(routines.IsRunning(shortOne));
    EXPECT_TRUE(routines.IsRunning(longOne));
    EXPECT_EQ(Counted::s_Live, 1);
    // Four more frames after the first make the five that the long routine waits for.
    StepFrames(4);
    EXPECT_EQ(routines.Count(), 0u);
    EXPECT_EQ(Counted::s_Live, 0);
}

TEST_F(TaskRoutineTest, StoppingRoutinesFreesTheirFrames)
{
    RoutineSet routines;
    const RoutineId first = routines.Start(CountedFrames(100));
    routines.Start(CountedFrames(100));
    routines.Start(CountedFrames(100));
    EXPECT_EQ(Counted::s_Live, 3);

    routines.Stop(first);
    // Stopping an id that is already stopped, or kNoRoutine, must leave the other routines alone:
    // the count of live frames drops from 3 to 2, not further.
    routines.Stop(first);
    routines.Stop(kNoRoutine);
    EXPECT_FALSE(routines.IsRunning(first));
    EXPECT_EQ(Counted::s_Live, 2);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 2u);

    routines.StopAll();
    EXPECT_EQ(routines.Count(), 0u);
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);

    {
        // Leaving the block destroys the set, which frees a routine that is still waiting.
        RoutineSet owned;
        owned.Start(CountedFrames(100));
    }
    EXPECT_EQ(Counted::s_Live, 0);
}

TEST_F(TaskRoutineTest, RoutineFailuresAreLoggedAndCancellationsAreNot)
{
    RoutineSet routines;
    routines.Start(FailAfterFrame("routine broke"));
    routines.Start(CancelledAfterFrame());
    StepFrames(2);
    // The set removes failed and cancelled routines alike, but logs just the failure.
    EXPECT_EQ(m_Errors, std::vector<std::string>{"Routine exception: routine broke"});
    EXPECT_EQ(routines.Count(), 0u);
    EXPECT_EQ(Counted::s_Live, 0);
}

TEST_F(TaskRoutineTest, ARoutineMayStopItselfOrDestroyItsOwnSet)
{
    // Stopping itself: it runs on to its next suspension and is then freed, never resumed again.
    auto routines = std::make_unique<RoutineSet>();
    RoutineId self = kNoRoutine;
    std::vector<std::string> trace;
    // The id is known only once Start has returned, so the routine takes self by reference and
    // reads it after its first wait.
    self = routines->Start(
        [](RoutineSet& _set, RoutineId& _self, std::vector<std::string>& _trace) -> Task<void>
        {
            Counted held;
            co_await Scheduler::NextFrame();
            _set.Stop(_self);
            _trace.push_back("after stop");
            co_await Scheduler::NextFrame();
            _trace.push_back("resumed after stop");
        }(*routines, self, trace));
    // The second wait would be over in frame 2, so three steps are enough to show that the stopped
    // routine is not resumed.
    StepFrames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"after stop"});
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(routines->Count(), 0u);

    // Destroying the set that owns it (as a component destroyed by its own routine would).
    routines->Start(
        [](std::unique_ptr<RoutineSet>& _owner, std::vector<std::string>& _trace) -> Task<void>
        {
            Counted held;
            co_await Scheduler::NextFrame();
            // The set is destroyed while its routine is running, so the frame has to last beyond
            // this line: the next one still reads _trace from it.
            _owner.reset();
            _trace.push_back("owner gone");
        }(routines, trace));
    StepFrames(2);
    EXPECT_EQ(routines, nullptr);
    EXPECT_EQ(trace.back(), "owner gone");
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
}

TEST_F(TaskRoutineTest, ARoutineStoppedByAnotherInTheSamePhaseIsNotResumed)
{
    RoutineSet routines;
    RoutineId victim = kNoRoutine;
    std::vector<std::string> trace;
    // Started first so that it is resumed first in frame 1, when the victim's wait is due as well.
    // In the other order the victim would run before it could be stopped.
    routines.Start(
        [](RoutineSet& _set, RoutineId& _victim) -> Task<void>
        {
            co_await Scheduler::NextFrame();
            _set.Stop(_victim);
        }(routines, victim));
    victim = routines.Start(
        [](std::vector<std::string>& _trace) -> Task<void>
        {
            co_await Scheduler::NextFrame();
            _trace.push_back("victim ran");
        }(trace));
    StepFrames(2);
    // The victim was already due in this phase, so the stop has to be honoured between two
    // resumptions and not just from the next frame on.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(routines.Count(), 0u);
}
