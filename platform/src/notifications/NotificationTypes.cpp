/*
 * Converts notification types to and from text: authorization statuses by name, settings as a
 * readable summary, and calendar times in a fixed 19-character form. Both status functions search
 * one table, so writing and reading use the same names. A valid calendar time survives ToString
 * followed by Parse unchanged.
 */
#include "platform/notifications/NotificationTypes.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <chrono>
#include <utility>

namespace Platform
{
namespace
{

// A status without a row here is named "Unknown" and cannot be parsed back. The array size must
// grow with each new row.
constexpr std::array<std::pair<eAuthorizationStatus, std::string_view>, 4> kStatusNames{{
    {eAuthorizationStatus::NotDetermined, "NotDetermined"},
    {eAuthorizationStatus::Denied, "Denied"},
    {eAuthorizationStatus::Authorized, "Authorized"},
    {eAuthorizationStatus::Provisional, "Provisional"},
}};

constexpr std::string_view Enabled(bool _on)
{
    return _on ? "Enabled" : "Disabled";
}

// The digits of _text[_at, _at + _count) as a number; false unless they are all digits.
bool ReadDigits(std::string_view _text, std::size_t _at, std::size_t _count, int& _value)
{
    // No bounds are checked here; the caller must make sure that the range lies within _text.
    const char* first = _text.data() + _at;
    const char* last = first + _count;
    const auto [end, error] = std::from_chars(first, last, _value);
    // from_chars reports success for "1a" after reading just the 1, so the end position is checked
    // too. It also accepts a minus sign, which would let "-5" pass as two digits.
    return error == std::errc() && end == last && *first != '-' && *first != '+';
}

} // namespace

std::string_view AuthorizationStatusName(eAuthorizationStatus _status)
{
    for (const auto& [status, name] : kStatusNames)
        if (status == _status)
            return name;
    return "Unknown";
}

std::optional<eAuthorizationStatus> ParseAuthorizationStatus(std::string_view _name)
{
    for (const auto& [status, name] : kStatusNames)
        if (name == _name)
            return status;
    return std::nullopt;
}

std::string NotificationSettings::ToString() const
{
    return fmt::format("NotificationSettings(AuthorizationStatus: {0}, Alert: {1}, Badge: {2}, Sound: {3})",
                       AuthorizationStatusName(Status), Enabled(AlertEnabled), Enabled(BadgeEnabled),
                       Enabled(SoundEnabled));
}

bool CalendarTrigger::IsValid() const
{
    // The chrono date supplies month lengths and leap years: day 29 of month 2 is ok in year 2024
    // but not in 2023.
    const std::chrono::year_month_day date{std::chrono::year{Year},
                                           std::chrono::month{static_cast<unsigned>(Month)},
                                           std::chrono::day{static_cast<unsigned>(Day)}};
    return Year >= 1 && Year <= 9999 && Month >= 1 && Day >= 1 && date.ok() && Hour >= 0 && Hour < 24 &&
           Minute >= 0 && Minute < 60 && Second >= 0 && Second < 60;
}

std::string CalendarTrigger::ToString() const
{
    // The zero padding gives the fixed positions that Parse relies on. Four digits are enough for
    // a valid year, which is at most 9999.
    return fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}", Year, Month, Day, Hour, Minute, Second);
}

std::optional<CalendarTrigger> CalendarTrigger::Parse(std::string_view _text)
{
    // 0123456789012345678
    // YYYY-MM-DDTHH:MM:SS
    constexpr std::size_t kLength = 19;
    // The length is tested first, so the fixed indices here and in the reads below stay inside the
    // text.
    if (_text.size() != kLength || _text[4] != '-' || _text[7] != '-' || _text[10] != 'T' ||
        _text[13] != ':' || _text[16] != ':')
        return std::nullopt;
    CalendarTrigger trigger;
    // Digits in the right places are not enough: hour 24 or month 13 reads well and is then
    // refused by IsValid.
    if (!ReadDigits(_text, 0, 4, trigger.Year) || !ReadDigits(_text, 5, 2, trigger.Month) ||
        !ReadDigits(_text, 8, 2, trigger.Day) || !ReadDigits(_text, 11, 2, trigger.Hour) ||
        !ReadDigits(_text, 14, 2, trigger.Minute) || !ReadDigits(_text, 17, 2, trigger.Second) ||
        !trigger.IsValid())
        return std::nullopt;
    return trigger;
}

} // namespace Platform
