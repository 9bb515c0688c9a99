/*
 * Drives the push notification manager through start-up, focus loss and focus gain in a headless
 * scene, with a simulated notification kit standing in for the device, and checks what ends up
 * scheduled, delivered, cancelled, recorded and logged. Start-up has to run before the focus
 * changes, because the permission it settles on decides whether losing focus schedules anything
 * and whether gaining it clears anything. The tests prepare state by writing to the game database,
 * then compare the kit's lists, the captured log and the service records with fixed expectations.
 * One parameterised suite varies the permission answers, the other varies the database state that
 * makes a kind of notification due.
 */
#include "support/CaseName.h"
#include "support/ManagerSceneTest.h"

#include "game/dailyevents/DailyLoginRewardManager.h"
#include "game/managers/PushNotificationManager.h"

#include <DB_Currency.h>
#include <DB_DailySpin.h>
#include <DB_GameSettings.h>
#include <DB_PlayerProgress.h>
#include <DB_PurchasedShopItem.h>
#include <DB_PushNotificationSettings.h>
#include <DB_ShopItem.h>
#include <DB_StatsPlayer.h>
#include <engine/FrameLoop.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceSettings.h>
#include <platform/notifications/LocalNotifications.h>
#include <platform/notifications/SimulatedLocalNotifications.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Platform::eAuthorizationStatus;
using Platform::LocalNotification;
using QF::Game::Components::DailyEvents::DailyLoginReward::DailyLoginRewardManager;
using QF::Game::Managers::PushNotificationManager;

// Builds a local time from its parts. The result of FromParts is dereferenced without a check, so
// the parts must form a real date and time.
Db::DateTime At(int _year, int _month, int _day, int _hour, int _minute = 0, int _second = 0)
{
    // Local kind matters because the expected notifications are written as plain calendar parts in
    // local time: 10:05 here has to come back as 10:05 there.
    return *Db::DateTime::FromParts(_year, _month, _day, _hour, _minute, _second, Db::eDateTimeKind::Local);
}

// The start-up wait limit of these tests, in seconds of game time (60 headless frames).
constexpr float kLimitSeconds = 1.0f;
// Has to stay in step with kLimitSeconds: 1 second at 60 headless frames per second gives 60. The
// permission tests turn time limits into frame bounds with it.
constexpr int kLimitFrames = 60;

// Adds a purchase record for the named shop item under the default player's progress. Each call
// makes a new record, and the amount is compared by the manager with the item's own limit, so the
// same number can be enough for one item and too few for another.
void Purchase(const char* _item, int _amount, const Db::DateTime& _at)
{
    const DB_PurchasedShopItem::Ptr record = DB_PurchasedShopItem::NewEntity(*DB_PlayerProgress::E_Default());
    record->SetItem(DB_ShopItem::GetEntity(std::string_view(_item)));
    record->SetPurchasedAmount(_amount);
    record->SetPurchasedTime(_at);
}

// Leaves the player without free spins. The count goes up as spins are used, so setting it equal
// to the limit means none are left; the limit is read from the record, so a change to the game
// data does not break the tests.
void UseUpFreeSpins(const Db::DateTime& _lastSpin)
{
    const DB_DailySpin::Ptr spin = DB_DailySpin::E_Default();
    spin->SetCurrentFreeSpinCount(spin->FreeLimit());
    spin->SetLastFreeSpinTime(_lastSpin);
}

// Sets the switches of all five kinds at once, so a test that calls it does not depend on the
// defaults. The arguments are positional and follow the order in which the kinds are scheduled.
void SetActive(bool _offline, bool _login, bool _spin, bool _freeItem, bool _adWatchItem)
{
    DB_PushNotificationSettings::E_OfflineEarnings()->SetIsActive(_offline);
    DB_PushNotificationSettings::E_DailyLoginReward()->SetIsActive(_login);
    DB_PushNotificationSettings::E_DailySpin()->SetIsActive(_spin);
    DB_PushNotificationSettings::E_ShopFreeItem()->SetIsActive(_freeItem);
    DB_PushNotificationSettings::E_ShopAdWatchItem()->SetIsActive(_adWatchItem);
}

