/*
 * Drives coroutines that wait on the scheduler through simulated frames and checks in which frame
 * and phase they resume, in what order, and what stays registered. Small helper coroutines await
 * one wait and then record a Stamp, a frame count or a tag through a reference given by the test.
 * A task runs as soon as it is called, so its first wait is registered before the test steps the
 * next frame. The expected numbers rest on 60 frames to the second, about 16.67 ms each.
 * TaskFixture resets the clock and the scheduler around each test, so counting starts again at
 * frame 1.
 */
#include "TaskTestSupport.h"

#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace TaskSupport;

class TaskSchedulerTest : public TaskFixture
{
};

namespace
{

// Starts `_wait` from inside an update phase (as game code does) and counts the frames until it is over.
Task<void> FramesTaken(std::function<FrameWait()> _makeWait, std::int64_t& _frames)
{
    // Moves the coroutine into an update phase first; without it the wait would be made in the
    // caller's code, before frame 1.
    co_await Scheduler::NextFrame();
    const std::int64_t start = Time::frameCount();
    // The factory is called here and not by the test, so the wait is made in the same frame that
    // `start` was read in.
    co_await _makeWait();
    _frames = Time::frameCount() - start;
}

// The coroutine frame keeps only a reference to `_stamp`, so the stamp has to outlive the task.
// The tests declare it before the task, which makes it the later of the two to be destroyed.
Task<void> StampAfter(FrameWait _wait, Stamp& _stamp)
{
    co_await _wait;
    _stamp = Now();
}

// Cancellation counts as an ordinary end of the wait here: the tag is logged either way, so a
// cancelled wait can be placed in the same order as completed ones. Other exceptions leave the
// coroutine and end up in its task.
Task<void> LogAfter(FrameWait _wait, std::vector<int>& _log, int _tag)
{
    try
    {
        co_await _wait;
    }
    catch (const OperationCanceledException&)
    {
    }
    _log.push_back(_tag);
}

// One length to wait for and the number of frames it should take. `ms` is used when `inSeconds` is
// false and `seconds` when it is true; the other one is ignored.
struct DelayCase
{
    const char* name;
    bool inSeconds; // WaitForSeconds(seconds) instead of Delay(ms)
    int ms;
    double seconds;
    float timeScale;
    // False makes the wait ignore `timeScale`. Rows that leave it out get a scaled wait.
    bool scaled = true;
    // Counted from the frame in which the wait is made, so 1 means the very next frame.
    std::int64_t frames;
};

using TestSupport::PrintTo;

// TaskFixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class TaskDelayTest : public TaskFixture, public ::testing::WithParamInterface<DelayCase>
{
};

// Where a wait is made: before the first frame, in frame 1's update phase, or in frame 1's end of frame.
enum class eMadeIn
{
    Between,
    Update,
    EndOfFrame,
};

struct ResumeCase
{
    const char* name;
    // A factory and not a finished wait, because the wait must be made inside the phase named by
    // `madeIn`.
    std::function<FrameWait()> make;
    eMadeIn madeIn;
    Stamp expected;
};

// Brings itself to the requested phase, then makes the wait and stamps its end. For Between
// neither branch is taken, so `_make` runs during the test's own call, before any frame has begun.
Task<void> StampFrom(eMadeIn _madeIn, std::function<FrameWait()> _make, Stamp& _stamp)
{
    if (_madeIn == eMadeIn::Update)
        co_await Scheduler::NextFrame();
    else if (_madeIn == eMadeIn::EndOfFrame)
        co_await Scheduler::WaitForEndOfFrame();
    co_await _make();
    _stamp = Now();
}

class TaskResumeTest : public TaskFixture, public ::testing::WithParamInterface<ResumeCase>
{
};

FrameWait MakeNextFrame()
{
    return Scheduler::NextFrame();
}
FrameWait MakeEndOfFrame()
{
    return Scheduler::WaitForEndOfFrame();
}
// The predicate is true from the start, so the frame in which this wait ends shows when the first
// test of a predicate takes place.
FrameWait MakeTrueUntil()
{
    return Scheduler::WaitUntil([] { return true; });
}
FrameWait MakeZeroDelay()
{
    return Scheduler::Delay(0);
}

} // namespace

