/*
 * Holds a duration as one signed 64-bit tick count, which the arithmetic, comparisons and readers
 * all work on. Components come from integer division and remainder, while the totals express the
 * entire span in one unit as a double.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace Db
{

// A signed duration in ticks of 100 ns.
class TimeSpan
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer cannot silently become a span of ticks.
    constexpr explicit TimeSpan(std::int64_t _ticks) : m_Ticks(_ticks) {}

    // Fractions below one tick are dropped.
    static TimeSpan FromSeconds(double _seconds);
    static TimeSpan FromMinutes(double _minutes);
    static TimeSpan FromHours(double _hours);
    static TimeSpan FromDays(double _days);

    constexpr std::int64_t Ticks() const { return m_Ticks; }
    // Components keep the sign of the span: -90 s has Minutes() -1 and Seconds() -30.
    constexpr int Days() const { return static_cast<int>(m_Ticks / TicksPerDay); }
    // Division drops the part below an hour, then the remainder drops whole days: 90,000 s is 25
    // hours, so Days() is 1 and Hours() is 1.
    constexpr int Hours() const { return static_cast<int>(m_Ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_Ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_Ticks / TicksPerSecond % 60); }
    // Casting before dividing keeps the fraction: -90 s gives TotalMinutes() -1.5.
    double TotalSeconds() const { return static_cast<double>(m_Ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(m_Ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(m_Ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(m_Ticks) / TicksPerDay; }

    // The lowest int64 count has no positive counterpart, so it must not be negated.
    constexpr TimeSpan operator-() const { return TimeSpan(-m_Ticks); }
    friend constexpr TimeSpan operator+(TimeSpan _a, TimeSpan _b)
    {
        return TimeSpan(_a.m_Ticks + _b.m_Ticks);
    }
    friend constexpr TimeSpan operator-(TimeSpan _a, TimeSpan _b)
    {
        return TimeSpan(_a.m_Ticks - _b.m_Ticks);
    }
    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;

private:
    std::int64_t m_Ticks = 0;
};

} // namespace Db
