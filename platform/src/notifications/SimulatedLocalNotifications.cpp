/*
 * Simulates local notifications inside the running program, answering permission and scheduling
 * calls from settings and from one response plan per operation. A call records its request, takes
 * the next planned response and queues the answer on the main thread, where status and permission
 * are looked at. A frame hook moves each notification whose time has come from the scheduled list
 * to the delivered list. Both lists are saved to a file when they change, while the permission
 * status is held in memory and starts from the settings. Queued answers hold the shared state
 * weakly, so destroying the simulation drops them.
 */
#include "platform/notifications/SimulatedLocalNotifications.h"

#include "NotificationFile.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/core/ServiceRecorder.h"

#include <engine/Application.h>
#include <engine/Clock.h>
#include <engine/FrameLoop.h>
#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <utility>

namespace Platform
{

// Held by a shared pointer so that queued answers can watch it through a weak one instead of
// capturing the simulation itself.
struct SimulatedLocalNotifications::State
{
    std::string Folder; // empty: the data folder as it is at each write
    eAuthorizationStatus Status = eAuthorizationStatus::NotDetermined;
    eAuthorizationStatus Answer = eAuthorizationStatus::Authorized;
    AuthorizationOptions Granted;
    ResponsePlan SettingsPlan;
    ResponsePlan RequestPlan;
    ResponsePlan SchedulePlan;
    bool DesktopDisplay = false;
    NotificationFile::Contents Contents;
    DesktopNotifier Desktop;