TEST_F(TaskSchedulerTest, DelayOfOneSecondEndsOnTheSixtiethFrame)
{
    Stamp done;
    Task<void> task = StampAfter(Scheduler::Delay(1000), done);
    // After 59 frames about 983 ms have passed, which is still short of 1000.
    StepFrames(59);
    EXPECT_FALSE(task.IsDone());
    StepFrames(1);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(done, (Stamp{60, ePhase::Update}));
}

// FramesTaken makes the wait in frame 1, so a wait of n frames ends in frame n + 1. For 17 ms, one
// frame gives 16.67 ms and is too short, so the wait ends in frame 3 and the count is 2.
TEST_P(TaskDelayTest, CompletesOnTheFirstLaterFrameThatReachesTheLength)
{
    const DelayCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    // Stays at -1 if the coroutine does not get to the end, which no row expects.
    std::int64_t frames = -1;
    Task<void> task = FramesTaken(
        [&c]
        {
            return c.inSeconds ? Scheduler::WaitForSeconds(c.seconds, {}, c.scaled)
                               : Scheduler::Delay(c.ms, {}, c.scaled);
        },
        frames);
    // One extra frame gets FramesTaken to its start and one is spare, so a wait that ends a frame
    // late shows up as a wrong count and not as an unfinished task.
    StepFrames(static_cast<int>(c.frames) + 2);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(frames, c.frames);
}

// The lengths sit on and around frame borders: 16 ms fits in one frame, 17 ms needs two, and 300
// ms is exactly 18. At half scale a frame adds about 8.33 ms of scaled time, so 1000 ms takes 120
// frames; at double scale it takes 30. Unscaled rows stay at 60 even when the scale is 0. The
// values 1.0 / 3.0 and 0.1 have no exact binary form, yet must end on frames 20 and 6 without
// slipping one further. Zero and negative lengths still cost one frame.
INSTANTIATE_TEST_SUITE_P(
    Lengths, TaskDelayTest,
    ::testing::Values(
        DelayCase{.name = "ZeroWaitsOneFrame",
                  .inSeconds = false,
                  .ms = 0,
                  .seconds = 0,
                  .timeScale = 1.0f,
                  .frames = 1},
        DelayCase{.name = "NegativeWaitsOneFrame",
                  .inSeconds = false,
                  .ms = -5,
                  .seconds = 0,
                  .timeScale = 1.0f,
                  .frames = 1},
        DelayCase{.name = "OneMs", .inSeconds = false, .ms = 1, .seconds = 0, .timeScale = 1.0f, .frames = 1},
        DelayCase{
            .name = "SixteenMs", .inSeconds = false, .ms = 16, .seconds = 0, .timeScale = 1.0f, .frames = 1},
        DelayCase{.name = "SeventeenMs",
                  .inSeconds = false,
                  .ms = 17,
                  .seconds = 0,
                  .timeScale = 1.0f,
                  .frames = 2},
        DelayCase{.name = "ThreeHundredMs",
                  .inSeconds = false,
                  .ms = 300,
                  .seconds = 0,
                  .timeScale = 1.0f,
                  .frames = 18},
        DelayCase{.name = "OneSecond",
                  .inSeconds = false,
                  .ms = 1000,
                  .seconds = 0,
                  .timeScale = 1.0f,
                  .frames = 60},
        DelayCase{.name = "HalfScaleScaled",
                  .inSeconds = false,
                  .ms = 1000,
                  .seconds = 0,
                  .timeScale = 0.5f,
                  .frames = 120},
        DelayCase{.name = "HalfScaleUnscaled",
                  .inSeconds = false,
                  .ms = 1000,
                  .seconds = 0,
                  .timeScale = 0.5f,
                  .scaled = false,
                  .frames = 60},
        DelayCase{.name = "DoubleScaleScaled",
                  .inSeconds = false,
                  .ms = 1000,
                  .seconds = 0,
                  .timeScale = 2.0f,
                  .frames = 30},
        DelayCase{.name = "PausedUnscaled",
                  .inSeconds = false,
                  .ms = 1000,
                  .seconds = 0,
                  .timeScale = 0.0f,
                  .scaled = false,
                  .frames = 60},
        DelayCase{.name = "HalfSecond",
                  .inSeconds = true,
                  .ms = 0,
                  .seconds = 0.5,
                  .timeScale = 1.0f,
                  .frames = 30},
        DelayCase{.name = "ThirdOfASecond",
                  .inSeconds = true,
                  .ms = 0,
                  .seconds = 1.0 / 3.0,
                  .timeScale = 1.0f,
                  .frames = 20},
        DelayCase{.name = "TenthOfASecond",
                  .inSeconds = true,
                  .ms = 0,
                  .seconds = 0.1,
                  .timeScale = 1.0f,
                  .frames = 6},
        DelayCase{.name = "NegativeSeconds",
                  .inSeconds = true,
                  .ms = 0,
                  .seconds = -2.0,
                  .timeScale = 1.0f,
                  .frames = 1},
        DelayCase{.name = "SecondsUnscaled",
                  .inSeconds = true,
                  .ms = 0,
                  .seconds = 1.0,
                  .timeScale = 0.5f,
                  .scaled = false,
                  .frames = 60}),
    TestSupport::CaseName());