// Shared fixture: it installs the simulated kit, shortens the start-up wait and builds the scene,
// then offers helpers to run start-up, change focus and count results. Start-up is not part of
// SetUp, because the tests first choose how the kit will answer.
class PushNotificationTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        auto kit = std::make_unique<Platform::SimulatedLocalNotifications>();
        // The raw pointer has to be taken before the move on the next line, which hands ownership
        // over and leaves the local pointer empty.
        m_Kit = kit.get();
        Platform::LocalNotifications::Set(std::move(kit));
        // The kit and the short limit are in place before the scene is built, so the manager
        // cannot come to life with other values.
        DB_GameSettings::E_Default()->SetOutsideServiceTimeout(kLimitSeconds);
        Build("NotificationScene",
              []
              {
                  Engine::GameObject::Create("Notifications")->AddComponent<PushNotificationManager>();
                  Engine::GameObject::Create("LoginReward")->AddComponent<DailyLoginRewardManager>();
              });
        // Manager() dereferences Instance(), so a missing manager must stop the test here. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_NE(PushNotificationManager::Instance(), nullptr);
    }
    void TearDown() override
    {
        // The kit and the queued main-thread work go before the base class takes down the rest, so
        // that a late answer from this test cannot run during the next one. After this, m_Kit must
        // not be used.
        Platform::LocalNotifications::Reset();
        Platform::MainThreadQueue::Clear();
        ManagerSceneTest::TearDown();
    }

    static PushNotificationManager& Manager() { return *PushNotificationManager::Instance(); }

    // Runs the start-up step to its end; returns the frames it took.
    static int RunStartUp()
    {
        // The task is kept in a local variable while the loop steps the frames by hand; nothing
        // else moves game time forward here.
        Engine::Task<void> step = Manager().DOInitialization();
        int frames = 0;
        // The cap of 10 * 60 = 600 frames turns a step that hangs into a failed expectation rather
        // than an endless loop. A step that is already done gives 0 frames.
        while (!step.IsDone() && frames < 10 * kLimitFrames)
        {
            RunFrame();
            ++frames;
        }
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
        // form.
        EXPECT_TRUE(step.IsDone()) << "the start-up step must end";
        return frames;
    }
    // Shortcut for tests about scheduling rather than permission. The answer is set before
    // start-up, since that is when the manager asks for it, and the status is then checked so that
    // a later empty schedule is not mistaken for a scheduling problem.
    void StartAuthorised()
    {
        m_Kit->SetRequestAnswer(eAuthorizationStatus::Authorized);
        RunStartUp();
        ASSERT_EQ(Manager().PermissionStatus(), eAuthorizationStatus::Authorized);
    }
    // Sends the focus change and runs one frame, because the kit's answers, such as success or
    // failure of a schedule request, arrive on a later frame than the request.
    static void Focus(bool _focused)
    {
        Engine::FrameLoop::SendFocus(_focused);
        RunFrame(); // the answers
    }

    // Identifiers of the notifications still pending, in the kit's order. Comparing this list
    // therefore checks the order as well as the content, and a notification that has been
    // delivered no longer appears in it.
    std::vector<std::string> ScheduledIds() const
    {
        std::vector<std::string> ids;
        for (const LocalNotification& notification : m_Kit->ScheduledNotifications())
            ids.push_back(notification.Identifier);
        return ids;
    }
    // Counts log lines that contain the text anywhere, so a partial message is enough. The count
    // covers all lines captured so far, not just those of the last step.
    int CountLogged(const std::string& _text) const
    {
        return static_cast<int>(std::count_if(m_Log.Lines.begin(), m_Log.Lines.end(),
                                              [&](const auto& _line)
                                              { return _line.second.find(_text) != std::string::npos; }));
    }
    // Counts recorded notification service events by exact name. Like the log, the records add up
    // over a test, so an expected value includes what start-up already did.
    static int CountRecords(const std::string& _event)
    {
        const auto records = Platform::ServiceRecorder::Records("notifications");
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [&](const auto& _record) { return _record.Event == _event; }));
    }

    // Borrowed pointer; Platform::LocalNotifications owns the kit. It is valid from SetUp until
    // TearDown resets the service.
    Platform::SimulatedLocalNotifications* m_Kit = nullptr;
};

