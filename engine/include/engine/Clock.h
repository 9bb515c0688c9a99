#pragma once

#include <chrono>
#include <functional>

namespace Engine
{

// The device clock as the game reads it. Headless runs use a virtual clock: a fixed start plus game time.
class Clock
{
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

    static TimePoint UtcNow();
    // Local wall time ("local now"), with the machine's UTC offset (none in virtual mode).
    static LocalTime LocalNow();

    // Virtual clock: `_start` plus the game time elapsed since this call.
    static void UseVirtual(TimePoint _start);
    // Any source (tests); pass nullptr to return to the system clock.
    static void SetSource(std::function<TimePoint()> _source);
    static bool IsVirtual();
};

} // namespace Engine