TEST_F(TaskSchedulerTest, DelayStartedBetweenFramesStillSkipsTheNextFrameWhenTimeIsShort)
{
    // A delay made just before the update phase of frame 1 (for example in an OnFrame hook) counts from
    // that frame's time and may not complete in frame 1 itself.
    Time::BeginFrame(kUnitsPerHeadlessFrame);
    Stamp done;
    Task<void> task = StampAfter(Scheduler::Delay(0), done);
    // The phases are run by hand because StepFrames leaves no room to start a task between
    // BeginFrame and the update phase. `s_Phase` is not set on this path, so a resume in this call
    // would be stamped Between.
    Scheduler::RunUpdatePhase();
    // A delay of 0 is already due by time in this phase; what holds it back is the rule that it
    // ends in a later frame than the one it was made in.
    EXPECT_FALSE(task.IsDone());
    StepFrames(1);
    EXPECT_EQ(done, (Stamp{2, ePhase::Update}));
}

TEST_P(TaskResumeTest, ResumesInTheExpectedFrameAndPhase)
{
    const ResumeCase& c = GetParam();
    Stamp stamp;
    Task<void> task = StampFrom(c.madeIn, c.make, stamp);
    // The latest expected resume is in frame 2, so three frames leave one to spare.
    StepFrames(3);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(stamp, c.expected);
}

