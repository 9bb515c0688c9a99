/*
 * Brings the remote configuration up through a chain of service callbacks: dependency check,
 * default values, fetch and activation, then a look at the outcome. Each step starts the next from
 * its own callback, so the order holds without blocking the caller. The steps carry the service
 * pointer and a ready flag along instead of the manager, and the flag is raised once a fetch has
 * succeeded or failed.
 */
#include "game/managers/RemoteConfigManager.h"

#include <engine/Log.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>

namespace QF::Game::Managers
{
namespace
{

std::string LocalTimeText(Engine::Clock::LocalTime _time)
{
    // The wall-clock count is relabelled as system time so it prints as it stands, with no zone
    // shift. Flooring to seconds keeps fractions out of %S: 45.9 seconds print as 45.
    const std::chrono::sys_seconds asWall{std::chrono::floor<std::chrono::seconds>(_time.time_since_epoch())};
    return fmt::format("{0:%Y-%m-%d %H:%M:%S}", asWall);
}

} // namespace

Platform::eLastFetchStatus RemoteConfigManager::LastFetchStatus() const
{
    return Platform::AppAnalyticsService::Instance().Info().LastFetchStatus;
}

void RemoteConfigManager::OnCreated()
{
    SingletonManager::OnCreated();
    StartService(&Platform::AppAnalyticsService::Instance(), m_IsRemoteConfigReady);
}

void RemoteConfigManager::StartService(Platform::AppAnalyticsService* _service, const ReadyFlag& _ready)
{
    // The callback captures copies of the pointer and the flag, not the manager, so it does not
    // need the manager to be alive.
    _service->CheckDependencies(
        [_service, _ready](Platform::eDependencyStatus _status)
        {
            _service->SetAnalyticsCollectionEnabled(true);
            if (_status != Platform::eDependencyStatus::Available)
            {
                Engine::Debug::LogError(fmt::format("Could not resolve all app-analytics dependencies: {0}",
                                                    Platform::ToString(_status)));
                // The chain ends here: no instance is obtained, nothing is fetched and the flag is
                // not raised.
                return;
            }
            _service->ObtainDefaultInstance();
            InitializeRemoteConfig(_service, _ready);
        });
}

void RemoteConfigManager::InitializeRemoteConfig(Platform::AppAnalyticsService* _service,
                                                 const ReadyFlag& _ready)
{
    // The fetch starts from the completion callback, so the defaults are in place before fetched
    // values can arrive.
    _service->SetDefaultsAsync({{std::string(kDefaultParameter), std::string()}},
                               [_service, _ready]
                               {
                                   Engine::Debug::Log("Default Remote Config values set.");
                                   FetchAndActivateRemoteConfig(_service, _ready);
                               });
}

void RemoteConfigManager::FetchAndActivateRemoteConfig(Platform::AppAnalyticsService* _service,
                                                       const ReadyFlag& _ready)
{
    _service->SetConfigSettingsAsync({kFetchTimeoutMilliseconds, kMinimumFetchIntervalMilliseconds});
    // Whether new values were activated is ignored; OnFetched judges by the service's fetch status
    // instead.
    _service->FetchAndActivate([_service, _ready](bool /*_activated*/) { OnFetched(_service, _ready); });
}

void RemoteConfigManager::OnFetched(Platform::AppAnalyticsService* _service, const ReadyFlag& _ready)
{
    // One copy serves the whole switch, so status, reason and times come from the same reading.
    const Platform::RemoteConfigInfo info = _service->Info();
    switch (info.LastFetchStatus)
    {
    case Platform::eLastFetchStatus::Pending:
        Engine::Debug::Log("Latest Fetch call still pending.");
        return;
    case Platform::eLastFetchStatus::Failure:
        if (info.LastFetchFailureReason == Platform::eFetchFailureReason::Throttled)
            Engine::Debug::Log("Fetch throttled until " + LocalTimeText(info.ThrottledEndTime));
        else if (info.LastFetchFailureReason == Platform::eFetchFailureReason::Error)
            Engine::Debug::Log("Fetch failed for unknown reason");
        // A failed fetch raises the flag as well: ready means that the attempt is over, not that
        // new values came in. Code that needs to tell the two apart has LastFetchStatus.
        _ready->store(true);
        return;
    case Platform::eLastFetchStatus::Success:
        Engine::Debug::Log(fmt::format("Remote data loaded and ready (last fetch time {0}).",
                                       LocalTimeText(info.FetchTime)));
        _ready->store(true);
        return;
    }
}

} // namespace QF::Game::Managers
