#pragma once

#include <engine/Clock.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform
{

// Outcome of the dependency check of the app-analytics service.
enum class eDependencyStatus
{
    Available,
    Disabled,
    Invalid,
    Missing,
    UpdateRequired,
    Other,
};

enum class eLastFetchStatus
{
    Success,
    Failure,
    Pending,
};

enum class eFetchFailureReason
{
    Invalid,
    Throttled,
    Error,
};

// What the service knows of its last fetch. Times are local wall times.
struct RemoteConfigInfo
{
    eLastFetchStatus LastFetchStatus = eLastFetchStatus::Pending;
    eFetchFailureReason LastFetchFailureReason = eFetchFailureReason::Invalid;
    Engine::Clock::LocalTime ThrottledEndTime{};
    Engine::Clock::LocalTime FetchTime{};
};

struct RemoteConfigSettings
{
    std::uint64_t FetchTimeoutInMilliseconds = 0;
    std::uint64_t MinimumFetchIntervalInMilliseconds = 0;
};

// One event parameter: text, or a number for numeric parameters such as a revenue "value".
struct AnalyticsParameter
{
    std::string Name;
    std::variant<std::string, double> Value;
};

std::string_view ToString(eDependencyStatus _status);
std::string_view ToString(eLastFetchStatus _status);
std::string_view ToString(eFetchFailureReason _reason);

// The app-analytics service with its remote configuration: named events, and remote parameters fetched and
// activated from a server. The continuations of the asynchronous calls run on the service's worker thread:
// they may only issue the next request, write to the engine log and set atomic flags. The other calls may be
// made from the main thread or from a continuation.
class AppAnalyticsService
{
public:
    static constexpr std::string_view kServiceName = "app-analytics";

    virtual ~AppAnalyticsService() = default;

    // The service in use: the simulation unless a test installed another.
    static AppAnalyticsService& Instance();
    // Replaces the service in use; null puts a fresh simulation in (tests). Main thread only.
    static void SetInstance(std::unique_ptr<AppAnalyticsService> _service);
    static void Reset() { SetInstance(nullptr); }

    virtual void CheckDependencies(std::function<void(eDependencyStatus)> _continuation) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool _enabled) = 0;
    // Makes the default app instance the one the calls below use.
    virtual void ObtainDefaultInstance() = 0;

    virtual void LogEvent(std::string_view _name, const std::vector<AnalyticsParameter>& _parameters) = 0;

    virtual void SetDefaultsAsync(const std::map<std::string, std::string>& _defaults,
                                  std::function<void()> _continuation) = 0;
    // Applies at once; the continuation (optional) only reports that the request went through.
    virtual void SetConfigSettingsAsync(const RemoteConfigSettings& _settings,
                                        std::function<void()> _continuation = {}) = 0;
    // The continuation receives whether newly fetched values were activated.
    virtual void FetchAndActivate(std::function<void(bool)> _continuation) = 0;
    virtual RemoteConfigInfo Info() const = 0;
    // The active value of the parameter, else its default, else empty text.
    virtual std::string GetValue(std::string_view _name) const = 0;
};

} // namespace Platform
