/*
 * Checks the life of a Task: it runs at once up to its first suspension, hands its result or
 * exception to whoever awaits it or calls Result(), and frees its coroutine frame when it is
 * destroyed or replaced. The helper coroutines finish at once, after some frames, or with an
 * exception, and the tests step frames to move them on. Counted locals and the scheduler's pending
 * counts show whether frames and waits are really gone.
 */
#include "TaskTestSupport.h"

#include "engine/Scheduler.h"
#include "engine/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace TaskSupport;

namespace
{

// Has no suspension point, so the task is already finished when the caller receives it.
Task<int> Immediate(int _value)
{
    co_return _value;
}

Task<void> Trace(std::vector<std::string>& _trace)
{
    _trace.push_back("before wait");
    co_await Scheduler::NextFrame();
    _trace.push_back("after wait");
}

// With `_frames` at 0 or below the loop is skipped and the task finishes within the call.
Task<int> AfterFrames(int _frames, int _value)
{
    for (int i = 0; i < _frames; ++i)
        co_await Scheduler::NextFrame();
    co_return _value;
}

// The message is taken by value because it is read after the suspension, when an argument bound by
// reference could be gone.
Task<int> FailAfterFrame(std::string _message)
{
    co_await Scheduler::NextFrame();
    throw std::runtime_error(_message);
}

Task<void> HoldCountedAndWait()
{
    Counted held;
    co_await Scheduler::Delay(1000);
}

// Awaits a task owned by someone else: destroying this coroutine leaves `_inner` alive, and
// `_inner` may also go away while this one is suspended.
Task<void> AwaitHeld(Task<void>& _inner, bool& _resumed)
{
    co_await _inner;
    _resumed = true;
}

Task<int> SumOfSynchronousTasks(int _count)
{
    int sum = 0;
    for (int i = 0; i < _count; ++i)
        sum += co_await Immediate(1);
    co_return sum;
}

} // namespace

class TaskTest : public TaskFixture
{
};

TEST_F(TaskTest, RunsEagerlyUpToTheFirstSuspension)
{
    std::vector<std::string> trace;
    Task<void> task = Trace(trace);
    EXPECT_EQ(trace, std::vector<std::string>{"before wait"});
    EXPECT_FALSE(task.IsDone());

    StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"before wait", "after wait"}));
    EXPECT_TRUE(task.IsDone());
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesSynchronously)
{
    // Many awaits of finished tasks run in one call, without suspending or growing the stack.
    Task<int> task = SumOfSynchronousTasks(100000);
    // Were each await to nest another resume on the stack, 100000 of them could overflow it.
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result(), 100000);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
}

TEST_F(TaskTest, AwaiterResumesInThePhaseTheAwaitedTaskFinishes)
{
    Stamp resumed;
    int value = 0;
    auto outer = [](Stamp& _resumed, int& _value) -> Task<void>
    {
        // AfterFrames finishes in frame 3, and this coroutine goes on in the same update phase,
        // not a frame later.
        _value = co_await AfterFrames(3, 42);
        _resumed = Now();
    }(resumed, value);

    StepFrames(2);
    EXPECT_FALSE(outer.IsDone());
    StepFrames(1);
    EXPECT_TRUE(outer.IsDone());
    EXPECT_EQ(value, 42);
    EXPECT_EQ(resumed, (Stamp{3, ePhase::Update}));
}

TEST_F(TaskTest, FailuresAreCarriedThroughCoAwait)
{
    std::string caught;
    auto outer = [](std::string& _caught) -> Task<void>
    {
        try
        {
            co_await FailAfterFrame("broken step");
        }
        catch (const std::runtime_error& e)
        {
            _caught = e.what();
        }
    }(caught);

    StepFrames(1);
    EXPECT_TRUE(outer.IsDone());
    EXPECT_EQ(caught, "broken step");
    // The exception was caught inside the coroutine, so its own task ends as a success.
    EXPECT_NO_THROW(outer.Result());
}

