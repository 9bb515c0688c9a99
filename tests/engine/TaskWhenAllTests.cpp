/*
 * Checks how several tasks are joined: WhenAll ends with the last one and keeps results in list
 * order, while WhenAny ends with the first one and gives its index. The helpers build tasks of
 * known length, and the tests step to the frame just before and the frame of the expected end.
 * Losers of a WhenAny pass to the scheduler's forgotten tasks, where their failures are logged;
 * the fixture collects those lines in `m_Errors`.
 */
#include "TaskTestSupport.h"

#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "engine/WhenAll.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace TaskSupport;

class TaskWhenAllTest : public TaskFixture
{
};

namespace
{

Task<void> Wait(int _ms)
{
    co_await Scheduler::Delay(_ms);
}

// A length of 0 skips the delay altogether and finishes at once, since Delay(0) would still cost a
// frame.
Task<int> Value(int _ms, int _value)
{
    if (_ms > 0)
        co_await Scheduler::Delay(_ms);
    co_return _value;
}

Task<void> FailAfter(int _ms, std::string _message)
{
    co_await Scheduler::Delay(_ms);
    throw std::runtime_error(_message);
}

Task<void> CountedWait(int _ms)
{
    Counted held;
    co_await Scheduler::Delay(_ms);
}

// Builds the vector by moving. An initializer list would have to copy its elements, and a task has
// a single owner.
template <class... Ts> std::vector<Task<void>> Tasks(Ts&&... _tasks)
{
    std::vector<Task<void>> tasks;
    (tasks.push_back(std::move(_tasks)), ...);
    return tasks;
}

} // namespace

TEST_F(TaskWhenAllTest, WhenAllFinishesWithTheLastTask)
{
    Stamp done;
    Task<void> all = [](Stamp& _done) -> Task<void>
    {
        co_await WhenAll(Tasks(Wait(500), Wait(1000), Wait(100)));
        _done = Now();
    }(done);
    // The 1000 ms task needs 60 frames, so after 59 the other two are done and the whole is not.
    StepFrames(59);
    EXPECT_FALSE(all.IsDone());
    StepFrames(1);
    EXPECT_TRUE(all.IsDone());
    EXPECT_EQ(done, (Stamp{60, ePhase::Update}));

    // Nothing to wait for: done at once.
    Task<void> empty = WhenAll(std::vector<Task<void>>());
    EXPECT_TRUE(empty.IsDone());
}

TEST_F(TaskWhenAllTest, WhenAllOfValuesKeepsListOrder)
{
    std::vector<Task<int>> tasks;
    tasks.push_back(Value(1000, 1));
    tasks.push_back(Value(0, 2));
    tasks.push_back(Value(100, 3));
    // The tasks finish in the order 2, 3, 1: at once, in frame 6 and in frame 60. The results
    // still follow their places in the list.
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    StepFrames(60);
    ASSERT_TRUE(all.IsDone());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
}

TEST_F(TaskWhenAllTest, WhenAllRethrowsTheFirstFailureOnceAllHaveFinished)
{
    // "third" fails in frame 6 and "second" in frame 30. The one reported is the first in the
    // list, not the first in time, and it comes out only once the 1000 ms wait has ended too.
    Task<void> all = WhenAll(Tasks(Wait(1000), FailAfter(500, "second"), FailAfter(100, "third")));
    StepFrames(59);
    EXPECT_FALSE(all.IsDone());
    StepFrames(1);
    ASSERT_TRUE(all.IsDone());
    try
    {
        all.Result();
        // Reached if Result() returns without throwing, which would otherwise let the test pass.
        ADD_FAILURE() << "no failure";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "second");
    }
}

TEST_F(TaskWhenAllTest, WhenAnyGivesTheFirstToFinishAndForgetsTheRest)
{
    Task<std::size_t> any = WhenAny(Tasks(CountedWait(1000), CountedWait(100), FailAfter(500, "late loser")));
    StepFrames(6);
    ASSERT_TRUE(any.IsDone());
    EXPECT_EQ(any.Result(), 1u);
    // The losers keep running on their own; a failure of theirs is logged.
    EXPECT_EQ(Scheduler::ForgottenTaskCount(), 2u);
    // The winner's frame has let go of its Counted; the one left belongs to the 1000 ms loser.
    EXPECT_EQ(Counted::s_Live, 1);
    // Reaches frame 60. On the way "late loser" fails in frame 30 with nobody awaiting it, and the
    // 1000 ms wait ends in the last of these frames.
    StepFrames(54);
    EXPECT_EQ(Scheduler::ForgottenTaskCount(), 0u);
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(m_Errors, std::vector<std::string>{"Unobserved task exception: late loser"});
}

TEST_F(TaskWhenAllTest, WhenAnyPrefersTheLowestIndexAlreadyFinished)
{
    // Started in list order (arguments of one call would start in an unspecified order).
    std::vector<Task<void>> waiting;
    waiting.push_back(Wait(100));
    waiting.push_back(Wait(0));
    waiting.push_back(Wait(0));
    Task<std::size_t> any = WhenAny(std::move(waiting));
    // Wait(0) still waits a frame, so nothing had finished yet: the first resumed is index 1.
    StepFrames(1);
    ASSERT_TRUE(any.IsDone());
    EXPECT_EQ(any.Result(), 1u);

    std::vector<Task<void>> finished;
    finished.push_back(Wait(100));
    finished.push_back([]() -> Task<void> { co_return; }());
    finished.push_back([]() -> Task<void> { co_return; }());
    Task<std::size_t> immediate = WhenAny(std::move(finished));
    ASSERT_TRUE(immediate.IsDone());
    // Index 0 is still waiting and 1 and 2 were finished on entry, so the lower of those two wins.
    EXPECT_EQ(immediate.Result(), 1u);
}

TEST_F(TaskWhenAllTest, WhenAnyRethrowsTheWinnersFailure)
{
    Task<std::size_t> failed = WhenAny(Tasks(Wait(1000), FailAfter(100, "winner failed")));
    StepFrames(6);
    ASSERT_TRUE(failed.IsDone());
    EXPECT_THROW(failed.Result(), std::runtime_error);

    Task<std::size_t> none = WhenAny(std::vector<Task<void>>());
    ASSERT_TRUE(none.IsDone());
    // An empty list has no winner. The call itself does not throw; the error is kept in the
    // finished task.
    EXPECT_THROW(none.Result(), std::invalid_argument);
}

TEST_F(TaskWhenAllTest, DestroyingAnUnfinishedWhenAnyDestroysItsTasks)
{
    {
        Task<std::size_t> any = WhenAny(Tasks(CountedWait(1000), CountedWait(2000)));
        EXPECT_EQ(Counted::s_Live, 2);
    }
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
    EXPECT_EQ(Scheduler::ForgottenTaskCount(), 0u);
    // The longer wait would end in frame 120, so a registration left behind would come up here.
    StepFrames(130);
}