// Checks the full content of one schedule. The four reward kinds fall due one day after the event
// that used them up, while the offline earning is due when the earning cap is reached, counted
// from now.
TEST_F(PushNotificationTest, AuthorisedFocusLossSchedulesTheFiveKindsInOrderWithTheirTextsAndTimes)
{
    StartAuthorised();
    // The switches and the data below are written after start-up and still take effect, because
    // they are read when focus is lost.
    SetActive(true, true, true, true, true);
    // Now is 2026-03-01 12:00:00.
    DB_PlayerProgress::E_Default()->SetFirstLoginTime(At(2026, 3, 1, 10));
    // The seconds are given so that the expected time shows they are kept: 09:30:15 today becomes
    // 09:30:15 tomorrow.
    UseUpFreeSpins(At(2026, 3, 1, 9, 30, 15));
    Purchase("Free Crate", 1, At(2026, 3, 1, 10, 5));
    // Bought the evening before, so one day later is still today: 28 February 20:00 becomes 1
    // March 20:00, as 2026 is not a leap year.
    Purchase("Free Cash", 3, At(2026, 2, 28, 20));
    ASSERT_FLOAT_EQ(DB_StatsPlayer::E_Default()->OfflineEarningMaxMinute(), 120.0f);

    Focus(false);

    // The order is that of scheduling, not of due time: the last entry is due at 20:00 today,
    // before the three above it. The first is 12:00 plus the 120 minutes checked above, so 14:00.
    // The doubled word in the shop titles comes from putting "Free " before an item name that
    // itself starts with "Free".
    const std::vector<LocalNotification> expected = {
        {"offline_earning",
         "Offline earnings are ready!",
         "Don't forget to collect your offline earnings!",
         {2026, 3, 1, 14, 0, 0}},
        {"daily_login_reward",
         "Daily reward is ready!",
         "Don't forget to collect your daily reward!",
         {2026, 3, 2, 10, 0, 0}},
        {"free_daily_spin",
         "Free spin reward is ready!",
         "Don't forget to collect your daily spin reward!",
         {2026, 3, 2, 9, 30, 15}},
        {"free_shop_item",
         "Free Free Crate is ready!",
         "Don't forget to collect your Free Crate!",
         {2026, 3, 2, 10, 5, 0}},
        {"ad_watch_shop_item",
         "Free Free Cash is ready!",
         "Don't forget to collect your Free Cash!",
         {2026, 3, 1, 20, 0, 0}},
    };
    EXPECT_EQ(m_Kit->ScheduledNotifications(), expected);
    EXPECT_EQ(CountLogged("[PushNotificationManager] Application is quitting."), 1);
    EXPECT_EQ(CountLogged("Offline earning notification scheduled to 2026-03-01 14:00:00"), 1);
    EXPECT_EQ(CountLogged("Daily login reward notification scheduled to 2026-03-02 10:00:00"), 1);
    EXPECT_EQ(CountLogged("Daily spin reward notification scheduled to 2026-03-02 09:30:15"), 1);
    EXPECT_EQ(CountLogged("Free Shop Item notification scheduled to 2026-03-02 10:05:00"), 1);
    // Both shop kinds log the same wording, so only the time tells this line, for the ad-watch
    // item, from the one before.
    EXPECT_EQ(CountLogged("Free Shop Item notification scheduled to 2026-03-01 20:00:00"), 1);
    // One success per kind. The log is checked before the second focus loss, which would add
    // further lines and raise these counts.
    EXPECT_EQ(CountLogged("Request to schedule notification finished successfully."), 5);

    // Each focus loss schedules a fresh set: the same identifiers replace the earlier ones.
    Focus(true);
    Focus(false);
    EXPECT_EQ(m_Kit->ScheduledNotifications(), expected);
}

// Covers both lists that focus gain has to empty, by letting time pass until one notification is
// delivered while another is still pending.
TEST_F(PushNotificationTest, FocusGainRemovesPendingAndDeliveredNotifications)
{
    StartAuthorised();
    DB_PlayerProgress::E_Default()->SetFirstLoginTime(At(2026, 3, 1, 10));
    Focus(false);
    ASSERT_EQ(ScheduledIds(), (std::vector<std::string>{"offline_earning", "daily_login_reward"}));

    // Moves the clock from 12:00 to 15:00. That passes the offline earning at 14:00 but not the
    // login reward, which is due at 10:00 the next day.
    Advance(std::chrono::hours{3});
    RunFrame();
    ASSERT_EQ(m_Kit->DeliveredNotifications().size(), 1u) << "the offline earning is due after 2 h";
    ASSERT_EQ(ScheduledIds(), (std::vector<std::string>{"daily_login_reward"}));

    Focus(true);
    EXPECT_TRUE(m_Kit->ScheduledNotifications().empty());
    EXPECT_TRUE(m_Kit->DeliveredNotifications().empty());
    EXPECT_EQ(CountLogged("[PushNotificationManager] Application is resuming."), 1);
    EXPECT_EQ(CountLogged("[PushNotificationManager] Canceling all scheduled notifications."), 1);
}

