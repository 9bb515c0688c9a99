/*
 * Turns attribution calls into analytics records straight away, with no planned responses or
 * callbacks. InitSdk sets a flag that the tracking calls copy into their records, so an event
 * tracked before initialization is still recorded but can be recognized by `initialized` being
 * false.
 */
#include "platform/analytics/SimulatedAttribution.h"

#include "SimulatedAnswer.h"

#include <nlohmann/json.hpp>

namespace Platform
{
namespace
{

constexpr std::string_view kService = AttributionService::kServiceName;

} // namespace

void SimulatedAttribution::InitSdk(const AttributionConfig& _config)
{
    m_IsInitialized = true;
    // Records whether an app token is present, not the token. An environment other than Production
    // is written as "sandbox".
    Detail::RecordAnalytics(
        kService, "init_sdk",
        {{"has_app_token", !_config.AppToken.empty()},
         {"environment",
          _config.Environment == eAttributionEnvironment::Production ? "production" : "sandbox"}});
}

void SimulatedAttribution::TrackEvent(const AttributionEvent& _event)
{
    Detail::RecordAnalytics(kService, "track_event",
                            {{"event_token", _event.EventToken},
                             {"revenue", _event.Revenue},
                             {"currency", _event.Currency},
                             {"product_id", _event.ProductId},
                             {"initialized", m_IsInitialized}});
}

void SimulatedAttribution::TrackAdRevenue(const AttributionAdRevenue& _adRevenue)
{
    // Starting from an explicit object makes an empty parameter list appear as {} and not as null.
    // Should a key repeat, the later value wins.
    nlohmann::json callbackParameters = nlohmann::json::object();
    for (const auto& [key, value] : _adRevenue.CallbackParameters)
        callbackParameters[key] = value;
    Detail::RecordAnalytics(kService, "track_ad_revenue",
                            {{"source", _adRevenue.Source},
                             {"revenue", _adRevenue.Revenue},
                             {"currency", _adRevenue.Currency},
                             {"network", _adRevenue.AdRevenueNetwork},
                             {"ad_unit", _adRevenue.AdRevenueUnit},
                             {"placement", _adRevenue.AdRevenuePlacement},
                             {"callback_parameters", std::move(callbackParameters)},
                             {"initialized", m_IsInitialized}});
}

} // namespace Platform
