/*
 * Checks the simulated notification service from permission request to delivery, and the step that
 * passes a delivered notification to the notify-send program. A test usually sets a status,
 * schedules through the fixture and runs frames, because callbacks arrive in a later frame and
 * never inside the call. Time is virtual: the clock source reads m_Now, so a notification falls
 * due when a test moves that field and runs a frame. The lists live in notifications.json in a
 * private folder, so dropping m_Service and asking for it again acts as a restart. The last
 * fixture adds a fake notify-send that reports the arguments it was given.
 */
#include "support/FakeProgram.h"

#include <platform/Services.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>
#include <platform/notifications/DesktopNotifier.h>
#include <platform/notifications/LocalNotifications.h>
#include <platform/notifications/SimulatedLocalNotifications.h>

#include <engine/Application.h>
#include <engine/Clock.h>
#include <engine/FrameLoop.h>
#include <engine/Log.h>
#include <engine/Time.h>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Platform::eAuthorizationStatus;
using Platform::LocalNotification;
using Platform::SimulatedLocalNotifications;

namespace fs = std::filesystem;

// 2026-03-01 12:00:00 on the virtual clock (no UTC offset).
const std::chrono::system_clock::time_point kStart =
    std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{12};

// The day is fixed to that of kStart, so the hour alone decides whether the notification is due:
// 11 lies one hour in the past and is delivered at once, while 14 lies two hours ahead and stays
// scheduled. Seconds are 0.
LocalNotification Notification(std::string _id, int _hour, int _minute = 0)
{
    return {std::move(_id), "Title", "Body", {2026, 3, 1, _hour, _minute, 0}};
}

// Gives each test empty services, an empty folder and a clock standing at noon. Time moves only by
// assigning m_Now; running a frame does not advance it.
class LocalNotificationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Platform::ResetServicesForTests();
        // The process id keeps test processes that run side by side apart. Tests in one process
        // share the name, which is why the folder is deleted before it is created.
        m_Folder = fs::temp_directory_path() / fmt::format("notifications-{0}", ::getpid());
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        m_Now = kStart;
        // The lambda captures the fixture and reads m_Now on each call, so a later assignment to
        // the field takes effect without setting the source again. TearDown has to remove it,
        // since the fixture is destroyed afterwards.
        Engine::Clock::SetSource([this] { return m_Now; });
    }
    void TearDown() override
    {
        // The service goes first, while the clock source and the folder it works with are still in
        // place.
        m_Service.reset();
        Platform::ResetServicesForTests();
        Engine::Clock::SetSource(nullptr);
        Engine::FrameLoop::Reset();
        fs::remove_all(m_Folder);
    }

    // Builds the service on first use, not in SetUp, so a test can fill ServiceSettings or change
    // the file beforehand and have the new service start from it. After m_Service.reset() the next
    // call builds another one over the same folder, and references from earlier calls are no
    // longer valid.
    SimulatedLocalNotifications& Service()
    {
        if (!m_Service)
            m_Service = std::make_unique<SimulatedLocalNotifications>(m_Folder.string());
        return *m_Service;
    }
    static void Frame() { Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame); }

    // Schedules and runs frames until the answer arrives (at most a few).
    std::optional<Platform::ScheduleResult> ScheduleAndWait(const LocalNotification& _notification)
    {
        // Stays empty if no answer comes within three frames. Callers that write
        // ASSERT_TRUE(ScheduleAndWait(...)) therefore check only that an answer arrived; whether
        // the notification was accepted is in the Success field of the result.
        std::optional<Platform::ScheduleResult> answer;
        Service().Schedule(_notification, [&](const Platform::ScheduleResult& _result) { answer = _result; });
        for (int frame = 0; frame < 3 && !answer; ++frame)
            Frame();
        return answer;
    }
    // Keeps the order of the list, so a comparison of the result checks order as well as
    // membership.
    static std::vector<std::string> Ids(const std::vector<LocalNotification>& _list)
    {
        std::vector<std::string> ids;
        for (const LocalNotification& notification : _list)
            ids.push_back(notification.Identifier);
        return ids;
    }
    // Reads the recorder's "notifications" records in order, which lets a test look at the latest
    // call through back().
    static std::vector<std::string> Events()
    {
        std::vector<std::string> events;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("notifications"))
            events.push_back(record.Event);
        return events;
    }

    fs::path m_Folder;
    std::chrono::system_clock::time_point m_Now;
    std::unique_ptr<SimulatedLocalNotifications> m_Service;
};