TEST_F(PushNotificationTest, AScheduleFailureIsOnlyLogged)
{
    StartAuthorised();
    Platform::SimulatedResponse failing;
    failing.Outcome = Platform::eSimulatedOutcome::Fails;
    failing.ErrorMessage = "Too many pending requests";
    // Set after start-up, so only the schedule requests fail and the permission steps are
    // unaffected.
    m_Kit->SetSchedulePlan(Platform::ResponsePlan(failing));
    // One active kind means one request, which is why exactly one error line is expected below.
    SetActive(true, false, false, false, false);

    Focus(false);
    EXPECT_TRUE(m_Kit->ScheduledNotifications().empty());
    EXPECT_EQ(
        CountLogged("Request to schedule notification failed with error. Error: Too many pending requests"),
        1);
}

// What the permission answers at start-up lead to.
struct PermissionCase
{
    // The cases name the fields they set, and C++ requires those names in declaration order, so
    // moving a field here means reordering every case that uses it.
    const char* Name;
    eAuthorizationStatus Before; // the device's permission before the request
    // Has no effect once the permission is decided: in the DeniedBefore case the answer would be
    // Authorized, yet the status stays Denied.
    eAuthorizationStatus Choice; // the player's answer at the prompt
    bool SettingsNeverAnswer = false;
    bool RequestNeverAnswers = false;
    eAuthorizationStatus After;
    // Each one stands for kLimitFrames frames, so 1 means that start-up takes about 60 frames and
    // 0 that it ends almost at once.
    int LimitsWaited; // start-up waits that ran to the time limit
    // True only where After is Authorized; Provisional does not count as granted.
    bool Schedules;   // focus loss schedules
    // True wherever After is decided, so also for Denied and Provisional. Only NotDetermined
    // leaves the notifications alone on focus gain.
    bool Clears;      // focus gain cancels and removes
};

using TestSupport::PrintTo;

// Adds the permission case to the fixture. The PrintTo brought in above has to be in this
// namespace, because googletest finds it through the namespace of the case type when it prints a
// parameter.
class PushNotificationPermissionTest : public PushNotificationTest,
                                       public ::testing::WithParamInterface<PermissionCase>
{
};

// Runs one case through start-up, focus loss and focus gain in that order. The counts build on one
// another, so the steps cannot be swapped.
TEST_P(PushNotificationPermissionTest, StartUpEndsAndFocusChangesFollowThePermission)
{
    const PermissionCase& c = GetParam();
    Platform::SimulatedResponse never;
    never.Outcome = Platform::eSimulatedOutcome::NeverAnswers;
    // The device state, the answer and the plans all have to be in place before RunStartUp, which
    // is where they are used.
    m_Kit->SetStatus(c.Before);
    m_Kit->SetRequestAnswer(c.Choice);
    if (c.SettingsNeverAnswer)
        m_Kit->SetSettingsPlan(Platform::ResponsePlan(never));
    if (c.RequestNeverAnswers)
        m_Kit->SetRequestPlan(Platform::ResponsePlan(never));

    const int frames = RunStartUp();
    EXPECT_GE(frames, c.LimitsWaited * kLimitFrames);
    // Allows 5 frames on top of the waits for answers that do arrive. A case with one wait must
    // take 60 to 65 frames, a case with none 0 to 5.
    EXPECT_LE(frames, c.LimitsWaited * kLimitFrames + 5);
    EXPECT_EQ(Manager().PermissionStatus(), c.After);
    EXPECT_EQ(CountRecords("cancel_all_scheduled"), 1)
        << "start-up ends by cancelling what an earlier run left";
    EXPECT_EQ(CountLogged("Notification permission is undecided; treated as not granted."),
              c.After == eAuthorizationStatus::NotDetermined ? 1 : 0);

    Focus(false);
    // The kind switches are not set here, so the cases that schedule rely on the default settings
    // having at least one kind on and due.
    EXPECT_EQ(!m_Kit->ScheduledNotifications().empty(), c.Schedules);
    EXPECT_EQ(CountLogged("[PushNotificationManager] Notification permission is not granted."),
              c.Schedules ? 0 : 1);

    Focus(true);
    // A total of 0 in the undecided cases also shows that start-up itself removes no delivered
    // notifications.
    EXPECT_EQ(CountRecords("remove_all_delivered"), c.Clears ? 1 : 0);
    // The cancel from start-up is included, so focus gain accounts for the step from 1 to 2.
    EXPECT_EQ(CountRecords("cancel_all_scheduled"), c.Clears ? 2 : 1);
    EXPECT_EQ(CountLogged("Application is resuming."), c.Clears ? 1 : 0);
}

