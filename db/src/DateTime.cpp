/*
 * Converts between calendar parts, ISO text and a tick count that starts at 0001-01-01. FromParts
 * does the range checks, and ParseIso sends its parts through it before adding the fraction. The
 * getters work their part out from the ticks again on every call, the date ones through
 * CivilFromDays, which undoes DaysFromCivil. The kind is carried along and written as a suffix; it
 * shifts no time.
 */
#include "db/DateTime.h"

#include <fmt/format.h>

#include <cctype>

namespace Db
{
namespace
{

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kEpochDays = 719162;

// Days since 1970-01-01 of a proleptic Gregorian date (the era-based civil-date method).
std::int64_t DaysFromCivil(std::int64_t _year, unsigned _month, unsigned _day)
{
    // Years run from March here, so January and February belong to the year before and a leap day
    // falls at the year's end.
    _year -= _month <= 2 ? 1 : 0;
    const std::int64_t era = (_year >= 0 ? _year : _year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(_year - era * 400);
    // Day within the March-based year: 1 January gives (153 * 10 + 2) / 5 + 1 - 1 = 306.
    const unsigned dayOfYear = (153 * (_month > 2 ? _month - 3 : _month + 9) + 2) / 5 + _day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and dayOfEra is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct Civil
{
    int Year;
    int Month;
    int Day;
};

Civil CivilFromDays(std::int64_t _days)
{
    _days += 719468;
    const std::int64_t era = (_days >= 0 ? _days : _days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(_days - era * 146097);
    // Takes the leap days out before dividing by 365: day 135080 gives (135080 - 92 + 3 - 0) / 365
    // = 369.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0, so 10 and 11 are January and February, which also move the
    // year on by one.
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

int DaysInMonth(int _year, int _month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (_year % 4 == 0 && _year % 100 != 0) || _year % 400 == 0;
    return _month == 2 && leap ? 29 : kDays[_month - 1];
}

Civil CivilOf(std::int64_t _ticks)
{
    return CivilFromDays(_ticks / TimeSpan::TicksPerDay - kEpochDays);
}

bool ReadDigits(std::string_view _text, std::size_t _at, std::size_t _count, int& _value)
{
    if (_at + _count > _text.size())
        return false;
    _value = 0;
    for (std::size_t i = _at; i < _at + _count; ++i)
    {
        if (!std::isdigit(static_cast<unsigned char>(_text[i])))
            return false;
        _value = _value * 10 + (_text[i] - '0');
    }
    return true;
}

} // namespace

std::optional<DateTime> DateTime::FromParts(int _year, int _month, int _day, int _hour, int _minute,
                                            int _second, eDateTimeKind _kind)
{
    // The month is checked before DaysInMonth runs, because that indexes its table with month - 1.
    // Hour 24 and second 60 are refused.
    if (_year < 1 || _year > 9999 || _month < 1 || _month > 12 || _day < 1 ||
        _day > DaysInMonth(_year, _month) || _hour < 0 || _hour > 23 || _minute < 0 || _minute > 59 ||
        _second < 0 || _second > 59)
        return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(_year, static_cast<unsigned>(_month), static_cast<unsigned>(_day)) + kEpochDays;
    const std::int64_t ticks = days * TimeSpan::TicksPerDay + _hour * TimeSpan::TicksPerHour +
                               _minute * TimeSpan::TicksPerMinute + _second * TimeSpan::TicksPerSecond;
    return DateTime(ticks, _kind);
}

int DateTime::Year() const
{
    return CivilOf(m_Ticks).Year;
}
int DateTime::Month() const
{
    return CivilOf(m_Ticks).Month;
}
int DateTime::Day() const
{
    return CivilOf(m_Ticks).Day;
}
int DateTime::Hour() const
{
    return static_cast<int>(m_Ticks / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const
{
    return static_cast<int>(m_Ticks / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const
{
    return static_cast<int>(m_Ticks / TimeSpan::TicksPerSecond % 60);
}

std::string DateTime::ToIsoString() const
{
    const Civil date = CivilOf(m_Ticks);
    std::string text = fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}", date.Year, date.Month,
                                   date.Day, Hour(), Minute(), Second());
    const std::int64_t fraction = m_Ticks % TicksPerSecond;
    if (fraction != 0)
    {
        // Padding to seven digits keeps the place value: 500000 ticks becomes 0500000 and, once
        // trimmed, .05.
        std::string digits = fmt::format("{0:07}", fraction);
        while (digits.back() == '0')
            digits.pop_back();
        text += '.';
        text += digits;
    }
    if (m_Kind == eDateTimeKind::Utc)
        text += 'Z';
    else if (m_Kind == eDateTimeKind::Local)
        text += 'L';
    return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view _text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test must come before the first index into the text; 19 characters reach to the
    // end of the seconds.
    if (!ReadDigits(_text, 0, 4, year) || _text.size() < 19 || _text[4] != '-' ||
        !ReadDigits(_text, 5, 2, month) || _text[7] != '-' || !ReadDigits(_text, 8, 2, day) ||
        _text[10] != 'T' || !ReadDigits(_text, 11, 2, hour) || _text[13] != ':' ||
        !ReadDigits(_text, 14, 2, minute) || _text[16] != ':' || !ReadDigits(_text, 17, 2, second))
        return std::nullopt;
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < _text.size() && _text[at] == '.')
    {
        ++at;
        std::size_t digits = 0;
        // An eighth digit stays unread, so the end check below rejects the text instead of
        // rounding it.
        while (at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[at])) && digits < 7)
        {
            fraction = fraction * 10 + (_text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        // Scales a short fraction to ticks: .5 is read as 5 and multiplied by ten six times,
        // giving 5000000.
        for (; digits < 7; ++digits)
            fraction *= 10;
    }
    eDateTimeKind kind = eDateTimeKind::Unspecified;
    if (at < _text.size() && (_text[at] == 'Z' || _text[at] == 'L'))
    {
        kind = _text[at] == 'Z' ? eDateTimeKind::Utc : eDateTimeKind::Local;
        ++at;
    }
    if (at != _text.size())
        return std::nullopt;
    auto value = FromParts(year, month, day, hour, minute, second, kind);
    if (!value)
        return std::nullopt;
    return DateTime(value->Ticks() + fraction, kind);
}

} // namespace Db
