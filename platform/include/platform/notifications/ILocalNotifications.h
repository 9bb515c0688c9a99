#pragma once

#include "platform/notifications/NotificationTypes.h"

#include <functional>
#include <vector>

namespace Platform
{

// The device's local-notification service. Calls are made on the main thread; every answer arrives later,
// through the main-thread queue.
class ILocalNotifications
{
public:
    using SettingsCallback = std::function<void(const NotificationSettings&)>;
    using AuthorizationCallback = std::function<void(eAuthorizationStatus)>;
    using ScheduleCallback = std::function<void(const ScheduleResult&)>;

    virtual ~ILocalNotifications() = default;

    virtual void GetNotificationSettings(SettingsCallback _onAnswer) = 0;
    // Asks the player; the answer is the new status (the current one when it was already decided).
    virtual void RequestAuthorization(const AuthorizationOptions& _options,
                                      AuthorizationCallback _onAnswer) = 0;
    // A notification with the identifier of a pending one replaces it.
    virtual void Schedule(const LocalNotification& _notification, ScheduleCallback _onAnswer) = 0;
    virtual void CancelAllScheduled() = 0;
    // Clears the notifications already shown in the notification centre.
    virtual void RemoveAllDelivered() = 0;

    // Pending notifications, in the order they were scheduled.
    virtual std::vector<LocalNotification> ScheduledNotifications() const = 0;
    // Notifications shown and not yet removed, in the order they were shown.
    virtual std::vector<LocalNotification> DeliveredNotifications() const = 0;

protected:
    ILocalNotifications() = default;
    ILocalNotifications(const ILocalNotifications&) = default;
    ILocalNotifications& operator=(const ILocalNotifications&) = default;
};

} // namespace Platform