using S = eAuthorizationStatus;
// The three cases with a wait differ in what follows it. When the settings never answer, start-up
// waits out one limit, then still makes the request and ends Authorized. When the request never
// answers, or the player leaves the prompt undecided, the limit also runs out but the status stays
// NotDetermined, so neither focus change has an effect on the notifications.
INSTANTIATE_TEST_SUITE_P(Answers, PushNotificationPermissionTest,
                         ::testing::Values(PermissionCase{.Name = "Granted",
                                                          .Before = S::NotDetermined,
                                                          .Choice = S::Authorized,
                                                          .After = S::Authorized,
                                                          .LimitsWaited = 0,
                                                          .Schedules = true,
                                                          .Clears = true},
                                           PermissionCase{.Name = "Refused",
                                                          .Before = S::NotDetermined,
                                                          .Choice = S::Denied,
                                                          .After = S::Denied,
                                                          .LimitsWaited = 0,
                                                          .Schedules = false,
                                                          .Clears = true},
                                           PermissionCase{.Name = "DeniedBefore",
                                                          .Before = S::Denied,
                                                          .Choice = S::Authorized,
                                                          .After = S::Denied,
                                                          .LimitsWaited = 0,
                                                          .Schedules = false,
                                                          .Clears = true},
                                           PermissionCase{.Name = "Provisional",
                                                          .Before = S::NotDetermined,
                                                          .Choice = S::Provisional,
                                                          .After = S::Provisional,
                                                          .LimitsWaited = 0,
                                                          .Schedules = false,
                                                          .Clears = true},
                                           PermissionCase{.Name = "Dismissed",
                                                          .Before = S::NotDetermined,
                                                          .Choice = S::NotDetermined,
                                                          .After = S::NotDetermined,
                                                          .LimitsWaited = 1,
                                                          .Schedules = false,
                                                          .Clears = false},
                                           PermissionCase{.Name = "RequestNeverAnswers",
                                                          .Before = S::NotDetermined,
                                                          .Choice = S::Authorized,
                                                          .RequestNeverAnswers = true,
                                                          .After = S::NotDetermined,
                                                          .LimitsWaited = 1,
                                                          .Schedules = false,
                                                          .Clears = false},
                                           PermissionCase{.Name = "SettingsNeverAnswer",
                                                          .Before = S::NotDetermined,
                                                          .Choice = S::Authorized,
                                                          .SettingsNeverAnswer = true,
                                                          .After = S::Authorized,
                                                          .LimitsWaited = 1,
                                                          .Schedules = true,
                                                          .Clears = true}),
                         TestSupport::CaseName());

// Which kinds a focus loss schedules when the permission is granted.
struct KindsCase
{
    const char* Name;
    // Stored as a function because the parameters are created before any SetUp has run. The test
    // calls it once start-up is over and the database is ready.
    std::function<void()> Arrange;
    // Compared in order. The empty default lets a case that expects nothing leave it out.
    std::vector<std::string> Expected{};
    std::string FreeItemTitle; // "" when no free shop item is expected
};

class PushNotificationKindsTest : public PushNotificationTest, public ::testing::WithParamInterface<KindsCase>
{
};

