#pragma once

#include "platform/analytics/GameEventsTypes.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform
{

// The game-analytics service: design, progression, resource, business, ad and error events with global custom
// fields, and remote values by key. Main thread only.
class GameEventsService
{
public:
    static constexpr std::string_view kServiceName = "game-analytics";

    virtual ~GameEventsService() = default;

    // The service in use: the simulation unless a test installed another.
    static GameEventsService& Instance();
    // Replaces the service in use; null puts a fresh simulation in (tests).
    static void SetInstance(std::unique_ptr<GameEventsService> _service);
    static void Reset() { SetInstance(nullptr); }

    virtual void Initialize() = 0;
    // True once the initialisation has been carried out.
    virtual bool IsInitialized() const = 0;

    virtual void SetGlobalFields(const CustomEventFields& _fields) = 0;
    virtual void NewDesignEvent(std::string_view _eventId, float _value,
                                const CustomEventFields& _fields) = 0;
    virtual void NewProgressionEvent(eAnalyticsProgressionStatus _status, std::string_view _progression1,
                                     std::string_view _progression2, std::string_view _progression3,
                                     int _score) = 0;
    virtual void NewResourceEvent(eAnalyticsResourceFlowType _flow, std::string_view _currency, float _amount,
                                  std::string_view _itemType, std::string_view _itemId) = 0;
    // `_amount` in minor units (cents).
    virtual void NewBusinessEvent(std::string_view _currency, int _amount, std::string_view _itemType,
                                  std::string_view _itemId, std::string_view _cartType) = 0;
    virtual void NewAdEvent(eAnalyticsAdAction _action, eAnalyticsAdType _adType, std::string_view _adNetwork,
                            std::string_view _placement) = 0;
    virtual void NewAdEvent(eAnalyticsAdAction _action, eAnalyticsAdType _adType, std::string_view _adNetwork,
                            std::string_view _placement, eAnalyticsAdError _noAdReason) = 0;
    virtual void NewErrorEvent(eAnalyticsErrorSeverity _severity, std::string_view _message) = 0;
    // Subscribes to the ad mediation SDK's impression-level revenue reports.
    virtual void SubscribeImpressionRevenue() = 0;

    virtual bool IsRemoteConfigsReady() const = 0;
    // The remote value of `_key`, or `_default` when there is none.
    virtual std::string GetRemoteConfigsValueAsString(std::string_view _key,
                                                      std::string_view _default) const = 0;
};

} // namespace Platform
