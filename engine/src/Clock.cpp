/*
 * Gives the current time from a replaceable source, falling back to the system clock when none is
 * set. A virtual clock follows scaled game time, so it advances with the frames.
 */
#include "engine/Clock.h"

#include "engine/Time.h"

#include <ctime>

namespace Engine
{
namespace
{

struct ClockState
{
    std::function<Clock::TimePoint()> source;
    bool isVirtual = false;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

std::chrono::seconds LocalOffset(Clock::TimePoint _utc)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(_utc);
    std::tm local{};
    localtime_r(&t, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

} // namespace

Clock::TimePoint Clock::UtcNow()
{
    auto& s = State();
    return s.source ? s.source() : std::chrono::system_clock::now();
}

Clock::LocalTime Clock::LocalNow()
{
    const TimePoint utc = UtcNow();
    // A replaced source is read as local time unchanged, so results don't depend on the machine's
    // time zone.
    const auto offset = State().isVirtual ? std::chrono::seconds(0) : LocalOffset(utc);
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::microseconds>(utc.time_since_epoch()) + offset;
    return LocalTime(sinceEpoch);
}

void Clock::UseVirtual(TimePoint _start)
{
    const TimeUnits startUnits = Time::GameUnits();
    State().source = [_start, startUnits]
    {
        const auto elapsed = Time::GameUnits() - startUnits;
        // Multiplying before dividing keeps the fraction: 1000 units give 16666 microseconds, not
        // 0.
        return _start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::microseconds(elapsed * 1'000'000 / kUnitsPerSecond));
    };
    State().isVirtual = true;
}

void Clock::SetSource(std::function<TimePoint()> _source)
{
    // Read before the move below takes the function; an empty source returns to the system clock.
    State().isVirtual = static_cast<bool>(_source);
    State().source = std::move(_source);
}

bool Clock::IsVirtual()
{
    return State().isVirtual;
}

} // namespace Engine
