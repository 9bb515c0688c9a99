#pragma once

#include "engine/Cancellation.h"
#include "engine/Time.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>

namespace Engine
{

namespace Detail
{
struct SchedulerAccess;
}

// One suspension handed to the scheduler: a delay, the next frame, a predicate or the end of the frame
// (made by the Scheduler functions). It registers when awaited and unregisters when destroyed, so a frame
// destroyed while waiting is never resumed. Movable only before it is awaited.
class [[nodiscard]] FrameWait
{
public:
    FrameWait(FrameWait&& _other) noexcept;
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;
    FrameWait& operator=(FrameWait&&) = delete;
    ~FrameWait();

    // A token cancelled before the wait starts ends it at once: co_await throws without suspending.
    bool await_ready() noexcept
    {
        m_Cancelled = m_Token.IsCancellationRequested();
        return m_Cancelled;
    }
    void await_suspend(std::coroutine_handle<> _continuation);
    // Throws OperationCanceledException when cancelled, or what the WaitUntil predicate threw.
    void await_resume() const;

private:
    friend class Scheduler;
    friend struct Detail::SchedulerAccess;

    enum class eKind : std::uint8_t
    {
        Delay,
        NextFrame,
        Until,
        EndOfFrame,
    };

    enum class ePlace : std::uint8_t
    {
        None,
        ScaledDelays,
        UnscaledDelays,
        FrameList,
        EndOfFrameList,
        Ready,
        Cancelled,
    };

    struct CancelHook
    {
        FrameWait* m_Wait;
        void operator()() const noexcept;
    };

    FrameWait(eKind _kind, CancellationToken _token) noexcept;

    std::coroutine_handle<> m_Continuation;
    std::function<bool()> m_Predicate;
    CancellationToken m_Token;
    std::optional<std::stop_callback<CancelHook>> m_OnCancel;
    std::exception_ptr m_Failure;
    TimeUnits m_Duration = 0; // Delay: length asked for
    TimeUnits m_Target = 0;   // Delay: time (scaled or not) at which it is due
    std::uint64_t m_Seq = 0;  // registration order
    std::int64_t m_Frame = 0; // frame of registration
    std::size_t m_Index = 0;  // position in the container named by m_Place
    eKind m_Kind;
    ePlace m_Place = ePlace::None;
    bool m_Scaled = true;
    bool m_Cancelled = false;
};

} // namespace Engine