TEST_F(LocalNotificationsTest, PermissionRequestsFollowThePlayersChoiceOnlyWhileUndecided)
{
    // Before is the status when the request is made, Choice what the simulated player would
    // answer, and After the status expected from it. They differ in the last row: a status of
    // Denied stays Denied although the player would have said yes.
    struct Case
    {
        const char* Name;
        eAuthorizationStatus Before;
        eAuthorizationStatus Choice;
        eAuthorizationStatus After;
        bool OptionsEnabled;
    };
    const Case cases[] = {
        {.Name = "granted",
         .Before = eAuthorizationStatus::NotDetermined,
         .Choice = eAuthorizationStatus::Authorized,
         .After = eAuthorizationStatus::Authorized,
         .OptionsEnabled = true},
        {.Name = "refused",
         .Before = eAuthorizationStatus::NotDetermined,
         .Choice = eAuthorizationStatus::Denied,
         .After = eAuthorizationStatus::Denied,
         .OptionsEnabled = false},
        {.Name = "dismissed",
         .Before = eAuthorizationStatus::NotDetermined,
         .Choice = eAuthorizationStatus::NotDetermined,
         .After = eAuthorizationStatus::NotDetermined,
         .OptionsEnabled = false},
        {.Name = "provisional",
         .Before = eAuthorizationStatus::NotDetermined,
         .Choice = eAuthorizationStatus::Provisional,
         .After = eAuthorizationStatus::Provisional,
         .OptionsEnabled = true},
        {.Name = "denied before: no prompt",
         .Before = eAuthorizationStatus::Denied,
         .Choice = eAuthorizationStatus::Authorized,
         .After = eAuthorizationStatus::Denied,
         .OptionsEnabled = false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        m_Service.reset();
        Service().SetStatus(c.Before);
        Service().SetRequestAnswer(c.Choice);
        std::optional<eAuthorizationStatus> answer;
        Service().RequestAuthorization({true, true, true, true},
                                       [&](eAuthorizationStatus _s) { answer = _s; });
        // The request has returned but no frame has run. An answer already present here would mean
        // the callback was called from inside RequestAuthorization.
        EXPECT_FALSE(answer.has_value()) << "answers come through the main-thread queue";
        Frame();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.After);
        EXPECT_EQ(Service().Status(), c.After);

        std::optional<Platform::NotificationSettings> settings;
        Service().GetNotificationSettings([&](const Platform::NotificationSettings& _s) { settings = _s; });
        Frame();
        ASSERT_TRUE(settings.has_value());
        EXPECT_EQ(settings->Status, c.After);
        // The three switches are joined with &&, so a row expecting true needs all of them on,
        // while a row expecting false is met as soon as one is off.
        EXPECT_EQ(settings->AlertEnabled && settings->BadgeEnabled && settings->SoundEnabled,
                  c.OptionsEnabled);
    }
}