// The rows show two rules. Update-type waits end in the update phase of the next frame to begin:
// frame 1 when made before it, frame 2 when made in either phase of frame 1. An end-of-frame wait
// can still end in the frame it was made in, as long as that frame's end-of-frame phase has not
// started; made inside that phase, it moves on to frame 2.
INSTANTIATE_TEST_SUITE_P(Waits, TaskResumeTest,
                         ::testing::Values(ResumeCase{.name = "NextFrameFromBetween",
                                                      .make = MakeNextFrame,
                                                      .madeIn = eMadeIn::Between,
                                                      .expected = {1, ePhase::Update}},
                                           ResumeCase{.name = "NextFrameFromUpdate",
                                                      .make = MakeNextFrame,
                                                      .madeIn = eMadeIn::Update,
                                                      .expected = {2, ePhase::Update}},
                                           ResumeCase{.name = "NextFrameFromEndOfFrame",
                                                      .make = MakeNextFrame,
                                                      .madeIn = eMadeIn::EndOfFrame,
                                                      .expected = {2, ePhase::Update}},
                                           ResumeCase{.name = "EndOfFrameFromBetween",
                                                      .make = MakeEndOfFrame,
                                                      .madeIn = eMadeIn::Between,
                                                      .expected = {1, ePhase::EndOfFrame}},
                                           ResumeCase{.name = "EndOfFrameFromUpdate",
                                                      .make = MakeEndOfFrame,
                                                      .madeIn = eMadeIn::Update,
                                                      .expected = {1, ePhase::EndOfFrame}},
                                           ResumeCase{.name = "EndOfFrameFromEndOfFrame",
                                                      .make = MakeEndOfFrame,
                                                      .madeIn = eMadeIn::EndOfFrame,
                                                      .expected = {2, ePhase::EndOfFrame}},
                                           ResumeCase{.name = "TrueUntilFromBetween",
                                                      .make = MakeTrueUntil,
                                                      .madeIn = eMadeIn::Between,
                                                      .expected = {1, ePhase::Update}},
                                           ResumeCase{.name = "TrueUntilFromUpdate",
                                                      .make = MakeTrueUntil,
                                                      .madeIn = eMadeIn::Update,
                                                      .expected = {2, ePhase::Update}},
                                           ResumeCase{.name = "ZeroDelayFromUpdate",
                                                      .make = MakeZeroDelay,
                                                      .madeIn = eMadeIn::Update,
                                                      .expected = {2, ePhase::Update}},
                                           ResumeCase{.name = "ZeroDelayFromEndOfFrame",
                                                      .make = MakeZeroDelay,
                                                      .madeIn = eMadeIn::EndOfFrame,
                                                      .expected = {2, ePhase::Update}}),
                         TestSupport::CaseName());

TEST_F(TaskSchedulerTest, WaitUntilTestsFromTheNextFrameOncePerFrame)
{
    int calls = 0;
    bool open = false;
    Stamp done;
    Task<void> task = StampAfter(Scheduler::WaitUntil(
                                     [&]
                                     {
                                         ++calls;
                                         return open;
                                     }),
                                 done);
    // Neither making nor awaiting the wait has tested the predicate.
    EXPECT_EQ(calls, 0);
    StepFrames(3);
    EXPECT_EQ(calls, 3);
    open = true;
    StepFrames(2);
    // Frame 4 finds the predicate true and ends the wait. Frame 5 must not call it again, so five
    // frames give four calls.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(done, (Stamp{4, ePhase::Update}));

    // A predicate that is already true still waits for the next frame.
    Stamp immediate;
    Task<void> second = StampAfter(Scheduler::WaitUntil([] { return true; }), immediate);
    EXPECT_FALSE(second.IsDone());
    StepFrames(1);
    EXPECT_EQ(immediate, (Stamp{6, ePhase::Update}));
}

TEST_F(TaskSchedulerTest, WaitUntilRethrowsWhatThePredicateThrows)
{
    // The explicit `bool` return type is needed: the body only throws, so the deduced type would
    // be void and the lambda would not fit as a predicate.
    Task<void> task =
        Await(Scheduler::WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); }));
    StepFrames(1);
    ASSERT_TRUE(task.IsDone());
    // The exception leaves the `co_await` inside Await and is stored in that task, so
    // RunUpdatePhase itself returns normally and Result() throws it later.
    EXPECT_THROW(task.Result(), std::runtime_error);
    // A wait whose predicate threw is gone; left registered, it would be tested again in the next
    // frame.
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
}

