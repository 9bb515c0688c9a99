/*
 * Converts seconds to whole milliseconds and durations to short text.
 */
#include "core/utilities/TimeExtensions.h"

#include <fmt/format.h>

namespace QF::Core::Utilities
{

std::int32_t TimeExtensions::ToMilliSeconds(float _seconds)
{
    // The cast truncates toward zero: 0.0015 s gives 1. The product must fit 32 bits.
    return static_cast<std::int32_t>(_seconds * 1000.0f);
}

std::int32_t TimeExtensions::ToMilliSeconds(double _seconds)
{
    return static_cast<std::int32_t>(_seconds * 1000.0);
}

std::int32_t TimeExtensions::ToMilliSeconds(std::int32_t _seconds)
{
    return _seconds * 1000;
}

std::string TimeExtensions::GetPrettyTime(const Db::TimeSpan& _duration)
{
    // Built from the smallest unit up, skipping zeros: "9s", "5m 9s", "1h 5m 9s". A zero duration
    // gives an empty text.
    std::string text;
    if (_duration.Seconds() != 0)
        text = fmt::format("{0}s", _duration.Seconds());
    if (_duration.Minutes() != 0)
        text = fmt::format("{0}m {1}", _duration.Minutes(), text);
    if (_duration.Hours() != 0)
        text = fmt::format("{0}h {1}", _duration.Hours(), text);
    return text;
}

} // namespace QF::Core::Utilities
