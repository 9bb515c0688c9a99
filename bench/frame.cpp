/*
 * Measures what a frame costs when no delay falls due: a flat set of frame-counting components and
 * as many suspended tasks are built once, then the same loop is stepped over and over, with a
 * reset before and after to keep the run apart from others.
 */
#include "engine/Awaiters.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"

#include <benchmark/benchmark.h>

namespace
{

struct Ticker : Engine::Component
{
    int frames = 0;
    void OnFrame() override { ++frames; }
};

Engine::Task<void> LongWait(int _ms)
{
    co_await Engine::Scheduler::Delay(_ms);
}

// One frame of the loop with 10,000 components receiving OnFrame and 10,000 delays pending (none due).
void BM_FrameWithComponentsAndDelays(benchmark::State& _state)
{
    Engine::FrameLoop::Reset();
    const int count = static_cast<int>(_state.range(0));
    Engine::GameObject* root = Engine::GameObject::Create("root");
    for (int i = 0; i < count; ++i)
        Engine::GameObject::Create("c", root)->AddComponent<Ticker>();
    // Each delay is one millisecond longer than the last, from 3,600,000 to 3,609,999 for 10,000
    // tasks.
    for (int i = 0; i < count; ++i)
        Engine::Forget(LongWait(3'600'000 + i));
    // Kept out of the timed loop.
    Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame); // starts
    for (auto _ : _state)
        Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
    _state.counters["components"] = static_cast<double>(Engine::FrameLoop::ComponentCount());
    Engine::FrameLoop::Reset();
}
BENCHMARK(BM_FrameWithComponentsAndDelays)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace
