#pragma once

#include "platform/analytics/GameAnalyticsTypes.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform
{

// The game-analytics service: design, progression, resource, business, ad and error events with global custom
// fields, and remote values by key. Main thread only.
class GameAnalyticsService
{
public:
    static constexpr std::string_view kServiceName = "game-analytics";

    virtual ~GameAnalyticsService() = default;

    // The service in use: the simulation unless a test installed another.
    static GameAnalyticsService& Instance();
    // Replaces the service in use; null puts a fresh simulation in (tests).
    static void SetInstance(std::unique_ptr<GameAnalyticsService> _service);
    static void Reset() { SetInstance(nullptr); }

    virtual void Initialize() = 0;
    // True once the initialisation has been carried out.
    virtual bool IsInitialized() const = 0;

    virtual void SetGlobalCustomEventFields(const GACustomFields& _fields) = 0;
    virtual void NewDesignEvent(std::string_view _eventId, float _value, const GACustomFields& _fields) = 0;
    virtual void NewProgressionEvent(eGAProgressionStatus _status, std::string_view _progression1,
                                     std::string_view _progression2, std::string_view _progression3,
                                     int _score) = 0;
    virtual void NewResourceEvent(eGAResourceFlowType _flow, std::string_view _currency, float _amount,
                                  std::string_view _itemType, std::string_view _itemId) = 0;
    // `_amount` in minor units (cents).
    virtual void NewBusinessEvent(std::string_view _currency, int _amount, std::string_view _itemType,
                                  std::string_view _itemId, std::string_view _cartType) = 0;
    virtual void NewAdEvent(eGAAdAction _action, eGAAdType _adType, std::string_view _adNetwork,
                            std::string_view _placement) = 0;
    virtual void NewAdEvent(eGAAdAction _action, eGAAdType _adType, std::string_view _adNetwork,
                            std::string_view _placement, eGAAdError _noAdReason) = 0;
    virtual void NewErrorEvent(eGAErrorSeverity _severity, std::string_view _message) = 0;
    // Subscribes to the ad mediation SDK's impression-level revenue reports.
    virtual void SubscribeImpressionRevenue() = 0;

    virtual bool IsRemoteConfigsReady() const = 0;
    // The remote value of `_key`, or `_default` when there is none.
    virtual std::string GetRemoteConfigsValueAsString(std::string_view _key, std::string_view _default) const = 0;
};

} // namespace Platform
