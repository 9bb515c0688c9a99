/*
 * Checks a result that is set once and resumes its awaiters inside the setting call, with no frame
 * step between. Copies of a completion source share one state, so a value set through one copy
 * reaches coroutines awaiting another. Receive logs what it got under a tag, which makes the order
 * of resumption visible.
 */
#include "TaskTestSupport.h"

#include "engine/CompletionSource.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace TaskSupport;

class TaskCompletionSourceTest : public TaskFixture
{
};

namespace
{

// Source and tag are taken by value so that the suspended frame owns them; the log is a reference
// and has to outlive the task.
Task<void> Receive(CompletionSource<std::string> _source, std::vector<std::string>& _log, std::string _tag)
{
    const std::string value = co_await _source;
    _log.push_back(_tag + ":" + value);
}

} // namespace

TEST_F(TaskCompletionSourceTest, CompletionResumesEveryAwaiterInsideTheSetCall)
{
    CompletionSource<std::string> source;
    std::vector<std::string> log;
    Task<void> first = Receive(source, log, "a");
    Task<void> second = Receive(source, log, "b");
    Task<std::string> asTask = source.GetTask();
    EXPECT_FALSE(source.IsDone());
    EXPECT_TRUE(log.empty());

    EXPECT_TRUE(source.TrySetResult("ready"));
    // Awaiters are resumed in the order in which they began to wait.
    EXPECT_EQ(log, (std::vector<std::string>{"a:ready", "b:ready"}));
    EXPECT_TRUE(first.IsDone());
    ASSERT_TRUE(asTask.IsDone());
    EXPECT_EQ(asTask.Result(), "ready");

    // Set once; a late awaiter continues at once with the same value.
    EXPECT_FALSE(source.TrySetResult("again"));
    // The first outcome stands: later attempts of either kind return false and change nothing.
    EXPECT_FALSE(source.TrySetCanceled());
    Task<void> late = Receive(source, log, "c");
    EXPECT_TRUE(late.IsDone());
    EXPECT_EQ(log.back(), "c:ready");
}

TEST_F(TaskCompletionSourceTest, CompletionCarriesCancellationAndFailure)
{
    CompletionSource<> cancelled;
    Task<void> cancelledTask = cancelled.GetTask();
    EXPECT_TRUE(cancelled.TrySetCanceled());
    ASSERT_TRUE(cancelledTask.IsDone());
    EXPECT_THROW(cancelledTask.Result(), OperationCanceledException);
    EXPECT_FALSE(cancelled.TrySetResult());

    CompletionSource<int> failed;
    Task<int> failedTask = failed.GetTask();
    EXPECT_TRUE(failed.TrySetException(std::make_exception_ptr(std::runtime_error("no ad"))));
    EXPECT_THROW(failedTask.Result(), std::runtime_error);

    CompletionSource<> done;
    EXPECT_TRUE(done.TrySetResult());
    Task<void> after = done.GetTask();
    EXPECT_TRUE(after.IsDone());
}

TEST_F(TaskCompletionSourceTest, CompletionSkipsAwaitersStoppedBeforeOrDuringTheSet)
{
    CompletionSource<std::string> source;
    std::vector<std::string> log;
    auto stopped = std::make_unique<Task<void>>(Receive(source, log, "stopped"));
    // Destroying the suspended frame takes it off the list of awaiters, so "stopped" never reaches
    // the log.
    stopped.reset();

    // The first awaiter destroys the second one and the source itself.
    auto holder = std::make_unique<CompletionSource<std::string>>(source);
    std::unique_ptr<Task<void>> victim;
    // Has to start before the victim, as awaiters resume in order. It takes victim by reference
    // because the pointer is still empty here and is filled on the next statement.
    Task<void> killer = [](CompletionSource<std::string> _source, std::unique_ptr<Task<void>>& _victim,
                           std::unique_ptr<CompletionSource<std::string>>& _holder) -> Task<void>
    {
        co_await _source;
        _victim.reset();
        _holder.reset();
    }(source, victim, holder);
    victim = std::make_unique<Task<void>>(Receive(source, log, "victim"));
    Task<void> last = Receive(source, log, "last");

    // The object this is called on is destroyed by the first awaiter while the call is still
    // running. The call must still skip the victim, resume "last" and return true.
    EXPECT_TRUE(holder->TrySetResult("go"));
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"last:go"});
    EXPECT_TRUE(killer.IsDone());
}
