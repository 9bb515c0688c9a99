/*
 * Simulates an app-analytics and remote-config backend: requests go to the analytics records, and
 * asynchronous ones are answered later through Detail::Answer. A fetch runs from FetchAndActivate
 * to CompleteFetch, which checks the stored time of the last success against the minimum interval
 * and then loads the parameter files into the active values. GetValue looks in those first and in
 * the defaults second. Continuations run on a short-lived worker thread while the answering thread
 * waits for them. The mutex guards the plans, settings, defaults, active values and fetch info,
 * and is released before a continuation runs, so a continuation may call back into the service.
 */
#include "platform/analytics/SimulatedAppAnalytics.h"

#include "SimulatedAnswer.h"

#include <engine/Application.h>
#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace Platform
{
namespace
{

constexpr std::string_view kService = AppAnalyticsService::kServiceName;

// The error code counts only when the outcome is not Succeeds. A failure with code 4 gives
// UpdateRequired; a code without a case, such as 0 or 9, gives Other.
eDependencyStatus DependencyStatusOf(const SimulatedResponse& _response)
{
    if (_response.Outcome == eSimulatedOutcome::Succeeds)
        return eDependencyStatus::Available;
    switch (_response.ErrorCode)
    {
    case 1:
        return eDependencyStatus::Disabled;
    case 2:
        return eDependencyStatus::Invalid;
    case 3:
        return eDependencyStatus::Missing;
    case 4:
        return eDependencyStatus::UpdateRequired;
    default:
        return eDependencyStatus::Other;
    }
}

// Used only for a response that fails. Code 2 gives Throttled, the same reason CompleteFetch sets
// itself when a fetch comes too early; a code without a case gives Error.
eFetchFailureReason FailureReasonOf(const SimulatedResponse& _response)
{
    switch (_response.ErrorCode)
    {
    case 1:
        return eFetchFailureReason::Invalid;
    case 2:
        return eFetchFailureReason::Throttled;
    default:
        return eFetchFailureReason::Error;
    }
}

// A bare file name: no folder part, so that a setting cannot reach outside the data folder.
bool IsPlainFileName(std::string_view _name)
{
    return !_name.empty() && _name != "." && _name != ".." &&
           _name.find_first_of("/\\") == std::string_view::npos;
}

// Does no checking of its own: the names passed in are constants or have gone through
// IsPlainFileName in the constructor.
std::string DataFile(std::string_view _name)
{
    return Engine::Application::persistentDataPath() + "/" + std::string(_name);
}

// An empty file gives an empty string, while a missing or unopenable one gives nullopt, so callers
// can tell the two apart.
std::optional<std::string> ReadText(const std::string& _path)
{
    // With the error_code overload a path that cannot be examined counts as "not a file" instead
    // of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(_path, error))
        return std::nullopt;
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Inserting rdbuf() does not change the flags of `in`, so this catches a file that exists but
    // could not be opened.
    if (!in && !in.eof())
        return std::nullopt;
    return std::move(text).str();
}

std::string Trimmed(std::string_view _text)
{
    // For " ab\n" first is 1 and last is 2, so two characters from index 1 are kept. Text of
    // nothing but whitespace gives an empty string.
    const auto first = _text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = _text.find_last_not_of(" \t\r\n");
    return std::string(_text.substr(first, last - first + 1));
}

nlohmann::json ParametersJson(const std::vector<AnalyticsParameter>& _parameters)
{
    nlohmann::json json = nlohmann::json::object();
    // The visitor stores each value under its own JSON type, so numbers stay numbers. If a name
    // occurs twice, the later value wins.
    for (const AnalyticsParameter& parameter : _parameters)
        std::visit([&](const auto& _value) { json[parameter.Name] = _value; }, parameter.Value);
    return json;
}

} // namespace

SimulatedAppAnalytics::SimulatedAppAnalytics()
    : m_DependenciesPlan(ServiceSettings::GetPlan(kService, "dependencies", ResponsePlan())),
      m_DefaultsPlan(ServiceSettings::GetPlan(kService, "set-defaults", ResponsePlan())),
      m_FetchPlan(ServiceSettings::GetPlan(kService, "fetch", ResponsePlan())),
      m_FetchPending(ServiceSettings::GetBool(kService, "fetch-pending", false)),
      m_ParametersFile(ServiceSettings::GetString(kService, "parameters-file", kDefaultParametersFile))
{
    // The name is joined to the data folder on every read, so it is checked once here. An empty
    // name or one such as "../x.json" is replaced by the default with a warning, and the service
    // still starts.
    if (!IsPlainFileName(m_ParametersFile))
    {
        Engine::Debug::LogWarning(fmt::format(
            "app-analytics: the parameters file must be a plain file name in the data folder; using {0}",
            kDefaultParametersFile));
        m_ParametersFile = kDefaultParametersFile;
    }
}

// Joining at once means the work runs off the calling thread yet is finished when this returns,
// which is why callers may capture locals by reference. The work must not wait for the calling
// thread, as that would deadlock, and an exception leaving it ends the program.
void SimulatedAppAnalytics::RunOnWorker(const std::function<void()>& _work)
{
    std::thread worker(_work);
    worker.join();
}

void SimulatedAppAnalytics::CheckDependencies(std::function<void(eDependencyStatus)> _continuation)
{
    SimulatedResponse response;
    {
        // The lock covers only taking the next planned response; recording and scheduling are done
        // without it.
        std::lock_guard lock(m_Mutex);
        response = m_DependenciesPlan.Next();
    }
    Detail::RecordAnalytics(kService, "check_dependencies");
    Detail::Answer(
        response, m_Life,
        [response, continuation = std::move(_continuation)]
        {
            // The response is captured by value because this runs after CheckDependencies has
            // returned.
            const eDependencyStatus status = DependencyStatusOf(response);
            Detail::RecordAnalytics(kService, "dependencies_checked", {{"status", ToString(status)}});
            if (continuation)
                RunOnWorker([&] { continuation(status); });
        });
}

void SimulatedAppAnalytics::SetAnalyticsCollectionEnabled(bool _enabled)
{
    {
        std::lock_guard lock(m_Mutex);
        m_CollectionEnabled = _enabled;
    }
    Detail::RecordAnalytics(kService, "set_analytics_collection_enabled", {{"enabled", _enabled}});
}

bool SimulatedAppAnalytics::IsCollectionEnabled() const
{
    std::lock_guard lock(m_Mutex);
    return m_CollectionEnabled;
}

void SimulatedAppAnalytics::ObtainDefaultInstance()
{
    Detail::RecordAnalytics(kService, "default_instance");
}

void SimulatedAppAnalytics::LogEvent(std::string_view _name,
                                     const std::vector<AnalyticsParameter>& _parameters)
{
    Detail::RecordAnalytics(kService, "log_event",
                            {{"name", _name}, {"parameters", ParametersJson(_parameters)}});
}

void SimulatedAppAnalytics::SetDefaultsAsync(const std::map<std::string, std::string>& _defaults,
                                             std::function<void()> _continuation)
{
    SimulatedResponse response;
    {
        std::lock_guard lock(m_Mutex);
        // Replaces the whole earlier set at once, before the answer arrives, so GetValue can
        // already fall back on the new defaults. Copying by range is needed because the map passed
        // in has a different comparator from one that can be searched by string_view.
        m_Defaults = {_defaults.begin(), _defaults.end()};
        response = m_DefaultsPlan.Next();
    }
    Detail::RecordAnalytics(kService, "set_defaults", {{"defaults", _defaults}});
    Detail::Answer(response, m_Life,
                   [response, continuation = std::move(_continuation)]
                   {
                       // The outcome only shows in the record; the continuation runs after a
                       // planned failure too.
                       Detail::RecordAnalytics(kService, "defaults_set", Detail::OutcomeJson(response));
                       if (continuation)
                           RunOnWorker(continuation);
                   });
}

void SimulatedAppAnalytics::SetConfigSettingsAsync(const RemoteConfigSettings& _settings,
                                                   std::function<void()> _continuation)
{
    {
        std::lock_guard lock(m_Mutex);
        // Takes effect immediately: a fetch already waiting for its answer will use the new
        // minimum interval, since CompleteFetch reads the settings when it runs.
        m_Settings = _settings;
    }
    Detail::RecordAnalytics(kService, "set_config_settings",
                            {{"fetch_timeout_ms", _settings.FetchTimeoutInMilliseconds},
                             {"minimum_fetch_interval_ms", _settings.MinimumFetchIntervalInMilliseconds}});
    // This call has no plan of its own, so a default-constructed response decides when it is
    // answered.
    Detail::Answer(SimulatedResponse(), m_Life,
                   [continuation = std::move(_continuation)]
                   {
                       Detail::RecordAnalytics(kService, "config_settings_set");
                       if (continuation)
                           RunOnWorker(continuation);
                   });
}

// The response is chosen now, but the interval check and the file reads happen when the answer is
// due. CompleteFetch ends before the continuation starts, so Info and GetValue already show the
// result there.
void SimulatedAppAnalytics::FetchAndActivate(std::function<void(bool)> _continuation)
{
    SimulatedResponse response;
    {
        std::lock_guard lock(m_Mutex);
        response = m_FetchPlan.Next();
    }
    Detail::RecordAnalytics(kService, "fetch_and_activate");
    // The lambda may hold a bare `this` because Answer drops it once m_Life has expired.
    Detail::Answer(response, m_Life,
                   [this, response, continuation = std::move(_continuation)]
                   {
                       const bool activated = CompleteFetch(response);
                       if (continuation)
                           RunOnWorker([&] { continuation(activated); });
                   });
}

// Ends in one of four ways: pending, a planned failure, throttled by the interval, or success.
// Only success replaces the active values and returns true; the others leave the earlier values
// being served.
bool SimulatedAppAnalytics::CompleteFetch(const SimulatedResponse& _response)
{
    const Engine::Clock::LocalTime now = Engine::Clock::LocalNow();
    RemoteConfigInfo info;
    {
        std::lock_guard lock(m_Mutex);
        // Starting from the previous info keeps the fields that this result does not set, so a
        // failure still shows the FetchTime of the last success.
        info = m_Info;
    }
    bool activated = false;
    // The pending setting is tested first and so hides whatever outcome the plan gave.
    if (m_FetchPending)
    {
        info.LastFetchStatus = eLastFetchStatus::Pending;
    }
    else if (_response.Outcome == eSimulatedOutcome::Fails)
    {
        info.LastFetchStatus = eLastFetchStatus::Failure;
        info.LastFetchFailureReason = FailureReasonOf(_response);
    }
    else
    {
        std::uint64_t interval = 0;
        {
            std::lock_guard lock(m_Mutex);
            // Copied out so that the file access below runs without the lock.
            interval = m_Settings.MinimumFetchIntervalInMilliseconds;
        }
        const std::optional<Engine::Clock::LocalTime> last = LastSuccessfulFetch();
        // With an interval of 3600000 ms and a last success at 10:00, allowed is 11:00: a fetch at
        // 10:30 is throttled until then, and one at exactly 11:00 goes through. Without a stored
        // time there is no throttling.
        const Engine::Clock::LocalTime allowed =
            last ? *last + std::chrono::milliseconds(interval) : Engine::Clock::LocalTime{};
        if (last && now < allowed)
        {
            info.LastFetchStatus = eLastFetchStatus::Failure;
            info.LastFetchFailureReason = eFetchFailureReason::Throttled;
            info.ThrottledEndTime = allowed;
        }
        else
        {
            info.LastFetchStatus = eLastFetchStatus::Success;
            info.FetchTime = now;
            // The time is kept before the parameters are read, so a missing or malformed
            // parameters file still counts as a successful fetch and starts a new interval.
            KeepSuccessfulFetch(now);
            auto parameters = ReadParameters();
            // Taken only after the files are read, and released at the end of this block, before
            // the lock for m_Info is taken.
            std::lock_guard lock(m_Mutex);
            m_Active = std::move(parameters);
            activated = true;
        }
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Info = info;
    }
    nlohmann::json fields = {{"status", ToString(info.LastFetchStatus)}, {"activated", activated}};
    // The reason is written only for a failure, because the copied info may still carry one from
    // an earlier fetch.
    if (info.LastFetchStatus == eLastFetchStatus::Failure)
        fields["failure_reason"] = ToString(info.LastFetchFailureReason);
    Detail::RecordAnalytics(kService, "fetched", std::move(fields));
    return activated;
}

// Reads the file each time instead of a member, so the minimum interval also holds across
// restarts. A missing, malformed or non-integer entry counts as no earlier fetch.
std::optional<Engine::Clock::LocalTime> SimulatedAppAnalytics::LastSuccessfulFetch() const
{
    const std::optional<std::string> text = ReadText(DataFile(kStateFile));
    if (!text)
        return std::nullopt;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object test
    // below.
    const nlohmann::json state = nlohmann::json::parse(*text, nullptr, false);
    if (!state.is_object() || !state.contains("last_fetch_us") || !state["last_fetch_us"].is_number_integer())
        return std::nullopt;
    return Engine::Clock::LocalTime(std::chrono::microseconds(state["last_fetch_us"].get<std::int64_t>()));
}

void SimulatedAppAnalytics::KeepSuccessfulFetch(Engine::Clock::LocalTime _time) const
{
    // Without a data folder the path would point at the file system root, so nothing is kept.
    if (Engine::Application::persistentDataPath().empty())
        return;
    std::ofstream out(DataFile(kStateFile), std::ios::binary | std::ios::trunc);
    // Writes the raw tick count, so LocalTime must count in microseconds to match what
    // LastSuccessfulFetch reads.
    out << nlohmann::json{{"last_fetch_us", _time.time_since_epoch().count()}}.dump() << '\n';
    if (!out)
        Engine::Debug::LogWarning("app-analytics: the time of the last fetch could not be kept");
}

// Builds the set afresh from two files: the JSON object first, then the export file for its one
// parameter. Entries that are not strings are skipped with a warning, and the rest are still
// served.
std::map<std::string, std::string, std::less<>> SimulatedAppAnalytics::ReadParameters() const
{
    std::map<std::string, std::string, std::less<>> parameters;
    if (const std::optional<std::string> text = ReadText(DataFile(m_ParametersFile)))
    {
        const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_object())
            Engine::Debug::LogWarning(fmt::format(
                "app-analytics: {0} is not a JSON object; no parameter is served", m_ParametersFile));
        else
            for (const auto& [name, value] : json.items())
                if (value.is_string())
                    parameters[name] = value.get<std::string>();
                else
                    Engine::Debug::LogWarning(
                        fmt::format("app-analytics: parameter \"{0}\" is not text and is left out", name));
    }
    // The JSON file has priority. The export file fills in when that file is absent, or when its
    // entry was left out for not being text; trimming drops the newline a text file usually ends
    // with.
    if (!parameters.contains(kDevelopmentExportParameter))
        if (const std::optional<std::string> text = ReadText(DataFile(kDevelopmentExportFile)))
            parameters[std::string(kDevelopmentExportParameter)] = Trimmed(*text);
    return parameters;
}

RemoteConfigInfo SimulatedAppAnalytics::Info() const
{
    std::lock_guard lock(m_Mutex);
    return m_Info;
}

// An active value hides the default even when it is empty. A name found in neither map gives an
// empty string, which the caller cannot tell from an empty value.
std::string SimulatedAppAnalytics::GetValue(std::string_view _name) const
{
    std::string value;
    {
        std::lock_guard lock(m_Mutex);
        if (const auto active = m_Active.find(_name); active != m_Active.end())
            value = active->second;
        else if (const auto fallback = m_Defaults.find(_name); fallback != m_Defaults.end())
            value = fallback->second;
    }
    // Only the length is recorded, not the value itself.
    Detail::RecordAnalytics(kService, "get_value", {{"name", _name}, {"length", value.size()}});
    return value;
}

} // namespace Platform