TEST_F(LocalNotificationsTest, SettingsSectionConfiguresStatusChoiceLatencyAndSilence)
{
    // Has to come before the first Service() call, which constructs the service. "frames": 3
    // delays the settings answer to the third frame, and the outcome "never" leaves the permission
    // request without one.
    Platform::ServiceSettings::SetSection("notifications", nlohmann::json::parse(R"({
        "status": "NotDetermined", "answer": "Denied",
        "settings": {"frames": 3},
        "request": {"outcome": "never"}
    })"));
    std::optional<Platform::NotificationSettings> settings;
    Service().GetNotificationSettings([&](const Platform::NotificationSettings& _s) { settings = _s; });
    bool requestAnswered = false;
    Service().RequestAuthorization({}, [&](eAuthorizationStatus) { requestAnswered = true; });
    // Two frames pass in silence and the third brings the settings, so the latency is checked from
    // both sides.
    Frame();
    Frame();
    EXPECT_FALSE(settings.has_value());
    Frame();
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->ToString(),
              "NotificationSettings(AuthorizationStatus: NotDetermined, Alert: Disabled, Badge: Disabled, "
              "Sound: Disabled)");
    // With the three frames above, the request has had 33 frames in which to answer. The
    // configured "Denied" must not reach the status either, because an unanswered request decides
    // nothing.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_FALSE(requestAnswered) << "a request planned never to answer stays unanswered";
    EXPECT_EQ(Service().Status(), eAuthorizationStatus::NotDetermined);
}

TEST_F(LocalNotificationsTest, ScheduleAnswersAndKeepsOnlyAcceptedNotifications)
{
    struct Case
    {
        const char* Name;
        eAuthorizationStatus Status;
        // Without a value the service keeps its own schedule plan; with one, the plan replaces it
        // and decides the outcome even for an authorised player and a valid trigger.
        std::optional<Platform::SimulatedResponse> Plan;
        LocalNotification Notification;
        const char* Error; // "" = success
    };
    Platform::SimulatedResponse failing;
    failing.Outcome = Platform::eSimulatedOutcome::Fails;
    failing.ErrorMessage = "Disk full";
    // Authorized and Provisional both allow scheduling, Denied and NotDetermined give the same
    // error, and a date missing from the calendar, 31 April, is refused although the status would
    // permit it.
    const Case cases[] = {
        {.Name = "authorised",
         .Status = eAuthorizationStatus::Authorized,
         .Plan = std::nullopt,
         .Notification = Notification("a", 14),
         .Error = ""},
        {.Name = "provisional",
         .Status = eAuthorizationStatus::Provisional,
         .Plan = std::nullopt,
         .Notification = Notification("a", 14),
         .Error = ""},
        {.Name = "denied",
         .Status = eAuthorizationStatus::Denied,
         .Plan = std::nullopt,
         .Notification = Notification("a", 14),
         .Error = SimulatedLocalNotifications::kNotAllowedError.data()},
        {.Name = "undecided",
         .Status = eAuthorizationStatus::NotDetermined,
         .Plan = std::nullopt,
         .Notification = Notification("a", 14),
         .Error = SimulatedLocalNotifications::kNotAllowedError.data()},
        {.Name = "31 April",
         .Status = eAuthorizationStatus::Authorized,
         .Plan = std::nullopt,
         .Notification = {"a", "T", "B", {2026, 4, 31, 9, 0, 0}},
         .Error = SimulatedLocalNotifications::kInvalidTriggerError.data()},
        {.Name = "planned failure",
         .Status = eAuthorizationStatus::Authorized,
         .Plan = failing,
         .Notification = Notification("a", 14),
         .Error = "Disk full"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        m_Service.reset();
        // The rows share one folder, and a new service loads what the last one saved. Without this
        // removal the "a" accepted in the "provisional" row would still be listed in the "denied"
        // row, giving a size of 1 where 0 is expected. It has to happen between the reset and the
        // next Service() call.
        fs::remove(m_Folder / "notifications.json");
        Service().SetStatus(c.Status);
        if (c.Plan)
            Service().SetSchedulePlan(Platform::ResponsePlan(*c.Plan));
        const std::optional<Platform::ScheduleResult> answer = ScheduleAndWait(c.Notification);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->Success, std::string(c.Error).empty());
        EXPECT_EQ(answer->Error, c.Error);
        // Accepted rows fire at 14:00 with the clock at 12:00, so they are still scheduled here
        // and have not moved on to the delivered list.
        EXPECT_EQ(Service().ScheduledNotifications().size(), answer->Success ? 1u : 0u);
    }
}

