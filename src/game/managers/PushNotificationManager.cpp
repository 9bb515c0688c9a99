/*
 * Turns the moment the application loses focus into a set of dated local notifications, and clears
 * them again when focus returns. The start-up routine asks the platform for the permission and
 * keeps the last reported status in one member, which gates the later scheduling. On focus loss,
 * an active settings row per kind leads to a fire time computed from game data, and the kinds
 * share one path that hands the notification to the platform. Platform answers arrive through
 * callbacks that may outlive the manager, so those that write to it go through a handle.
 */
#include "game/managers/PushNotificationManager.h"

#include "core/utilities/LocalNow.h"
#include "core/utilities/Logger.h"
#include "core/utilities/OutsideServiceWait.h"
#include "game/dailyevents/DailyLoginRewardManager.h"

#include <DB_Currency.h>
#include <DB_DailySpin.h>
#include <DB_PushNotificationSettings.h>
#include <DB_ShopItem.h>
#include <DB_StatsPlayer.h>
#include <platform/notifications/LocalNotifications.h>

#include <fmt/format.h>

#include <memory>

namespace QF::Game::Managers
{
namespace
{

using Core::Utilities::Logger;
using Platform::eAuthorizationStatus;

// Identifiers under which the platform receives the notifications. The two shop kinds share one
// scheduling method, so the identifier is what keeps them apart.
constexpr std::string_view kOfflineEarning = "offline_earning";
constexpr std::string_view kDailyLoginReward = "daily_login_reward";
constexpr std::string_view kFreeDailySpin = "free_daily_spin";
constexpr std::string_view kFreeShopItem = "free_shop_item";
constexpr std::string_view kAdWatchShopItem = "ad_watch_shop_item";

// A missing settings row counts as switched off, so that kind is skipped rather than dereferenced.
bool IsActive(const DB_PushNotificationSettings::Ptr& _row)
{
    return _row && _row->IsActive();
}

// Compares the currency rows by value, not by pointer. A missing currency on either side gives
// false, so a negated call accepts an item that has no price currency.
bool IsPricedIn(const DB_ShopItem& _item, const DB_Currency::Ptr& _currency)
{
    const DB_Currency::Ptr price = _item.PriceCurrency();
    return price && _currency && *price == *_currency;
}

} // namespace

std::string PushNotificationManager::FormatFireTime(const Db::DateTime& _time)
{
    // Zero padding keeps the width fixed: month 3 prints as 03 and 9:05 as 09:05:00.
    return fmt::format("{0:04}-{1:02}-{2:02} {3:02}:{4:02}:{5:02}", _time.Year(), _time.Month(), _time.Day(),
                       _time.Hour(), _time.Minute(), _time.Second());
}

Engine::Task<void> PushNotificationManager::DOInitialization()
{
    Platform::ILocalNotifications& kit = Platform::LocalNotifications::Instance();
    const Engine::Handle<PushNotificationManager> self(this);

    // The answers may come after the waits gave up, and after this manager is gone.
    const auto settingsAnswered = std::make_shared<bool>(false);
    // This answer already fills in the status, so a permission settled in an earlier run is known
    // before the request below is answered.
    kit.GetNotificationSettings(
        [self, settingsAnswered](const Platform::NotificationSettings& _settings)
        {
            *settingsAnswered = true;
            Logger::Log(LOG_KEY, _settings.ToString());
            Logger::Log(LOG_KEY,
                        fmt::format("Permission status : {0}", AuthorizationStatusName(_settings.Status)));
            // The handle tests false once the manager is gone; the log lines above need no manager
            // and are written either way.
            if (self)
                self->m_PermissionStatus = _settings.Status;
        });
    // The flag lives as long as this routine; the wait only reads it.
    const bool* answered = settingsAnswered.get();
    // The result is ignored on purpose of flow: with or without an answer, the routine goes on to
    // request the permission.
    co_await Core::Utilities::WaitForOutsideService([answered] { return *answered; }, std::string(LOG_KEY),
                                                    "The notification settings");
    // The manager may have been destroyed while the routine was suspended, so members must not be
    // touched after a wait before this test.
    if (!self)
        co_return;

    kit.RequestAuthorization({.Badge = true, .Sound = true, .Alert = true, .PrePermissionDialog = true},
                             [self](eAuthorizationStatus _status)
                             {
                                 Logger::Log(LOG_KEY, "Request for access finished.");
                                 Logger::Log(LOG_KEY, fmt::format("Notification access status: {0}",
                                                                  AuthorizationStatusName(_status)));
                                 if (self)
                                     self->m_PermissionStatus = _status;
                             });
    // Waits on the status rather than on the request's own callback, so a status decided by the
    // settings answer is enough. A destroyed manager also ends the wait, which is why the handle
    // is tested again before the result is used.
    const bool decided = co_await Core::Utilities::WaitForOutsideService(
        [self] { return !self || self->m_PermissionStatus != eAuthorizationStatus::NotDetermined; },
        std::string(LOG_KEY), "The notification permission");
    if (!self)
        co_return;
    // The status stays NotDetermined, which ScheduleNotifications rejects like a refusal. An
    // answer that comes later still reaches the member through the callback and takes effect at
    // the next focus loss.
    if (!decided)
        Logger::LogWarning(LOG_KEY, "Notification permission is undecided; treated as not granted.");

    // Runs whatever the permission turned out to be. Notifications already delivered stay until
    // the application next regains focus.
    kit.CancelAllScheduled();
}

void PushNotificationManager::OnAppFocus(bool _hasFocus)
{
    if (!_hasFocus)
    {
        ScheduleNotifications();
        return;
    }
    // Nothing is scheduled without an Authorized status, and DOInitialization does its own
    // cancelling at its end, so an undecided permission leaves nothing to do here.
    if (m_PermissionStatus == eAuthorizationStatus::NotDetermined)
        return;
    Logger::Log(LOG_KEY, "Application is resuming.");
    Logger::Log(LOG_KEY, "Canceling all scheduled notifications.");
    Platform::ILocalNotifications& kit = Platform::LocalNotifications::Instance();
    kit.CancelAllScheduled();
    kit.RemoveAllDelivered();
}

void PushNotificationManager::ScheduleNotifications()
{
    Logger::Log(LOG_KEY, "Application is quitting.");
    // Only Authorized passes; every other status, undecided included, ends here.
    if (m_PermissionStatus != eAuthorizationStatus::Authorized)
    {
        Logger::Log(LOG_KEY, "Notification permission is not granted.");
        return;
    }
    if (IsActive(DB_PushNotificationSettings::E_OfflineEarnings()))
        ScheduleOfflineEarning();
    if (IsActive(DB_PushNotificationSettings::E_DailyLoginReward()))
        ScheduleDailyLoginReward();
    if (IsActive(DB_PushNotificationSettings::E_DailySpin()))
        ScheduleDailySpin();
    if (IsActive(DB_PushNotificationSettings::E_ShopFreeItem()))
    {
        const DB_Currency::Ptr realMoney = DB_Currency::E_RealMoney();
        // Needs a price of 0, a currency other than real money and a purchase limit already
        // reached: an item that can still be claimed needs no reminder. One match is used, so
        // several waiting items still give a single notification.
        const DB_ShopItem::Ptr item = DB_ShopItem::FindEntity(
            [&](const DB_ShopItem& _item)
            { return !IsPricedIn(_item, realMoney) && _item.Price() == 0 && _item.PurchaseLimitReached(); });
        if (item)
            ScheduleShopItem(kFreeShopItem, *item);
    }
    if (IsActive(DB_PushNotificationSettings::E_ShopAdWatchItem()))
    {
        const DB_Currency::Ptr adWatch = DB_Currency::E_AdWatch();
        // Here the currency alone marks the item, so the price is not tested.
        const DB_ShopItem::Ptr item =
            DB_ShopItem::FindEntity([&](const DB_ShopItem& _item)
                                    { return IsPricedIn(_item, adWatch) && _item.PurchaseLimitReached(); });
        if (item)
            ScheduleShopItem(kAdWatchShopItem, *item);
    }
}

void PushNotificationManager::ScheduleOfflineEarning()
{
    // Counted from the moment of leaving: with a maximum of 120 minutes, losing focus at 10:00
    // gives 12:00.
    const Db::DateTime fireTime =
        Core::Utilities::LocalNow().AddMinutes(DB_StatsPlayer::E_Default()->OfflineEarningMaxMinute());
    SendNotification(kOfflineEarning, "Offline earnings are ready!",
                     "Don't forget to collect your offline earnings!", fireTime);
    Logger::Log(LOG_KEY,
                fmt::format("Offline earning notification scheduled to {0}", FormatFireTime(fireTime)));
}

void PushNotificationManager::ScheduleDailyLoginReward()
{
    using Components::DailyEvents::DailyLoginReward::DailyLoginRewardManager;
    const DailyLoginRewardManager* loginReward = DailyLoginRewardManager::Instance();
    if (loginReward == nullptr)
    {
        Logger::LogError(LOG_KEY, "No daily login reward manager; its notification is skipped.");
        return;
    }
    // The remaining time is added to the local clock: 5 hours left at 19:00 gives midnight.
    const Db::DateTime fireTime = Core::Utilities::LocalNow().Add(loginReward->GetLeftTimeToNextDay());
    SendNotification(kDailyLoginReward, "Daily reward is ready!",
                     "Don't forget to collect your daily reward!", fireTime);
    Logger::Log(LOG_KEY,
                fmt::format("Daily login reward notification scheduled to {0}", FormatFireTime(fireTime)));
}

void PushNotificationManager::ScheduleDailySpin()
{
    const DB_DailySpin::Ptr spin = DB_DailySpin::E_Default();
    // Free spins are still left, so there is nothing to wait for. With a limit of 2, a count of 1
    // returns here and a count of 2 goes on.
    if (spin->CurrentFreeSpinCount() < spin->FreeLimit())
        return;
    // A full day after the last free spin, not the next midnight: a spin at 18:30 gives 18:30 on
    // the following day.
    const Db::DateTime fireTime = spin->LastFreeSpinTime().AddDays(1);
    SendNotification(kFreeDailySpin, "Free spin reward is ready!",
                     "Don't forget to collect your daily spin reward!", fireTime);
    Logger::Log(LOG_KEY,
                fmt::format("Daily spin reward notification scheduled to {0}", FormatFireTime(fireTime)));
}

void PushNotificationManager::ScheduleShopItem(std::string_view _identifier, const DB_ShopItem& _item)
{
    const std::string itemName = _item.name();
    // Counted from the purchase, not from the time of leaving: bought at 09:00 with a limit of 4
    // hours, the item is announced for 13:00 however late focus is lost.
    const Db::DateTime fireTime = _item.LastPurchasedTime().AddHours(_item.RePurchaseTimeLimit());
    SendNotification(_identifier, fmt::format("Free {0} is ready!", itemName),
                     fmt::format("Don't forget to collect your {0}!", itemName), fireTime);
    Logger::Log(LOG_KEY,
                fmt::format("Free Shop Item notification scheduled to {0}", FormatFireTime(fireTime)));
}

void PushNotificationManager::SendNotification(std::string_view _identifier, std::string _title,
                                               std::string _body, const Db::DateTime& _fireTime)
{
    // The notification owns its strings: the identifier view is copied, while title and body are
    // moved out of the by-value parameters. The time travels as six calendar numbers in the local
    // time the callers computed.
    const Platform::LocalNotification notification{std::string(_identifier),
                                                   std::move(_title),
                                                   std::move(_body),
                                                   {_fireTime.Year(), _fireTime.Month(), _fireTime.Day(),
                                                    _fireTime.Hour(), _fireTime.Minute(),
                                                    _fireTime.Second()}};
    // The callback captures nothing, so it can run after the manager is gone. The callers log
    // their fire time without waiting for this result.
    Platform::LocalNotifications::Instance().Schedule(
        notification,
        [](const Platform::ScheduleResult& _result)
        {
            if (_result.Success)
                Logger::Log(LOG_KEY, "Request to schedule notification finished successfully.");
            else
                Logger::LogError(LOG_KEY,
                                 fmt::format("Request to schedule notification failed with error. Error: {0}",
                                             _result.Error));
        });
}

} // namespace QF::Game::Managers
