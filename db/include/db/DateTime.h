#pragma once

#include "db/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Db
{

// What a date-time value means: a wall-clock time of the device, a UTC time, or not said.
enum class eDateTimeKind : std::uint8_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

// A calendar date and time of day in ticks of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian),
// with its kind. Comparison and subtraction look at the ticks only; the kind travels with the value.
class DateTime
{
public:
    static constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    // The minimum value (0001-01-01 00:00:00), unspecified kind.
    constexpr DateTime() = default;
    // Ticks are clamped to 0 .. MaxTicks.
    constexpr DateTime(std::int64_t _ticks, eDateTimeKind _kind)
        : m_Ticks(_ticks < 0 ? 0 : (_ticks > MaxTicks ? MaxTicks : _ticks)), m_Kind(_kind)
    {
    }
    // Returns nothing for a date or time outside the calendar (month 13, 31 April, hour 24 ...).
    static std::optional<DateTime> FromParts(int _year, int _month, int _day, int _hour = 0, int _minute = 0,
                                             int _second = 0,
                                             eDateTimeKind _kind = eDateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks, eDateTimeKind::Unspecified); }

    constexpr std::int64_t Ticks() const { return m_Ticks; }
    constexpr eDateTimeKind Kind() const { return m_Kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    DateTime Add(TimeSpan _span) const { return DateTime(m_Ticks + _span.Ticks(), m_Kind); }
    DateTime AddDays(double _days) const { return Add(TimeSpan::FromDays(_days)); }
    DateTime AddHours(double _hours) const { return Add(TimeSpan::FromHours(_hours)); }
    DateTime AddMinutes(double _minutes) const { return Add(TimeSpan::FromMinutes(_minutes)); }
    DateTime AddSeconds(double _seconds) const { return Add(TimeSpan::FromSeconds(_seconds)); }

    // "YYYY-MM-DDTHH:MM:SS[.fffffff]" then "Z" for UTC, "L" for local, nothing for unspecified.
    std::string ToIsoString() const;
    // Reads the form of ToIsoString (1 to 7 fraction digits); nothing on any other text.
    static std::optional<DateTime> ParseIso(std::string_view _text);

    friend TimeSpan operator-(const DateTime& _a, const DateTime& _b)
    {
        return TimeSpan(_a.m_Ticks - _b.m_Ticks);
    }
    friend constexpr bool operator==(const DateTime& _a, const DateTime& _b)
    {
        return _a.m_Ticks == _b.m_Ticks;
    }
    friend constexpr std::strong_ordering operator<=>(const DateTime& _a, const DateTime& _b)
    {
        return _a.m_Ticks <=> _b.m_Ticks;
    }

private:
    std::int64_t m_Ticks = 0;
    eDateTimeKind m_Kind = eDateTimeKind::Unspecified;
};

} // namespace Db
