/*
 * Converts fractional seconds, minutes, hours and days to whole ticks through one helper, which
 * drops the fraction of a tick and saturates instead of overflowing.
 */
#include "db/TimeSpan.h"

#include <cmath>
#include <limits>

namespace Db
{
namespace
{

TimeSpan FromUnits(double _value, std::int64_t _ticksPerUnit)
{
    const double ticks = std::trunc(_value * static_cast<double>(_ticksPerUnit));
    // Casting a double outside the int64 range is undefined, so both ends are clamped before the
    // cast.
    constexpr double kLimit = 9.2e18; // inside the int64 range
    // True only for NaN, which would slip past both limit checks below.
    if (!(ticks == ticks))
        return TimeSpan();
    if (ticks >= kLimit)
        return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (ticks <= -kLimit)
        return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double _seconds)
{
    return FromUnits(_seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double _minutes)
{
    return FromUnits(_minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double _hours)
{
    return FromUnits(_hours, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double _days)
{
    return FromUnits(_days, TicksPerDay);
}

} // namespace Db
