#pragma once

#include "platform/analytics/GameEventsService.h"

#include <platform/core/ServiceSettings.h>

#include <map>
#include <memory>
#include <string>

namespace Platform
{

// The game-analytics service of desktop and headless runs. Records every call; the initialisation and the
// remote values answer after the configured latency. Settings section "game-analytics":
//   "initialize": response plan of Initialize (fails or never: the service stays uninitialised);
//   "remote-configs": response plan of the remote values, asked once the initialisation succeeded (fails or
//       never: they never become ready);
//   "remote-values": {"key": "text", ...}.
class SimulatedGameEvents : public GameEventsService
{
public:
    // Reads its settings from the "game-analytics" section.
    SimulatedGameEvents();

    void SetInitializePlan(ResponsePlan _plan) { m_InitializePlan = std::move(_plan); }
    void SetRemoteConfigsPlan(ResponsePlan _plan) { m_RemoteConfigsPlan = std::move(_plan); }
    void SetRemoteValue(const std::string& _key, const std::string& _value) { m_RemoteValues[_key] = _value; }

    void Initialize() override;
    bool IsInitialized() const override { return m_IsInitialized; }
    void SetGlobalFields(const CustomEventFields& _fields) override;
    void NewDesignEvent(std::string_view _eventId, float _value, const CustomEventFields& _fields) override;
    void NewProgressionEvent(eAnalyticsProgressionStatus _status, std::string_view _progression1,
                             std::string_view _progression2, std::string_view _progression3,
                             int _score) override;
    void NewResourceEvent(eAnalyticsResourceFlowType _flow, std::string_view _currency, float _amount,
                          std::string_view _itemType, std::string_view _itemId) override;
    void NewBusinessEvent(std::string_view _currency, int _amount, std::string_view _itemType,
                          std::string_view _itemId, std::string_view _cartType) override;
    void NewAdEvent(eAnalyticsAdAction _action, eAnalyticsAdType _adType, std::string_view _adNetwork,
                    std::string_view _placement) override;
    void NewAdEvent(eAnalyticsAdAction _action, eAnalyticsAdType _adType, std::string_view _adNetwork,
                    std::string_view _placement, eAnalyticsAdError _noAdReason) override;
    void NewErrorEvent(eAnalyticsErrorSeverity _severity, std::string_view _message) override;
    void SubscribeImpressionRevenue() override;
    bool IsRemoteConfigsReady() const override { return m_IsRemoteConfigsReady; }
    std::string GetRemoteConfigsValueAsString(std::string_view _key,
                                              std::string_view _default) const override;

    const CustomEventFields& GlobalFields() const { return m_GlobalFields; }

private:
    void RequestRemoteConfigs();

    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
    ResponsePlan m_InitializePlan;
    ResponsePlan m_RemoteConfigsPlan;
    std::map<std::string, std::string, std::less<>> m_RemoteValues;
    CustomEventFields m_GlobalFields;
    bool m_IsInitialized = false;
    bool m_IsRemoteConfigsReady = false;
};

} // namespace Platform