TEST_F(TaskTest, ResultRethrowsAFailureAndRefusesAnUnfinishedTask)
{
    Task<int> failing = FailAfterFrame("no result");
    // logic_error marks wrong use of the task and runtime_error is the coroutine's own failure.
    // Neither type derives from the other, so the two checks cannot be mistaken for one another.
    EXPECT_THROW(failing.Result(), std::logic_error);
    EXPECT_EQ(failing.Exception(), nullptr);

    StepFrames(1);
    ASSERT_TRUE(failing.IsDone());
    EXPECT_NE(failing.Exception(), nullptr);
    EXPECT_THROW(failing.Result(), std::runtime_error);

    // A default-constructed task has no coroutine, and its Result() is refused like that of an
    // unfinished one.
    Task<int> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_THROW(empty.Result(), std::logic_error);
}

TEST_F(TaskTest, MovingKeepsOneOwnerAndRvalueAwaitMovesTheResultOut)
{
    Task<int> first = AfterFrames(1, 7);
    Task<int> second = std::move(first);
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(second.IsValid());

    Task<std::unique_ptr<int>> pointer = []() -> Task<std::unique_ptr<int>>
    {
        co_await Scheduler::NextFrame();
        co_return std::make_unique<int>(5);
    }();
    std::unique_ptr<int> received;
    // unique_ptr cannot be copied, so this await works only because the moved task gives its
    // result away.
    auto receiver = [](Task<std::unique_ptr<int>>& _task, std::unique_ptr<int>& _out) -> Task<void>
    { _out = co_await std::move(_task); }(pointer, received);

    StepFrames(1);
    EXPECT_EQ(second.Result(), 7);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(*received, 5);
    EXPECT_TRUE(receiver.IsDone());
}

TEST_F(TaskTest, DestroyingATaskFreesItsFrameAndUnregistersItsWait)
{
    {
        Task<void> task = HoldCountedAndWait();
        EXPECT_EQ(Counted::s_Live, 1);
        EXPECT_EQ(Scheduler::PendingDelayCount(), 1u);
    }
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);

    // A replaced task is destroyed too, with the frames it was awaiting.
    Task<void> outer = []() -> Task<void> { co_await HoldCountedAndWait(); }();
    // The inner task is a temporary kept in the outer coroutine's frame, so destroying the outer
    // one takes the inner one and its delay along.
    EXPECT_EQ(Counted::s_Live, 1);
    outer = Task<void>();
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
    // Runs past the 1000 ms mark, where a delay left behind would try to resume a freed frame.
    StepFrames(61);
}

TEST_F(TaskTest, EitherSideOfAnAwaitMayBeDestroyedFirst)
{
    // The awaiting frame goes first: the awaited task finishes later without resuming it.
    Task<void> inner = HoldCountedAndWait();
    bool resumed = false;
    {
        Task<void> outer = AwaitHeld(inner, resumed);
    }
    StepFrames(60);
    EXPECT_TRUE(inner.IsDone());
    EXPECT_FALSE(resumed);

    // The awaited task goes first: the awaiting frame stays suspended until its owner frees it.
    auto innerTask = std::make_unique<Task<void>>(HoldCountedAndWait());
    Task<void> outer = AwaitHeld(*innerTask, resumed);
    innerTask.reset();
    // The clock already stands at frame 60, so the second delay would have been due in frame 120.
    // Its task is gone, and nothing is left to wake `outer`.
    StepFrames(60);
    EXPECT_FALSE(outer.IsDone());
    EXPECT_FALSE(resumed);
    outer = Task<void>();
    EXPECT_EQ(Counted::s_Live, 0);
}

TEST_F(TaskTest, ASecondConcurrentAwaiterIsRefused)
{
    Task<void> inner = HoldCountedAndWait();
    bool firstResumed = false;
    bool secondResumed = false;
    Task<void> first = AwaitHeld(inner, firstResumed);
    // The refusal is thrown inside the second AwaitHeld, which runs at once, so its task is
    // finished and holds the logic_error on return. The first awaiter keeps its place.
    Task<void> second = AwaitHeld(inner, secondResumed);
    ASSERT_TRUE(second.IsDone());
    EXPECT_THROW(second.Result(), std::logic_error);

    StepFrames(60);
    EXPECT_TRUE(firstResumed);
    EXPECT_FALSE(secondResumed);
}
