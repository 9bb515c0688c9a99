#pragma once

#include "core/singletons/SingletonManager.h"

#include <platform/analytics/AppAnalyticsService.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

namespace QF::Game::Managers
{

// Starts the app-analytics service with its remote configuration as soon as its scene object is created:
// dependency check, collection on, default parameter, fetch settings, fetch and activate. The continuations
// run on the service's worker thread and only issue the next request, write to the engine log and set the
// ready flag.
//
// Start-up (RemoteConfigSo's step) polls IsRemoteConfigReady once per frame, then reads LastFetchStatus.
class RemoteConfigManager : public Core::Managers::SingletonManager<RemoteConfigManager>
{
public:
    static constexpr std::string_view kDefaultParameter = "Parameters_Default";
    static constexpr std::uint64_t kFetchTimeoutMilliseconds = 0;
    static constexpr std::uint64_t kMinimumFetchIntervalMilliseconds = 3600000;

    // True once the fetch has completed with success or failure; a fetch that ends pending, a failed
    // dependency check or a service that never answers leave it false. Any thread.
    bool IsRemoteConfigReady() const { return m_IsRemoteConfigReady->load(); }
    // The service's status of the last fetch.
    Platform::eLastFetchStatus LastFetchStatus() const;

protected:
    void OnCreated() override;

private:
    using ReadyFlag = std::shared_ptr<std::atomic<bool>>;

    static void StartService(Platform::AppAnalyticsService* _service, const ReadyFlag& _ready);
    static void InitializeRemoteConfig(Platform::AppAnalyticsService* _service, const ReadyFlag& _ready);
    static void FetchAndActivateRemoteConfig(Platform::AppAnalyticsService* _service,
                                             const ReadyFlag& _ready);
    static void OnFetched(Platform::AppAnalyticsService* _service, const ReadyFlag& _ready);

    // Shared with the continuations, which may outlive the manager.
    ReadyFlag m_IsRemoteConfigReady = std::make_shared<std::atomic<bool>>(false);
};

} // namespace QF::Game::Managers
