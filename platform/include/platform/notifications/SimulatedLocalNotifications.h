#pragma once

#include "platform/core/ServiceSettings.h"
#include "platform/notifications/DesktopNotifier.h"
#include "platform/notifications/ILocalNotifications.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

// The local-notification service simulated in the process. Pending and delivered notifications are kept in
// memory and in "notifications.json" of the data folder (rewritten atomically on every change); a pending
// notification is delivered once the local clock reaches its trigger, checked once per frame. Every call and
// answer is recorded (channel Services, service "notifications").
//
// Settings (section "notifications"):
//   "status": the permission before any request, a status name (default "NotDetermined");
//   "answer": the player's choice at the prompt (default "Authorized"; "NotDetermined" = dismissed);
//   "settings", "request", "schedule": response plans of the three answers (latency, "never"); a failing
//     schedule answers with its message as the error, the other two carry no error and answer anyway;
//   "desktop": show delivered notifications with notify-send when it is on PATH (default false).
class SimulatedLocalNotifications final : public ILocalNotifications
{
public:
    static constexpr std::string_view kService = "notifications";
    static constexpr std::string_view kFileName = "notifications.json";
    static constexpr std::string_view kNotAllowedError =
        "Notifications are not allowed for this application.";
    static constexpr std::string_view kInvalidTriggerError =
        "The calendar trigger is not a valid date and time.";

    // Reads the settings and the file in `_folder`; without one, the file of the data folder as it is at each
    // read and write.
    explicit SimulatedLocalNotifications(std::string _folder = {});
    ~SimulatedLocalNotifications() override;
    SimulatedLocalNotifications(const SimulatedLocalNotifications&) = delete;
    SimulatedLocalNotifications& operator=(const SimulatedLocalNotifications&) = delete;

    void GetNotificationSettings(SettingsCallback _onAnswer) override;
    void RequestAuthorization(const AuthorizationOptions& _options, AuthorizationCallback _onAnswer) override;
    void Schedule(const LocalNotification& _notification, ScheduleCallback _onAnswer) override;
    void CancelAllScheduled() override;
    void RemoveAllDelivered() override;
    std::vector<LocalNotification> ScheduledNotifications() const override;
    std::vector<LocalNotification> DeliveredNotifications() const override;

    // Delivers every pending notification whose trigger the local clock has reached (the frame hook's work).
    void DeliverDue();

    eAuthorizationStatus Status() const;
    std::string FilePath() const;

    // Direct configuration (tests).
    void SetStatus(eAuthorizationStatus _status);
    void SetRequestAnswer(eAuthorizationStatus _answer);
    void SetSettingsPlan(ResponsePlan _plan);
    void SetRequestPlan(ResponsePlan _plan);
    void SetSchedulePlan(ResponsePlan _plan);
    void SetDesktopDisplay(bool _enabled);

private:
    struct State;

    void EnsureFrameHook();

    // Shared with the answers in the queue, which do nothing once the simulation is gone.
    std::shared_ptr<State> m_State;
    int m_HookId = 0;
};

} // namespace Platform
