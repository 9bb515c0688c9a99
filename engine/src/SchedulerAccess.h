#pragma once

#include "engine/Awaiters.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Detail
{

struct SchedulerQueues;

// A pending delay in a binary heap ordered by (target time, registration order); the key is kept in the
// entry so that sifting does not touch the waits.
struct DelayEntry
{
    TimeUnits target;
    std::uint64_t seq;
    FrameWait* wait;
};
using DelayHeap = std::vector<DelayEntry>;

// The scheduler's side of FrameWait (it reaches the wait's private bookkeeping).
struct SchedulerAccess
{
    using ePlace = FrameWait::ePlace;

    static void Register(FrameWait& _wait, std::coroutine_handle<> _continuation);
    // Takes the wait out of its queue; it will not be resumed by the scheduler.
    static void Detach(FrameWait& _wait) noexcept;
    // Its token was cancelled: moves it to the queue resumed at the next update phase.
    static void OnCancelled(FrameWait& _wait) noexcept;

    static void RunUpdatePhase(SchedulerQueues& _queues);
    static void RunEndOfFramePhase(SchedulerQueues& _queues);
    static void DropAll(SchedulerQueues& _queues) noexcept;

private:
    static std::vector<FrameWait*>& List(SchedulerQueues& _queues, ePlace _place) noexcept;
    static DelayHeap& Heap(SchedulerQueues& _queues, ePlace _place) noexcept;
    static bool IsHeap(ePlace _place) noexcept;
    static void Put(SchedulerQueues& _queues, FrameWait& _wait, ePlace _place);
    static void Unlink(SchedulerQueues& _queues, FrameWait& _wait) noexcept;
    static void Resume(FrameWait& _wait);
    static bool IsReady(FrameWait& _wait) noexcept;
    static void TakeDue(SchedulerQueues& _queues, ePlace _heap, TimeUnits _now, std::int64_t _frame);
    static void Compact(std::vector<FrameWait*>& _list, std::size_t _from) noexcept;

    static void HeapPush(DelayHeap& _heap, FrameWait& _wait);
    static void HeapErase(DelayHeap& _heap, std::size_t _index) noexcept;
    static void HeapPlace(DelayHeap& _heap, std::size_t _index, const DelayEntry& _entry) noexcept;
    static void SiftUp(DelayHeap& _heap, std::size_t _index) noexcept;
    static void SiftDown(DelayHeap& _heap, std::size_t _index) noexcept;
};

} // namespace Engine::Detail
