/*
 * Holds posted callbacks until a pump number and a time are both reached, then runs them from a
 * frame-loop hook in the Input phase. The posting methods go through Push, which stamps each entry
 * with both limits and a rising order number; Pump takes out the due entries and calls them. One
 * mutex guards the shared state, but it is released before the callbacks run.
 */
#include "platform/core/MainThreadQueue.h"

#include <engine/Application.h>
#include <engine/FrameLoop.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform
{
namespace
{

struct Entry
{
    std::int64_t dueFrame;      // pump count at which it may run
    Engine::TimeUnits dueUnits; // unscaled time at which it may run
    std::uint64_t order;
    MainThreadQueue::Callback callback;
};

struct QueueState
{
    std::mutex mutex;
    std::vector<Entry> entries;
    std::uint64_t nextOrder = 0;
    std::int64_t pumps = 0;
    int hookId = 0;
};

QueueState& State()
{
    static QueueState state;
    return state;
}

// The hook is gone after a frame-loop reset; put it back on the next post made from the main thread.
void EnsureHook(QueueState& _state)
{
    if (_state.hookId != 0 && Engine::FrameLoop::HasHook(_state.hookId))
        return;
    _state.hookId = Engine::FrameLoop::AddHook(Engine::eFramePhase::Input, [] { MainThreadQueue::Pump(); });
}

void Push(std::int64_t _frames, Engine::TimeUnits _delay, MainThreadQueue::Callback _callback)
{
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    // Other threads only queue their entry; adding the hook is left to the main thread.
    if (Engine::Application::IsMainThread())
        EnsureHook(state);
    // pumps is the number the next Pump will take, so with pumps at 10 a wait of 0 frames means
    // pump 10 and a wait of 2 means pump 12. Negative waits count as 0.
    state.entries.push_back({state.pumps + std::max<std::int64_t>(0, _frames),
                             Engine::Time::UnscaledUnits() + std::max<Engine::TimeUnits>(0, _delay),
                             state.nextOrder++, std::move(_callback)});
}

} // namespace

void MainThreadQueue::Install()
{
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    EnsureHook(state);
}

void MainThreadQueue::Post(Callback _callback)
{
    Push(0, 0, std::move(_callback));
}

void MainThreadQueue::PostAfterFrames(int _frames, Callback _callback)
{
    Push(_frames, 0, std::move(_callback));
}

void MainThreadQueue::PostAfterMilliseconds(int _milliseconds, Callback _callback)
{
    Push(0, static_cast<Engine::TimeUnits>(_milliseconds) * Engine::kUnitsPerSecond / 1000,
         std::move(_callback));
}

void MainThreadQueue::Pump()
{
    QueueState& state = State();
    std::vector<Entry> due;
    {
        std::lock_guard lock(state.mutex);
        const std::int64_t pump = state.pumps++;
        const Engine::TimeUnits now = Engine::Time::UnscaledUnits();
        // Entries that must still wait move to the front, so the due ones form the tail that is
        // moved out and erased.
        auto keep =
            std::stable_partition(state.entries.begin(), state.entries.end(),
                                  [&](const Entry& _e) { return _e.dueFrame > pump || _e.dueUnits > now; });
        std::move(keep, state.entries.end(), std::back_inserter(due));
        state.entries.erase(keep, state.entries.end());
    }
    std::sort(due.begin(), due.end(), [](const Entry& _a, const Entry& _b) { return _a.order < _b.order; });
    // A callback may post again without deadlock. Its entry waits at least for the next pump,
    // because pumps was already raised above and due is a separate list.
    for (Entry& entry : due)
        entry.callback();
}

std::size_t MainThreadQueue::PendingCount()
{
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    return state.entries.size();
}

void MainThreadQueue::Clear()
{
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    // Entries that a running Pump has already taken out are not affected and still run.
    state.entries.clear();
}

} // namespace Platform
