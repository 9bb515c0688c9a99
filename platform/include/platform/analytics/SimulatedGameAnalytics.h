#pragma once

#include "platform/analytics/GameAnalyticsService.h"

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
class SimulatedGameAnalytics : public GameAnalyticsService
{
public:
    // Reads its settings from the "game-analytics" section.
    SimulatedGameAnalytics();

    void SetInitializePlan(ResponsePlan _plan) { m_InitializePlan = std::move(_plan); }
    void SetRemoteConfigsPlan(ResponsePlan _plan) { m_RemoteConfigsPlan = std::move(_plan); }
    void SetRemoteValue(const std::string& _key, const std::string& _value) { m_RemoteValues[_key] = _value; }

    void Initialize() override;
    bool IsInitialized() const override { return m_IsInitialized; }
    void SetGlobalCustomEventFields(const GACustomFields& _fields) override;
    void NewDesignEvent(std::string_view _eventId, float _value, const GACustomFields& _fields) override;
    void NewProgressionEvent(eGAProgressionStatus _status, std::string_view _progression1,
                             std::string_view _progression2, std::string_view _progression3, int _score) override;
    void NewResourceEvent(eGAResourceFlowType _flow, std::string_view _currency, float _amount,
                          std::string_view _itemType, std::string_view _itemId) override;
    void NewBusinessEvent(std::string_view _currency, int _amount, std::string_view _itemType,
                          std::string_view _itemId, std::string_view _cartType) override;
    void NewAdEvent(eGAAdAction _action, eGAAdType _adType, std::string_view _adNetwork,
                    std::string_view _placement) override;
    void NewAdEvent(eGAAdAction _action, eGAAdType _adType, std::string_view _adNetwork,
                    std::string_view _placement, eGAAdError _noAdReason) override;
    void NewErrorEvent(eGAErrorSeverity _severity, std::string_view _message) override;
    void SubscribeImpressionRevenue() override;
    bool IsRemoteConfigsReady() const override { return m_IsRemoteConfigsReady; }
    std::string GetRemoteConfigsValueAsString(std::string_view _key, std::string_view _default) const override;

    const GACustomFields& GlobalCustomEventFields() const { return m_GlobalFields; }

private:
    void RequestRemoteConfigs();

    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
    ResponsePlan m_InitializePlan;
    ResponsePlan m_RemoteConfigsPlan;
    std::map<std::string, std::string, std::less<>> m_RemoteValues;
    GACustomFields m_GlobalFields;
    bool m_IsInitialized = false;
    bool m_IsRemoteConfigsReady = false;
};

} // namespace Platform
