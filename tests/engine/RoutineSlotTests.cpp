/*
 * Runs component routines frame by frame and checks when they tick, when they are cancelled and
 * when their frames are freed. Ticker restarts its routine through one slot and records each tick
 * and token, while a Counted held in the coroutine makes Counted::s_Live the number of runs still
 * alive. The second half runs Looper, whose waits go through a LogWhenStopped, and counts the
 * "Loop stopped." lines. Tests start a routine, advance it with Step, then stop, disable or
 * destroy its owner, and step again to see that nothing goes on.
 */
#include "TaskTestSupport.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include "engine/Cancellation.h"
#include "engine/LogWhenStopped.h"
#include "engine/RoutineSlot.h"
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Engine::CancellationToken;
using Engine::GameObject;
using Engine::Scheduler;
using TaskSupport::Counted;

// A component with one restartable routine: run `_run` adds its number to `ticks` once a frame, forever; at
// the tick that makes `destroyAtTick` ticks it destroys its own object and goes on to its next wait.
struct Ticker : Engine::Component
{
    std::vector<int> ticks;
    // One token per run in order of start, pushed before the first wait, so given[0] belongs to
    // the first Begin and given[1] to the restart.
    std::vector<CancellationToken> given;
    // The size is compared just after a push_back and so is at least 1: the default 0 never
    // matches and the object is left alone.
    std::size_t destroyAtTick = 0;
    Engine::RoutineSlot slot;

    void Begin(int _run)
    {
        // The token and the run number go in as parameters, which the coroutine frame copies, so
        // the frame does not depend on this lambda staying alive.
        slot.Restart(*this, [this, _run](CancellationToken _token) { return DOTick(_token, _run); });
    }

private:
    Engine::Task<void> DOTick(CancellationToken _token, int _run)
    {
        given.push_back(_token);
        // Lives in the coroutine frame, so s_Live drops when a cancel unwinds the body or when the
        // suspended frame is destroyed.
        const Counted held;
        for (;;)
        {
            // The loop has no exit of its own: a run ends when this wait throws on a cancelled
            // token or when its frame is destroyed here.
            co_await Scheduler::NextFrame(_token);
            ticks.push_back(_run);
            if (ticks.size() == destroyAtTick)
                GameObject::Destroy(&gameObject());
        }
    }
};

class RoutineSlotTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The counter is static, so it is zeroed here to keep one test's count out of the next.
        Counted::s_Live = 0;
    }

    static Ticker& NewTicker() { return *GameObject::Create("ticker")->AddComponent<Ticker>(); }
};

TEST_F(RoutineSlotTest, ARestartCancelsTheRunBeforeAndTheNewRunGoesOn)
{
    Ticker& ticker = NewTicker();
    EXPECT_FALSE(ticker.slot.Token().CanBeCanceled()) << "no run yet";
    ticker.Begin(1);
    Step(2);
    // Run 1 is suspended in its wait at this point. Run 2 starts inside the call and reaches its
    // own first wait, which is why two tokens are there before any further step.
    ticker.Begin(2);
    ASSERT_EQ(ticker.given.size(), 2u);
    EXPECT_TRUE(ticker.given[0].IsCancellationRequested());
    EXPECT_FALSE(ticker.given[1].IsCancellationRequested()) << "a fresh token";
    EXPECT_EQ(Counted::s_Live, 2) << "the cancelled run ends at its next wait";

    Step(3);
    // Frames 1 and 2 tick run 1, frames 3 to 5 tick run 2. Run 1 adds nothing in frame 3, because
    // its cancelled wait throws before the push_back.
    EXPECT_EQ(ticker.ticks, (std::vector<int>{1, 1, 2, 2, 2}));
    EXPECT_EQ(Counted::s_Live, 1);
    EXPECT_EQ(ticker.RoutineCount(), 1u);
}

// What stops a running slot, and when its run's frame is freed: a cancel frees it at the next update, a
// disable or a destroy at once.
struct StopCase
{
    const char* Name;
    std::function<void(Ticker&)> Stop;
    int LiveRightAfter = 0;
};

class RoutineSlotStops : public RoutineSlotTest, public ::testing::WithParamInterface<StopCase>
{
};

TEST_P(RoutineSlotStops, AndNothingRunsOn)
{
    Ticker& ticker = NewTicker();
    // Tells after the stop whether the component still exists; the plain reference cannot.
    const Engine::Handle<Ticker> handle(&ticker);
    ticker.Begin(1);
    Step(2);

    GetParam().Stop(ticker);
    EXPECT_EQ(Counted::s_Live, GetParam().LiveRightAfter);
    Step(3);
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
    // The destroyed case leaves the handle empty, so the ticks are read only while the component
    // lives. They must still be the two made before the stop.
    if (handle)
    {
        EXPECT_EQ(handle->ticks, (std::vector<int>{1, 1}));
    }
}

