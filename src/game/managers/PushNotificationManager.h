#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/DateTime.h>
#include <platform/notifications/NotificationTypes.h>

#include <string>
#include <string_view>

class DB_ShopItem;

namespace QF::Game::Managers
{

// Local notifications: asks for the permission at start-up, schedules one notification per active kind
// whenever the application loses focus and removes them all when it regains focus (also during start-up).
class PushNotificationManager : public Core::Managers::SingletonManager<PushNotificationManager>
{
public:
    static constexpr std::string_view LOG_KEY = "PushNotificationManager";

    // Asks for the settings, then for the permission, each wait bounded by the outside-service limit (an
    // answer that never comes or leaves the permission undecided counts as not granted), then cancels every
    // scheduled notification.
    Engine::Task<void> DOInitialization() override;

    // The permission as the service last reported it.
    Platform::eAuthorizationStatus PermissionStatus() const { return m_PermissionStatus; }

    // "yyyy-MM-dd HH:mm:ss", the form of the fire times in the log lines.
    static std::string FormatFireTime(const Db::DateTime& _time);

protected:
    void OnAppFocus(bool _hasFocus) override;

private:
    void ScheduleNotifications();
    void ScheduleOfflineEarning();
    void ScheduleDailyLoginReward();
    void ScheduleDailySpin();
    // The free or ad-watch shop item: "Free <name> is ready!" at its last purchase + its repurchase hours.
    void ScheduleShopItem(std::string_view _identifier, const DB_ShopItem& _item);
    void SendNotification(std::string_view _identifier, std::string _title, std::string _body,
                          const Db::DateTime& _fireTime);

    Platform::eAuthorizationStatus m_PermissionStatus = Platform::eAuthorizationStatus::NotDetermined;
};

} // namespace QF::Game::Managers