TEST_F(LocalNotificationsTest, SameIdentifierReplacesAndCancelAllEmptiesTheList)
{
    Service().SetStatus(eAuthorizationStatus::Authorized);
    ASSERT_TRUE(ScheduleAndWait(Notification("a", 14)));
    ASSERT_TRUE(ScheduleAndWait(Notification("b", 15)));
    // Shares the identifier "a" but differs in hour and title, so the comparison with back() below
    // shows that the whole entry was replaced and not just its time.
    LocalNotification later = Notification("a", 16);
    later.Title = "Later";
    ASSERT_TRUE(ScheduleAndWait(later));
    // The replacement goes to the end instead of taking the old place: "a", "b" becomes "b", "a".
    EXPECT_EQ(Ids(Service().ScheduledNotifications()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Service().ScheduledNotifications().back(), later);

    Service().CancelAllScheduled();
    EXPECT_TRUE(Service().ScheduledNotifications().empty());
    EXPECT_EQ(Events().back(), "cancel_all_scheduled");
}

TEST_F(LocalNotificationsTest, DueNotificationsMoveToTheNotificationCentreUntilRemoved)
{
    Service().SetStatus(eAuthorizationStatus::Authorized);
    // Scheduled in the order 13:30, 12:01, 11:00, so that delivery has to follow the triggers and
    // not the order of the calls.
    ASSERT_TRUE(ScheduleAndWait(Notification("late", 13, 30)));
    ASSERT_TRUE(ScheduleAndWait(Notification("soon", 12, 1)));
    ASSERT_TRUE(ScheduleAndWait(Notification("past", 11)));
    Frame();
    EXPECT_EQ(Ids(Service().DeliveredNotifications()), (std::vector<std::string>{"past"}))
        << "a trigger already past is delivered at once";

    // The clock now stands exactly on the trigger of "soon", 12:01:00, which shows that a
    // notification is due at its time and not only after it. The one for 13:30 stays where it is.
    m_Now = kStart + std::chrono::minutes{1};
    Frame();
    EXPECT_EQ(Ids(Service().DeliveredNotifications()), (std::vector<std::string>{"past", "soon"}));
    EXPECT_EQ(Ids(Service().ScheduledNotifications()), (std::vector<std::string>{"late"}));

    // Clears the delivered list alone; what is still scheduled must survive it.
    Service().RemoveAllDelivered();
    EXPECT_TRUE(Service().DeliveredNotifications().empty());
    EXPECT_EQ(Ids(Service().ScheduledNotifications()), (std::vector<std::string>{"late"}));
}

TEST_F(LocalNotificationsTest, ListsSurviveInTheDataFolderAndABadFileStartsEmpty)
{
    Service().SetStatus(eAuthorizationStatus::Authorized);
    // Quotes, a line break, an ampersand and non-ASCII letters have to pass through the JSON file
    // unchanged. The trigger uses second 59 so that a loss of the seconds would show in the
    // comparison.
    LocalNotification tricky{
        "x", "Free \"Crate\" is ready!", "Line\nbreak & ünïcode", {2026, 3, 2, 0, 0, 59}};
    ASSERT_TRUE(ScheduleAndWait(tricky));
    ASSERT_TRUE(ScheduleAndWait(Notification("past", 11)));
    Frame();
    const std::string path = Service().FilePath();
    EXPECT_EQ(path, (m_Folder / "notifications.json").string());
    // No temporary file may be left beside the data file once saving is done.
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    m_Service.reset();
    EXPECT_EQ(Service().ScheduledNotifications(), (std::vector<LocalNotification>{tricky}));
    EXPECT_EQ(Ids(Service().DeliveredNotifications()), (std::vector<std::string>{"past"}));

    int errors = 0;
    // The errors below are expected, so they are kept out of the test output and counted by the
    // handler instead. The echo is process-wide and is switched on again at the end.
    Engine::Debug::SetEchoToStderr(false);
    Engine::Connection handler =
        Engine::Debug::Connect([&](const std::string&, const std::string&, Engine::LogType _type)
                               { errors += _type == Engine::LogType::Error ? 1 : 0; });
    // Three ways to be unreadable: no JSON at all, an entry that lacks fields, and a complete
    // entry whose date, 30 February, does not exist.
    for (const char* bad :
         {"not json", R"({"scheduled": [{"id": "x"}]})",
          R"({"scheduled": [{"id": "x", "title": "", "body": "", "fire": "2026-02-30T00:00:00"}]})"})
    {
        SCOPED_TRACE(bad);
        m_Service.reset();
        // The stream is a temporary that closes at the end of the statement, so the text is
        // completely on disk before Service() loads it. The old service is already gone by then.
        std::ofstream(path) << bad;
        const int before = errors;
        EXPECT_TRUE(Service().ScheduledNotifications().empty());
        // Exactly one error per bad file: a silent empty start would fail here, and so would a
        // repeated report.
        EXPECT_EQ(errors, before + 1);
    }
    // The handler writes to the local counter, so it is disconnected before that variable goes out
    // of scope.
    handler.Disconnect();
    Engine::Debug::SetEchoToStderr(true);
}

TEST_F(LocalNotificationsTest, WithoutAFolderTheFileFollowsTheDataFolder)
{
    const std::string oldDataPath = Engine::Application::persistentDataPath();
    ASSERT_TRUE(Engine::Application::SetPersistentDataPath((m_Folder / "first").string()));
    // Built without a folder, unlike the fixture's service, so its file goes to the application's
    // data path.
    SimulatedLocalNotifications service;
    service.SetStatus(eAuthorizationStatus::Authorized);
    service.Schedule(Notification("a", 14), {});
    Frame();
    EXPECT_TRUE(fs::exists(m_Folder / "first" / "notifications.json"));

    // The path changes while the service is alive. Its next save must land in the new folder, so
    // the location may not be fixed when the service is constructed.
    ASSERT_TRUE(Engine::Application::SetPersistentDataPath((m_Folder / "second").string()));
    service.CancelAllScheduled();
    EXPECT_TRUE(fs::exists(m_Folder / "second" / "notifications.json"));
    // The data path is shared by the whole process, so later tests need the old value back.
    Engine::Application::SetPersistentDataPath(oldDataPath);
}

TEST_F(LocalNotificationsTest, TheAccessorMakesTheSimulationAndCanBeReplaced)
{
    Platform::LocalNotifications::Reset();
    auto* simulated = dynamic_cast<SimulatedLocalNotifications*>(&Platform::LocalNotifications::Instance());
    ASSERT_NE(simulated, nullptr);
    EXPECT_EQ(&Platform::LocalNotifications::Instance(), simulated);
    // The replacement is built while the first instance still exists, so the two addresses are
    // bound to differ. From here on the old pointer serves only for comparison and must not be
    // dereferenced.
    Platform::LocalNotifications::Set(std::make_unique<SimulatedLocalNotifications>(m_Folder.string()));
    EXPECT_NE(&Platform::LocalNotifications::Instance(), simulated);
}

TEST(CalendarTriggerTest, TextFormRoundTripsAndRejectsAnythingElse)
{
    const Platform::CalendarTrigger trigger{2026, 12, 31, 23, 59, 58};
    EXPECT_EQ(trigger.ToString(), "2026-12-31T23:59:58");
    EXPECT_EQ(Platform::CalendarTrigger::Parse(trigger.ToString()), trigger);
    // Wrong separators, out-of-range parts, 29 February in a common year, a sign and a trailing
    // "Z" are refused. The last text has 19 characters just like a valid one, so a check of the
    // length alone would let it through.
    for (const char* bad :
         {"", "2026-12-31 23:59:58", "2026-13-01T00:00:00", "2026-02-29T00:00:00", "2026-01-01T24:00:00",
          "2026-01-01T00:60:00", "+026-01-01T00:00:00", "2026-01-01T00:00:00Z", "2026-1-01T00:00:000"})
    {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Platform::CalendarTrigger::Parse(bad).has_value());
    }
    // 2028 is a leap year, so the day refused above for 2026 is valid here.
    EXPECT_TRUE(Platform::CalendarTrigger::Parse("2028-02-29T00:00:00").has_value());
}

