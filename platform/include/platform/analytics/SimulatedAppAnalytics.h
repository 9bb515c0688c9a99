#pragma once

#include "platform/analytics/AppAnalyticsService.h"

#include <platform/core/ServiceSettings.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Platform
{

// The app-analytics service of desktop and headless runs. Records every call and callback; each asynchronous
// call answers after the configured latency, and its continuation then runs on a worker thread while the main
// thread waits for it, so a run repeats exactly.
//
// Settings section "app-analytics":
//   "dependencies": response plan of the dependency check; a failure's code gives the status (1 disabled,
//       2 invalid, 3 missing, 4 update required, any other: other);
//   "set-defaults", "fetch": response plans; a failed fetch's code gives the reason (1 invalid, 2 throttled,
//   any
//       other: error); a fetch made within the minimum fetch interval of the last successful one is throttled
//       (the time of that fetch is kept in "app-analytics-state.json" in the data folder);
//   "fetch-pending": true makes every answered fetch end with the status pending;
//   "parameters-file": the file in the data folder whose JSON object of texts is activated by a successful
//   fetch
//       (default "RemoteParameters.json"); a "RemoteData.json" there is served as "Parameters_Default" unless
//       that file names it.
class SimulatedAppAnalytics : public AppAnalyticsService
{
public:
    static constexpr std::string_view kStateFile = "app-analytics-state.json";
    static constexpr std::string_view kDefaultParametersFile = "RemoteParameters.json";
    static constexpr std::string_view kDevelopmentExportFile = "RemoteData.json";
    static constexpr std::string_view kDevelopmentExportParameter = "Parameters_Default";

    // Reads its settings from the "app-analytics" section.
    SimulatedAppAnalytics();

    void SetDependenciesPlan(ResponsePlan _plan) { m_DependenciesPlan = std::move(_plan); }
    void SetDefaultsPlan(ResponsePlan _plan) { m_DefaultsPlan = std::move(_plan); }
    void SetFetchPlan(ResponsePlan _plan) { m_FetchPlan = std::move(_plan); }
    void SetFetchPending(bool _pending) { m_FetchPending = _pending; }

    void CheckDependencies(std::function<void(eDependencyStatus)> _continuation) override;
    void SetAnalyticsCollectionEnabled(bool _enabled) override;
    void ObtainDefaultInstance() override;
    void LogEvent(std::string_view _name, const std::vector<AnalyticsParameter>& _parameters) override;
    void SetDefaultsAsync(const std::map<std::string, std::string>& _defaults,
                          std::function<void()> _continuation) override;
    void SetConfigSettingsAsync(const RemoteConfigSettings& _settings,
                                std::function<void()> _continuation) override;
    void FetchAndActivate(std::function<void(bool)> _continuation) override;
    RemoteConfigInfo Info() const override;
    std::string GetValue(std::string_view _name) const override;

    bool IsCollectionEnabled() const;

private:
    // Runs `_work` on a worker thread and waits for it.
    static void RunOnWorker(const std::function<void()>& _work);
    // Main thread, when a fetch is answered: the new info and whether values were activated.
    bool CompleteFetch(const SimulatedResponse& _response);
    std::optional<Engine::Clock::LocalTime> LastSuccessfulFetch() const;
    void KeepSuccessfulFetch(Engine::Clock::LocalTime _time) const;
    std::map<std::string, std::string, std::less<>> ReadParameters() const;

    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
    mutable std::mutex m_Mutex; // guards everything below
    ResponsePlan m_DependenciesPlan;
    ResponsePlan m_DefaultsPlan;
    ResponsePlan m_FetchPlan;
    bool m_FetchPending = false;
    std::string m_ParametersFile;
    bool m_CollectionEnabled = false;
    RemoteConfigSettings m_Settings;
    RemoteConfigInfo m_Info;
    std::map<std::string, std::string, std::less<>> m_Defaults;
    std::map<std::string, std::string, std::less<>> m_Active;
};

} // namespace Platform
