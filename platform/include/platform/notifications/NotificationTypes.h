#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform
{

// The notification permission as the kit reports it.
enum class eAuthorizationStatus
{
    NotDetermined = 0,
    Denied = 1,
    Authorized = 2,
    Provisional = 3,
};

// "NotDetermined", "Denied", "Authorized", "Provisional".
std::string_view AuthorizationStatusName(eAuthorizationStatus _status);
// The status of one of those names; nothing for any other text.
std::optional<eAuthorizationStatus> ParseAuthorizationStatus(std::string_view _name);

// What a permission request asks for.
struct AuthorizationOptions
{
    bool Badge = false;
    bool Sound = false;
    bool Alert = false;
    // The kit's own explanation shown before the system prompt.
    bool PrePermissionDialog = false;
};

// The current notification settings of the application.
struct NotificationSettings
{
    eAuthorizationStatus Status = eAuthorizationStatus::NotDetermined;
    bool BadgeEnabled = false;
    bool SoundEnabled = false;
    bool AlertEnabled = false;

    // "NotificationSettings(AuthorizationStatus: Authorized, Alert: Enabled, Badge: Enabled, Sound:
    // Enabled)".
    std::string ToString() const;
};

// A one-shot trigger at a local wall-clock time (not repeating).
struct CalendarTrigger
{
    int Year = 1;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // False for a date or time outside the calendar (month 13, 31 April, hour 24 ...).
    bool IsValid() const;
    // "YYYY-MM-DDTHH:MM:SS".
    std::string ToString() const;
    // Reads exactly the form of ToString; nothing for any other text or an invalid date.
    static std::optional<CalendarTrigger> Parse(std::string_view _text);

    bool operator==(const CalendarTrigger&) const = default;
};

struct LocalNotification
{
    std::string Identifier;
    std::string Title;
    std::string Body;
    CalendarTrigger Trigger;

    bool operator==(const LocalNotification&) const = default;
};

// The answer to a schedule request.
struct [[nodiscard]] ScheduleResult
{
    bool Success = false;
    std::string Error;
};

} // namespace Platform