// A fake notify-send in a private folder that writes its arguments.
class DesktopNotifierTest : public LocalNotificationsTest
{
protected:
    void SetUp() override
    {
        // The base class has to run first because it creates the folder in which the fake program
        // is placed. TearDown goes the opposite way.
        LocalNotificationsTest::SetUp();
        m_Fake.emplace(m_Folder, "notify-send");
        m_Bin = m_Fake->Bin();
    }
    void TearDown() override
    {
        m_Fake.reset();
        LocalNotificationsTest::TearDown();
    }

    std::vector<std::string> Arguments() const { return m_Fake->Arguments(); }
    bool HasRun() const { return m_Fake->HasRun(); }

    // Optional because the fake needs m_Folder, which has its value only once the base SetUp has
    // run.
    std::optional<FakeProgram> m_Fake;
    fs::path m_Bin;
};

TEST_F(DesktopNotifierTest, FindsOnlyExecutablesAndSkipsEmptyEntries)
{
    const fs::path plain = m_Folder / "plain";
    fs::create_directories(plain);
    std::ofstream(plain / "notify-send") << "not executable";
    using Platform::ChildPrograms;
    // The list starts with two empty entries, followed by a folder whose notify-send is not
    // executable. The search has to pass over all three and find the one in m_Bin.
    EXPECT_EQ(
        ChildPrograms::FindProgram("notify-send", fmt::format("::{0}:{1}", plain.string(), m_Bin.string())),
        (m_Bin / "notify-send").string());
    EXPECT_EQ(ChildPrograms::FindProgram("notify-send", plain.string()), "");
    EXPECT_EQ(ChildPrograms::FindProgram("notify-send", ""), "");
    // A name that contains a path finds nothing; only plain program names are looked up.
    EXPECT_EQ(ChildPrograms::FindProgram("../bin/notify-send", m_Bin.string()), "");
}

