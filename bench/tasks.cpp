#include "engine/Scheduler.h"
#include "engine/Task.h"
#include "engine/Time.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace Engine;

namespace
{

constexpr int kPendingDelays = 10000;
std::int64_t s_Resumes = 0;

Task<void> RepeatDelay(int _ms)
{
    for (;;)
    {
        co_await Scheduler::Delay(_ms);
        ++s_Resumes;
    }
}

Task<void> OneDelay(int _ms)
{
    co_await Scheduler::Delay(_ms);
}

void NextFrame()
{
    Time::BeginFrame(kUnitsPerHeadlessFrame);
    Scheduler::RunUpdatePhase();
}

// Background loops with periods from `_minMs` to `_minMs + _spreadMs`.
std::vector<Task<void>> StartLoops(int _count, int _minMs, int _spreadMs)
{
    std::vector<Task<void>> loops;
    loops.reserve(static_cast<std::size_t>(_count));
    for (int i = 0; i < _count; ++i)
        loops.push_back(RepeatDelay(_minMs + (i * 7919) % _spreadMs));
    return loops;
}

void Clear()
{
    Scheduler::Reset();
    Time::Reset();
}

// One update phase with 10,000 pending delays. Arg 0: none is ever due. Arg 1: periods of 1 to 10 s, so a
// few dozen come due (and re-register) each frame.
void BM_UpdatePhaseWithPendingDelays(benchmark::State& _state)
{
    Clear();
    const bool someDue = _state.range(0) != 0;
    auto loops = someDue ? StartLoops(kPendingDelays, 1000, 9000) : StartLoops(kPendingDelays, 3600000, 1000);
    // Reach a steady state first.
    for (int i = 0; i < 600; ++i)
        NextFrame();
    s_Resumes = 0;
    for (auto _ : _state)
        NextFrame();
    _state.counters["pending"] = static_cast<double>(Scheduler::PendingDelayCount());
    _state.counters["resumes/frame"] =
        benchmark::Counter(static_cast<double>(s_Resumes), benchmark::Counter::kAvgIterations);
    loops.clear();
    Clear();
}
BENCHMARK(BM_UpdatePhaseWithPendingDelays)->Arg(0)->Arg(1);

// A new task that waits one delay, and the frame that completes it. Arg: delays pending in the background.
void BM_CreateAndCompleteDelay(benchmark::State& _state)
{
    Clear();
    auto loops = StartLoops(static_cast<int>(_state.range(0)), 3600000, 1000);
    for (auto _ : _state)
    {
        Task<void> task = OneDelay(0);
        NextFrame();
        benchmark::DoNotOptimize(task.IsDone());
    }
    loops.clear();
    Clear();
}
BENCHMARK(BM_CreateAndCompleteDelay)->Arg(0)->Arg(kPendingDelays);

// The same without the task frame: a running loop registers a delay and is resumed, once per frame.
void BM_ReregisterDelay(benchmark::State& _state)
{
    Clear();
    Task<void> loop = RepeatDelay(0);
    for (auto _ : _state)
        NextFrame();
    Clear();
}
BENCHMARK(BM_ReregisterDelay);

} // namespace