// Sets a login time of 10:00 today first, then lets the case change the data, so a case could
// override that time.
TEST_P(PushNotificationKindsTest, OnlyActiveKindsWhoseConditionHoldsAreScheduled)
{
    StartAuthorised();
    DB_PlayerProgress::E_Default()->SetFirstLoginTime(At(2026, 3, 1, 10)); // the login reward is not due yet
    GetParam().Arrange();
    Focus(false);
    EXPECT_EQ(ScheduledIds(), GetParam().Expected);
    // Checks the wording of the free item only. A missing or extra notification has already been
    // caught by the comparison of identifiers above.
    for (const LocalNotification& notification : m_Kit->ScheduledNotifications())
    {
        if (notification.Identifier == "free_shop_item")
        {
            EXPECT_EQ(notification.Title, GetParam().FreeItemTitle);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, PushNotificationKindsTest,
    ::testing::Values(KindsCase{.Name = "OnlyDailySpinOn",
                                .Arrange =
                                    []
                                {
                                    // The login time set by the test would make the login reward
                                    // eligible too, so its switch has to be off for the spin to
                                    // stand alone.
                                    SetActive(false, false, true, false, false);
                                    UseUpFreeSpins(At(2026, 3, 1, 8));
                                },
                                .Expected = {"free_daily_spin"},
                                .FreeItemTitle = ""},
                      KindsCase{.Name = "DailySpinOffWhateverTheSpins",
                                .Arrange =
                                    []
                                {
                                    // Both shop switches are on, but nothing has been purchased,
                                    // so no shop kind is expected either.
                                    SetActive(true, true, false, true, true);
                                    UseUpFreeSpins(At(2026, 3, 1, 8));
                                },
                                .Expected = {"offline_earning", "daily_login_reward"},
                                .FreeItemTitle = ""},
                      KindsCase{.Name = "FreeSpinsLeft",
                                .Arrange =
                                    []
                                {
                                    SetActive(false, false, true, false, false);
                                    // A count of 0 means no free spin has been used. The kind is
                                    // on, but nothing is scheduled while spins remain.
                                    DB_DailySpin::E_Default()->SetCurrentFreeSpinCount(0);
                                },
                                .FreeItemTitle = ""},
                      KindsCase{.Name = "GemItemPricedZeroIsFree",
                                .Arrange =
                                    []
                                {
                                    SetActive(false, false, false, true, false);
                                    // One purchase is enough to reach this item's limit; the
                                    // notification announces when it becomes available again.
                                    Purchase("Free Crate", 1, At(2026, 3, 1, 8));
                                },
                                .Expected = {"free_shop_item"},
                                .FreeItemTitle = "Free Free Crate is ready!"},
                      KindsCase{.Name = "RealMoneyItemPricedZeroNeverIs",
                                .Arrange =
                                    []
                                {
                                    SetActive(false, false, false, true, false);
                                    // The price is forced to 0 and a purchase recorded, so that
                                    // neither of these can be the reason why nothing is scheduled.
                                    DB_ShopItem::GetEntity(std::string_view("Starter Bundle"))->SetPrice(0);
                                    Purchase("Starter Bundle", 1, At(2026, 3, 1, 8));
                                },
                                .FreeItemTitle = ""},
                      KindsCase{.Name = "FirstItemInTableOrderWins",
                                .Arrange =
                                    []
                                {
                                    SetActive(false, false, false, true, false);
                                    DB_ShopItem::GetEntity(std::string_view("Free Gems"))->SetPrice(0);
                                    // Recorded before the Free Crate and at the same hour, so
                                    // neither the order nor the time of the purchases explains why
                                    // the crate is chosen. Only one free item is announced.
                                    Purchase("Free Gems", 3, At(2026, 3, 1, 8));
                                    Purchase("Free Crate", 1, At(2026, 3, 1, 8));
                                },
                                .Expected = {"free_shop_item"},
                                .FreeItemTitle = "Free Free Crate is ready!"},
                      KindsCase{.Name = "ItemsBelowTheirLimit",
                                .Arrange =
                                    []
                                {
                                    SetActive(false, false, false, true, true);
                                    // Two purchases are one short of the three that make the next
                                    // case schedule, so the item can still be collected and needs
                                    // no reminder.
                                    Purchase("Free Cash", 2, At(2026, 3, 1, 8));
                                },
                                .FreeItemTitle = ""},
                      KindsCase{.Name = "AdWatchItemAtItsLimit",
                                .Arrange =
                                    []
                                {
                                    SetActive(false, false, false, false, true);
                                    // The third purchase reaches the limit. With only the ad-watch
                                    // switch on, the item is announced under that kind and not as
                                    // a free shop item.
                                    Purchase("Free Cash", 3, At(2026, 3, 1, 8));
                                },
                                .Expected = {"ad_watch_shop_item"},
                                .FreeItemTitle = ""}),
    TestSupport::CaseName());

} // namespace