// Cases that leave out LiveRightAfter expect 0, the frame being freed inside the call. Only Stop
// expects 1, since the cancelled run stays until the next update.
INSTANTIATE_TEST_SUITE_P(
    Engine, RoutineSlotStops,
    ::testing::Values(
        StopCase{.Name = "Stop", .Stop = [](Ticker& _t) { _t.slot.Stop(); }, .LiveRightAfter = 1},
        StopCase{.Name = "ComponentDisabled", .Stop = [](Ticker& _t) { _t.SetEnabled(false); }},
        StopCase{.Name = "ObjectDeactivated", .Stop = [](Ticker& _t) { _t.gameObject().SetActive(false); }},
        StopCase{.Name = "ObjectDestroyed",
                 .Stop = [](Ticker& _t) { GameObject::Destroy(&_t.gameObject()); }}),
    [](const auto& _info) { return std::string(_info.param.Name); });

// The owner destroyed while a restarted run goes on (the run before still ending): from outside, between two
// frames, then used once more before its memory goes; or from inside the new run.
struct DestroyCase
{
    const char* Name;
    bool FromInside = false;
};

class RoutineSlotDestroyed : public RoutineSlotTest, public ::testing::WithParamInterface<DestroyCase>
{
};

TEST_P(RoutineSlotDestroyed, InTheMiddleOfARestartedRunHarmlessly)
{
    Ticker& ticker = NewTicker();
    const Engine::Handle<Ticker> handle(&ticker);
    ticker.Begin(1);
    Step(1);
    ticker.Begin(2);
    // Run 1 is cancelled but still suspended, and run 2 has reached its first wait, so both frames
    // are alive when the owner goes.
    EXPECT_EQ(Counted::s_Live, 2);
    if (GetParam().FromInside)
    {
        // Run 1 ends at its wait; run 2 ticks twice, the second time destroying its object.
        ticker.destroyAtTick = 3;
        // ticks already holds one entry from run 1. The two steps add 2 and 2, so the size reaches
        // 3 in the second step and Destroy is called from within the routine that the object owns.
        Step(2);
        EXPECT_FALSE(handle);
        EXPECT_EQ(Counted::s_Live, 0) << "freed at the wait after the destroy";
    }
    else
    {
        GameObject::Destroy(&ticker.gameObject());
        EXPECT_EQ(Counted::s_Live, 0) << "both runs go with their owner";
        // These uses have to come before the next Step, while the memory behind the ticker
        // reference is still there.
        ticker.slot.Stop();
        ticker.Begin(3);
        EXPECT_EQ(Counted::s_Live, 0) << "a destroyed owner drops the run";
        EXPECT_EQ(ticker.ticks, (std::vector<int>{1}));
    }
    Step(3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Counted::s_Live, 0);
    EXPECT_EQ(Scheduler::PendingWaitCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engine, RoutineSlotDestroyed,
                         ::testing::Values(DestroyCase{.Name = "FromOutside"},
                                           DestroyCase{.Name = "FromInsideTheNewRun", .FromInside = true}),
                         [](const auto& _info) { return std::string(_info.param.Name); });

TEST_F(RoutineSlotTest, ACloneStartsIdleAndLeavesTheOriginalsRunAlone)
{
    Ticker& original = NewTicker();
    original.Begin(1);
    Step(1);
    GameObject* copy = GameObject::Instantiate(original.gameObject());
    Ticker& clone = *copy->GetComponent<Ticker>();
    // Copying a component must not copy a running slot: the clone gets a token that cannot be
    // cancelled, not the original's.
    EXPECT_FALSE(clone.slot.Token().CanBeCanceled()) << "an idle slot";
    EXPECT_EQ(clone.RoutineCount(), 0u);

    // If the two slots shared a source, this destroy would cancel the original's run as well; the
    // three ticks below, one before the copy and two after, show that it goes on.
    GameObject::Destroy(copy);
    Step(2);
    EXPECT_EQ(original.ticks, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(original.given.front().IsCancellationRequested());
}

// ---- LogWhenStopped

constexpr const char* kStopped = "Loop stopped.";

// A nested task with a frame of its own: a cancel thrown by its wait passes through it to the
// coroutine awaiting it.
Engine::Task<void> WaitFrames(int _frames, CancellationToken _token)
{
    for (int i = 0; i < _frames; ++i)
        co_await Scheduler::NextFrame(_token);
}

// Ends with an ordinary error after one frame, to set a failure apart from a cancellation.
Engine::Task<void> Fail()
{
    co_await Scheduler::NextFrame();
    throw std::runtime_error("broken");
}

// A loop of three waits of one frame, told through a LogWhenStopped.
struct Looper : Engine::Component
{
    enum class eWait
    {
        Frame,
        Task,
        FailingTask,
    };

    Engine::CancellationTokenSource source;
    bool tellsToken = false;
    eWait wait = eWait::Frame;

    Engine::Task<void> DOLoop(CancellationToken _token)
    {
        // Sits in the coroutine frame, so it is also destroyed when the frame is freed in the
        // middle of a wait. No exception is thrown then, and the token it was told is what shows
        // that the loop was cancelled.
        Engine::LogWhenStopped stopped(kStopped, tellsToken ? _token : CancellationToken());
        for (int i = 0; i < 3; ++i)
        {
            // Each kind of wait is passed through stopped.Wait, which lets a cancel thrown by the
            // wait be logged even when no token was told.
            if (wait == eWait::Frame)
                co_await stopped.Wait(Scheduler::NextFrame(_token));
            else if (wait == eWait::Task)
                co_await stopped.Wait(WaitFrames(1, _token));
            else
                co_await stopped.Wait(Fail());
        }
    }
};

struct StoppedCase
{
    const char* Name;
    Looper::eWait Wait = Looper::eWait::Frame;
    // The loop takes its component's disable token (else a source of its own), and tells it to the log.
    bool DisableToken = false;
    bool TellsToken = false;
    // Null lets the loop run until it ends or fails by itself.
    std::function<void(Looper&)> Stop = nullptr;
    int Logged = 0;
};

class LogWhenStoppedTest : public RoutineSlotTest, public ::testing::WithParamInterface<StoppedCase>
{
};

TEST_P(LogWhenStoppedTest, LogsOnlyAStopInAWait)
{
    const StoppedCase& stop = GetParam();
    QF::Tests::LogCapture log;
    auto& looper = *GameObject::Create("looper")->AddComponent<Looper>();
    looper.wait = stop.Wait;
    looper.tellsToken = stop.TellsToken;
    looper.StartRoutine(
        looper.DOLoop(stop.DisableToken ? looper.GetDisableCancellationToken() : looper.source.Token()));
    // One pass is over, so a stop finds the loop in its second wait of three. In the failing case
    // the first wait has already thrown. The four later steps cover the two remaining passes.
    Step(1);
    if (stop.Stop)
        stop.Stop(looper);
    Step(4);
    // Matches both type and text, so an error logged for the failing task is not counted.
    const auto logged = std::count(log.Lines.begin(), log.Lines.end(),
                                   std::pair<Engine::LogType, std::string>(Engine::LogType::Log, kStopped));
    EXPECT_EQ(logged, stop.Logged);
}

// A cancel thrown in a wait is logged without a told token. A freed frame is logged only when its
// token was told and is cancelled: StopAllRoutines frees the loop but leaves its source
// uncancelled, so that case expects 0.
INSTANTIATE_TEST_SUITE_P(
    Engine, LogWhenStoppedTest,
    ::testing::Values(
        StoppedCase{.Name = "ARunToItsEnd"},
        StoppedCase{.Name = "ACancelledWait", .Stop = [](Looper& _l) { _l.source.Cancel(); }, .Logged = 1},
        StoppedCase{.Name = "ACancelledTask",
                    .Wait = Looper::eWait::Task,
                    .Stop = [](Looper& _l) { _l.source.Cancel(); },
                    .Logged = 1},
        StoppedCase{.Name = "AFailedTask", .Wait = Looper::eWait::FailingTask},
        StoppedCase{.Name = "FreedByADisableWhoseTokenItTells",
                    .DisableToken = true,
                    .TellsToken = true,
                    .Stop = [](Looper& _l) { _l.SetEnabled(false); },
                    .Logged = 1},
        StoppedCase{.Name = "FreedByADestroyWhoseTokenItTells",
                    .DisableToken = true,
                    .TellsToken = true,
                    .Stop = [](Looper& _l) { GameObject::Destroy(&_l.gameObject()); },
                    .Logged = 1},
        StoppedCase{.Name = "FreedByADisableWithoutAToken",
                    .DisableToken = true,
                    .Stop = [](Looper& _l) { _l.SetEnabled(false); }},
        StoppedCase{.Name = "FreedWithItsTokenNotCancelled",
                    .TellsToken = true,
                    .Stop = [](Looper& _l) { _l.StopAllRoutines(); }}),
    [](const auto& _info) { return std::string(_info.param.Name); });

} // namespace