// Six waits of different kinds are arranged to become ready in frame 60, and their tags must come
// out in the order in which they were registered, not by kind or due time.
TEST_F(TaskSchedulerTest, WaitsReadyInTheSamePhaseResumeInRegistrationOrder)
{
    std::vector<int> log;
    CancellationTokenSource source;
    std::vector<Task<void>> tasks;
    tasks.push_back(LogAfter(Scheduler::Delay(1000), log, 1));
    tasks.push_back(LogAfter(Scheduler::WaitUntil([] { return Time::frameCount() >= 60; }), log, 2));
    // 990 ms is 59.4 frames, so it rounds up to frame 60 although its due time comes before that
    // of tag 1.
    tasks.push_back(LogAfter(Scheduler::Delay(990), log, 3)); // due at the same frame, earlier time
    tasks.push_back(LogAfter(Scheduler::Delay(1000, {}, false), log, 4));
    // Would run for 300 frames; the cancellation below ends it in frame 60.
    tasks.push_back(LogAfter(Scheduler::Delay(5000, source.Token()), log, 5));
    // The log is passed as a parameter and not captured. The lambda object dies at the end of this
    // statement while the coroutine lives on, and captures would die with the lambda.
    tasks.push_back(
        [](std::vector<int>& _log) -> Task<void>
        {
            // 980 ms is 58.8 frames. The NextFrame wait below is therefore registered in frame 59,
            // after the other five, and comes last in frame 60.
            co_await Scheduler::Delay(980); // frame 59
            co_await Scheduler::NextFrame();
            _log.push_back(6);
        }(log));

    StepFrames(59);
    EXPECT_TRUE(log.empty());
    // Frame 60 is stepped by hand so that Cancel() falls after the frame has begun and before its
    // update phase.
    Time::BeginFrame(kUnitsPerHeadlessFrame);
    // Cancelling does not resume the coroutine on the spot; if it did, tag 5 would come first in
    // the log.
    source.Cancel();
    Scheduler::RunUpdatePhase();
    Scheduler::RunEndOfFramePhase();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // The end-of-frame phase keeps the same order.
    log.clear();
    std::vector<Task<void>> late;
    for (int tag = 0; tag < 4; ++tag)
        late.push_back(LogAfter(Scheduler::WaitForEndOfFrame(), log, tag));
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TaskSchedulerTest, APredicateSeesWhatEarlierContinuationsOfThePhaseDid)
{
    // Two guests wait for one free point; the first to resume takes it, the second keeps waiting.
    bool pointFree = false;
    std::vector<std::string> takers;
    auto guest = [](bool& _free, std::vector<std::string>& _takers, std::string _name) -> Task<void>
    {
        // Predicates are tested one by one, with the continuation of a ready wait run before the
        // next test. If they were all tested first, both guests would see the point free and take
        // it.
        co_await Scheduler::WaitUntil([&_free] { return _free; });
        _free = false;
        // `_name` was taken by value, so the coroutine frame has its own copy after the
        // suspension.
        _takers.push_back(_name);
    };
    Task<void> first = guest(pointFree, takers, "first");
    Task<void> second = guest(pointFree, takers, "second");
    StepFrames(1);
    pointFree = true;
    StepFrames(1);
    // One free point serves one guest; the second one found the flag cleared again and waits until
    // it is set anew.
    EXPECT_EQ(takers, std::vector<std::string>{"first"});
    pointFree = true;
    StepFrames(1);
    EXPECT_EQ(takers, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TaskSchedulerTest, ManyPendingDelaysCompleteInOrderOfDueTime)
{
    // Registered in scrambled order; each resumes on its own frame.
    constexpr int kCount = 2000;
    std::vector<std::int64_t> resumedAt(kCount, -1);
    std::vector<Task<void>> tasks;
    for (int i = 0; i < kCount; ++i)
    {
        // 7919 shares no factor with 2000, so the products hit each slot exactly once, in
        // scattered order: 0, 1919, 1838 and so on.
        const int slot = (i * 7919) % kCount;
        // The coroutines hold references to elements of `resumedAt`. It got its full size up front
        // and must not grow while they are pending.
        tasks.push_back(
            [](std::int64_t& _at, int _ms) -> Task<void>
            {
                co_await Scheduler::Delay(_ms);
                _at = Time::frameCount();
            }(resumedAt[slot], (slot + 1) * 50));
    }
    EXPECT_EQ(Scheduler::PendingDelayCount(), static_cast<std::size_t>(kCount));
    // Destroy every third one while pending.
    for (int i = 0; i < kCount; i += 3)
        tasks[i] = Task<void>();

    // The longest delay is 2000 * 50 ms, or 100 seconds, which is frame 6000; one more frame is
    // spare.
    StepFrames(kCount * 3 + 1);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
    for (int i = 0; i < kCount; ++i)
    {
        const int slot = (i * 7919) % kCount;
        // Adding 999 before the division by 1000 rounds up to the first frame that reaches the due
        // time. Slot 0 waits 50 ms and resumes in frame 3, slot 1 in frame 6. Destroyed tasks keep
        // -1.
        const std::int64_t expected = i % 3 == 0 ? -1 : ((slot + 1) * 50 * kUnitsPerMillisecond + 999) / 1000;
        ASSERT_EQ(resumedAt[slot], expected) << "slot " << slot;
    }
}

TEST_F(TaskSchedulerTest, DestroyingAWaitingFrameUnregistersEveryKindOfWait)
{
    // 1e300 seconds is far more than a 64-bit integer can hold, so it also covers a length that
    // cannot simply be converted to a count.
    std::vector<std::function<FrameWait()>> makers = {
        [] { return Scheduler::Delay(100); },
        [] { return Scheduler::Delay(100, {}, false); },
        [] { return Scheduler::WaitForSeconds(0.1); },
        [] { return Scheduler::WaitForSeconds(1e300); },
        [] { return Scheduler::NextFrame(); },
        [] { return Scheduler::WaitUntil([] { return true; }); },
        [] { return Scheduler::WaitForEndOfFrame(); },
    };
    bool resumed = false;
    for (auto& make : makers)
    {
        Task<void> task = [](FrameWait _wait, bool& _resumed) -> Task<void>
        {
            // A local of the coroutine, so `s_Live` falls back to 0 only if the suspended frame is
            // really destroyed.
            Counted held;
            co_await _wait;
            _resumed = true;
        }(make(), resumed);
        // The task dies at the end of each round, so a count of exactly 1 also shows that the wait
        // of the round before was removed.
        EXPECT_EQ(Scheduler::PendingWaitCount(), 1u);
    }
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
    // The 100 ms waits would be due by frame 6, so a leftover registration would come up within
    // these ten frames.
    StepFrames(10);
    EXPECT_FALSE(resumed);
}

TEST_F(TaskSchedulerTest, AFrameDestroyedByAnEarlierContinuationOfThePhaseIsNotResumed)
{
    std::vector<int> log;
    std::vector<std::unique_ptr<Task<void>>> victims;
    // Started first, so it is also resumed first. `victims` is still empty at this point; the
    // coroutine holds a reference and finds the tasks in it when it resumes in frame 1.
    Task<void> killer = [](std::vector<std::unique_ptr<Task<void>>>& _victims,
                           std::vector<int>& _log) -> Task<void>
    {
        co_await Scheduler::Delay(0);
        _log.push_back(0);
        // Destroys two suspended frames in the middle of the phase that was about to resume them.
        // The scheduler must drop both, or it would resume freed memory.
        _victims.clear();
    }(victims, log);
    victims.push_back(
        std::make_unique<Task<void>>(LogAfter(Scheduler::Delay(0), log, 1))); // same ready batch
    victims.push_back(std::make_unique<Task<void>>(LogAfter(Scheduler::NextFrame(), log, 2))); // frame list
    StepFrames(2);
    EXPECT_EQ(log, std::vector<int>{0});
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
}