    // Worked out again at each call. The contents are loaded once, in the constructor, so a later
    // change of the data folder moves the writes but rereads nothing.
    std::string FilePath() const
    {
        return fmt::format("{0}/{1}", Folder.empty() ? Engine::Application::persistentDataPath() : Folder,
                           SimulatedLocalNotifications::kFileName);
    }
    void Save() const { NotificationFile::Save(FilePath(), Contents); }
};

namespace
{

void Record(std::string_view _event, nlohmann::json _fields = nlohmann::json::object())
{
    ServiceRecorder::Record(eServiceChannel::Services, SimulatedLocalNotifications::kService, _event,
                            std::move(_fields));
}

nlohmann::json Fields(const LocalNotification& _notification)
{
    return {{"id", _notification.Identifier},
            {"title", _notification.Title},
            {"body", _notification.Body},
            {"fire", _notification.Trigger.ToString()}};
}

// Provisional permission counts as permission here: it keeps the requested options and lets
// notifications be scheduled.
bool IsAllowed(eAuthorizationStatus _status)
{
    return _status == eAuthorizationStatus::Authorized || _status == eAuthorizationStatus::Provisional;
}

// Runs `_answer` on the main thread after the response's latency (milliseconds when given, else frames, one
// frame at least), unless the response never answers or the simulation is gone by then.
template <class S>
void AnswerLater(const std::weak_ptr<S>& _state, const SimulatedResponse& _response,
                 std::function<void(S&)> _answer)
{
    // The answer is dropped whole, with its side effects: a request leaves the status undecided
    // and a notification is not scheduled.
    if (_response.Outcome == eSimulatedOutcome::NeverAnswers)
        return;
    // The lock inside holds the state until the answer returns, so a callback may destroy the
    // simulation while it runs.
    auto run = [_state, answer = std::move(_answer)]
    {
        if (const std::shared_ptr<S> state = _state.lock())
            answer(*state);
    };
    // Milliseconds win when both latencies are given. In frames, a latency of 3 is posted with 2,
    // while 1, 0 and negative values are all posted with 0.
    if (_response.LatencyMilliseconds > 0)
        MainThreadQueue::PostAfterMilliseconds(_response.LatencyMilliseconds, std::move(run));
    else
        MainThreadQueue::PostAfterFrames(std::max(0, _response.LatencyFrames - 1), std::move(run));
}

// The default is passed by name, so a missing setting goes through the same parsing as a written
// one. An unknown name is logged and gives the default.
eAuthorizationStatus StatusSetting(std::string_view _key, eAuthorizationStatus _default)
{
    const std::string name = ServiceSettings::GetString(SimulatedLocalNotifications::kService, _key,
                                                        AuthorizationStatusName(_default));
    if (const std::optional<eAuthorizationStatus> status = ParseAuthorizationStatus(name))
        return *status;
    Engine::Debug::LogError(
        fmt::format("[Notifications] unknown permission status \"{0}\" in \"{1}\".", name, _key));
    return _default;
}

// Builds a local time without a time zone, to be compared with the local clock. Hour 14, minute 30
// and second 0 give 52200 seconds after midnight of the trigger's day. Schedule checks IsValid
// before it stores a trigger.
std::chrono::local_seconds FireTime(const CalendarTrigger& _trigger)
{
    const std::chrono::year_month_day date{std::chrono::year{_trigger.Year},
                                           std::chrono::month{static_cast<unsigned>(_trigger.Month)},
                                           std::chrono::day{static_cast<unsigned>(_trigger.Day)}};
    return std::chrono::local_days{date} + std::chrono::hours{_trigger.Hour} +
           std::chrono::minutes{_trigger.Minute} + std::chrono::seconds{_trigger.Second};
}

} // namespace

SimulatedLocalNotifications::SimulatedLocalNotifications(std::string _folder)
    : m_State(std::make_shared<State>())
{
    // Must come before the load below, because FilePath reads the folder.
    m_State->Folder = std::move(_folder);
    m_State->Status = StatusSetting("status", eAuthorizationStatus::NotDetermined);
    m_State->Answer = StatusSetting("answer", eAuthorizationStatus::Authorized);
    m_State->SettingsPlan = ServiceSettings::GetPlan(kService, "settings", {});
    m_State->RequestPlan = ServiceSettings::GetPlan(kService, "request", {});
    m_State->SchedulePlan = ServiceSettings::GetPlan(kService, "schedule", {});
    m_State->DesktopDisplay = ServiceSettings::GetBool(kService, "desktop", false);
    m_State->Contents = NotificationFile::Load(m_State->FilePath());
    // Notifications that came due while the program was closed are delivered the first time the
    // hook runs.
    EnsureFrameHook();
}

SimulatedLocalNotifications::~SimulatedLocalNotifications()
{
    // The hook captures a bare this, so it must not outlive the object.
    if (m_HookId != 0 && Engine::FrameLoop::HasHook(m_HookId))
        Engine::FrameLoop::RemoveHook(m_HookId);
}

// The public operations call this first, so delivery starts again if the frame loop has lost the
// hook since. While the hook is still there nothing is added, which keeps it to one.
void SimulatedLocalNotifications::EnsureFrameHook()
{
    if (m_HookId != 0 && Engine::FrameLoop::HasHook(m_HookId))
        return;
    m_HookId = Engine::FrameLoop::AddHook(Engine::eFramePhase::Input, [this] { DeliverDue(); });
}

void SimulatedLocalNotifications::GetNotificationSettings(SettingsCallback _onAnswer)
{
    EnsureFrameHook();
    Record("get_settings");
    AnswerLater<State>(m_State, m_State->SettingsPlan.Next(),
                       [onAnswer = std::move(_onAnswer)](State& _state)
                       {
                           // Read when the answer runs, so a status set between the call and the
                           // answer is the one reported.
                           const NotificationSettings settings{_state.Status, _state.Granted.Badge,
                                                               _state.Granted.Sound, _state.Granted.Alert};
                           Record("settings_answer", {{"status", AuthorizationStatusName(settings.Status)}});
                           if (onAnswer)
                               onAnswer(settings);
                       });
}

// The decision is made when the answer runs. Of two overlapping requests, the first to be answered
// decides and its options are kept; the second gets that same status.
void SimulatedLocalNotifications::RequestAuthorization(const AuthorizationOptions& _options,
                                                       AuthorizationCallback _onAnswer)
{
    EnsureFrameHook();
    Record("request_authorization", {{"badge", _options.Badge},
                                     {"sound", _options.Sound},
                                     {"alert", _options.Alert},
                                     {"prePermissionDialog", _options.PrePermissionDialog}});
    AnswerLater<State>(
        m_State, m_State->RequestPlan.Next(),
        [_options, onAnswer = std::move(_onAnswer)](State& _state)
        {
            // Only an undecided permission prompts; a decided one is answered as it stands.
            if (_state.Status == eAuthorizationStatus::NotDetermined)
            {
                _state.Status = _state.Answer;
                // A refusal leaves the granted options as they were.
                if (IsAllowed(_state.Status))
                    _state.Granted = _options;
            }
            Record("authorization_answer", {{"status", AuthorizationStatusName(_state.Status)}});
            if (onAnswer)
                onAnswer(_state.Status);
        });
}

// Planned failure, permission and trigger are checked in that order when the answer runs, so the
// first that applies gives the error. Permission granted after the call but before the answer is
// enough.
void SimulatedLocalNotifications::Schedule(const LocalNotification& _notification, ScheduleCallback _onAnswer)
{
    EnsureFrameHook();
    Record("schedule", Fields(_notification));
    // Taken at the call, so plan steps follow the order of the calls even when their latencies
    // differ.
    const SimulatedResponse response = m_State->SchedulePlan.Next();
    AnswerLater<State>(
        m_State, response,
        [_notification, response, onAnswer = std::move(_onAnswer)](State& _state)
        {
            ScheduleResult result;
            // With no message in the plan, error code 7 reads "Error 7".
            if (response.Outcome == eSimulatedOutcome::Fails)
                result.Error = response.ErrorMessage.empty() ? fmt::format("Error {0}", response.ErrorCode)
                                                             : response.ErrorMessage;
            else if (!IsAllowed(_state.Status))
                result.Error = kNotAllowedError;
            else if (!_notification.Trigger.IsValid())
                result.Error = kInvalidTriggerError;
            else
            {
                // An identifier is scheduled once at most: scheduling it again replaces the
                // pending entry and puts it last. Delivered entries with the same identifier stay.
                std::erase_if(_state.Contents.Scheduled, [&](const LocalNotification& _pending)
                              { return _pending.Identifier == _notification.Identifier; });
                _state.Contents.Scheduled.push_back(_notification);
                _state.Save();
                result.Success = true;
            }
            Record("schedule_answer",
                   {{"id", _notification.Identifier}, {"success", result.Success}, {"error", result.Error}});
            if (onAnswer)
                onAnswer(result);
        });
}

// Takes effect at once, without a plan. A Schedule call still waiting for its answer is not in the
// list yet and is added afterwards.
void SimulatedLocalNotifications::CancelAllScheduled()
{
    EnsureFrameHook();
    Record("cancel_all_scheduled", {{"count", m_State->Contents.Scheduled.size()}});
    m_State->Contents.Scheduled.clear();
    m_State->Save();
}

void SimulatedLocalNotifications::RemoveAllDelivered()
{
    EnsureFrameHook();
    Record("remove_all_delivered", {{"count", m_State->Contents.Delivered.size()}});
    m_State->Contents.Delivered.clear();
    m_State->Save();
}

std::vector<LocalNotification> SimulatedLocalNotifications::ScheduledNotifications() const
{
    return m_State->Contents.Scheduled;
}

std::vector<LocalNotification> SimulatedLocalNotifications::DeliveredNotifications() const
{
    return m_State->Contents.Delivered;
}

// Called by the frame hook, on the list as the last answer or cancel left it.
void SimulatedLocalNotifications::DeliverDue()
{
    State& state = *m_State;
    // Done before the early returns, so it also happens in frames with nothing scheduled.
    state.Desktop.CollectFinished();
    if (state.Contents.Scheduled.empty())
        return;
    // Triggers count whole seconds, so the clock is cut down to them: at 4.9 seconds a trigger for
    // second 5 still waits, and at 5.0 it is due.
    const auto now = std::chrono::floor<std::chrono::seconds>(Engine::Clock::LocalNow());
    std::vector<LocalNotification>& scheduled = state.Contents.Scheduled;
    // Pending entries move to the front and due ones to the back, both in their old order. Entries
    // due together are thus delivered in the order they were scheduled, not by fire time.
    const auto due =
        std::stable_partition(scheduled.begin(), scheduled.end(),
                              [&](const LocalNotification& _n) { return FireTime(_n.Trigger) > now; });
    // Without this return the file would be written in every frame that has something scheduled.
    if (due == scheduled.end())
        return;
    for (auto it = due; it != scheduled.end(); ++it)
    {
        Record("delivered", {{"id", it->Identifier}});
        if (state.DesktopDisplay)
            Record("desktop_shown",
                   {{"id", it->Identifier}, {"shown", state.Desktop.Show(it->Title, it->Body)}});
        // The entry is moved from here, so the records above must come first.
        state.Contents.Delivered.push_back(std::move(*it));
    }
    scheduled.erase(due, scheduled.end());
    state.Save();
}

eAuthorizationStatus SimulatedLocalNotifications::Status() const
{
    return m_State->Status;
}

std::string SimulatedLocalNotifications::FilePath() const
{
    return m_State->FilePath();
}

// Changes memory only: nothing is saved or recorded, and answers still queued see the new status.
void SimulatedLocalNotifications::SetStatus(eAuthorizationStatus _status)
{
    m_State->Status = _status;
}

void SimulatedLocalNotifications::SetRequestAnswer(eAuthorizationStatus _answer)
{
    m_State->Answer = _answer;
}

// Like the other two plans, it applies to later calls; those already made have taken their
// response.
void SimulatedLocalNotifications::SetSettingsPlan(ResponsePlan _plan)
{
    m_State->SettingsPlan = std::move(_plan);
}

void SimulatedLocalNotifications::SetRequestPlan(ResponsePlan _plan)
{
    m_State->RequestPlan = std::move(_plan);
}

void SimulatedLocalNotifications::SetSchedulePlan(ResponsePlan _plan)
{
    m_State->SchedulePlan = std::move(_plan);
}

void SimulatedLocalNotifications::SetDesktopDisplay(bool _enabled)
{
    m_State->DesktopDisplay = _enabled;
}

} // namespace Platform