TEST_F(DesktopNotifierTest, TextsReachTheProgramAsSeparateUntouchedArguments)
{
    Platform::DesktopNotifier notifier;
    // The title begins like an option, and both texts hold characters a shell would act on. They
    // must arrive as one argument each, after a "--" that ends option parsing.
    ASSERT_TRUE(notifier.Show("-t $(touch pwned); `id`", "a 'b' \"c\" | d > e"));
    EXPECT_EQ(Arguments(),
              (std::vector<std::string>{"--", "-t $(touch pwned); `id`", "a 'b' \"c\" | d > e"}));
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(m_Folder / "e"));
}

TEST_F(DesktopNotifierTest, DeliveredNotificationsAreShownOnlyWhenTheSettingIsOn)
{
    Service().SetStatus(eAuthorizationStatus::Authorized);
    // 11:00 is already past, so the notification is delivered without moving the clock. That
    // separates the two facts checked next: it is in the delivered list, yet the program has not
    // run.
    ASSERT_TRUE(ScheduleAndWait({"off", "Quiet", "Body", {2026, 3, 1, 11, 0, 0}}));
    Frame();
    ASSERT_EQ(Service().DeliveredNotifications().size(), 1u);
    EXPECT_FALSE(HasRun()) << "off by default";

    Service().SetDesktopDisplay(true);
    ASSERT_TRUE(ScheduleAndWait({"on", "Shown", "Body text", {2026, 3, 1, 11, 0, 0}}));
    Frame();
    // The delivery of "off" took place before the switch was turned on and is not shown later; the
    // arguments are those of "on".
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"--", "Shown", "Body text"}));
    const std::vector<Platform::ServiceRecord> records = Platform::ServiceRecorder::Records("notifications");
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().Event, "desktop_shown");
    EXPECT_EQ(records.back().Fields, (nlohmann::json{{"id", "on"}, {"shown", true}}));
}

} // namespace
