/*
 * Records game-analytics events and simulates a two-step start: Initialize is answered first, and
 * only its success requests the remote configs, whose success in turn lets the configured remote
 * values be read. Those values are loaded from the settings in the constructor but stay hidden
 * behind the caller's default until then. The event methods write their record at once and do not
 * depend on initialization. The answers change the flags on the main thread without a lock, so the
 * service should be used from that thread.
 */
#include "platform/analytics/SimulatedGameEvents.h"

#include "SimulatedAnswer.h"

#include <engine/Log.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Platform
{
namespace
{

constexpr std::string_view kService = GameEventsService::kServiceName;

// Each value keeps its own JSON type, and an empty set of fields gives {} instead of null.
nlohmann::json FieldsJson(const CustomEventFields& _fields)
{
    nlohmann::json json = nlohmann::json::object();
    for (const auto& field : _fields)
        std::visit([&json, &field](auto _value) { json[field.first] = _value; }, field.second);
    return json;
}

} // namespace

SimulatedGameEvents::SimulatedGameEvents()
    : m_InitializePlan(ServiceSettings::GetPlan(kService, "initialize", ResponsePlan())),
      m_RemoteConfigsPlan(ServiceSettings::GetPlan(kService, "remote-configs", ResponsePlan()))
{
    // value() returns a copy; binding it to a const reference keeps that copy alive until the
    // constructor ends.
    const nlohmann::json& values =
        ServiceSettings::Section(kService).value("remote-values", nlohmann::json::object());
    // A setting of another type, such as a list, leaves the service with no remote values, so
    // lookups give the caller's default.
    if (!values.is_object())
        return;
    for (const auto& [key, value] : values.items())
    {
        // Values are handed out as strings, so a number such as 5 has to be written as "5" in the
        // settings to be served.
        if (value.is_string())
            m_RemoteValues[key] = value.get<std::string>();
        else
            Engine::Debug::LogWarning(
                fmt::format("game-analytics: remote value \"{0}\" is not text and is left out", key));
    }
}

// Each call takes the next response from the plan. After a failed answer the flag stays false, so
// a later call can still succeed.
void SimulatedGameEvents::Initialize()
{
    const SimulatedResponse response = m_InitializePlan.Next();
    Detail::RecordAnalytics(kService, "initialize");
    Detail::Answer(response, m_Life,
                   [this, response]
                   {
                       Detail::RecordAnalytics(kService, "initialized", Detail::OutcomeJson(response));
                       // The flag is tested when the answer arrives, not when the call is made.
                       // Two calls made close together are therefore both recorded, but only the
                       // first success requests the remote configs.
                       if (response.Outcome != eSimulatedOutcome::Succeeds || m_IsInitialized)
                           return;
                       m_IsInitialized = true;
                       RequestRemoteConfigs();
                   });
}

// Scheduled only once initialization has been answered, so the two latencies add up: with 200 ms
// and 300 ms the values become readable after about 500 ms.
void SimulatedGameEvents::RequestRemoteConfigs()
{
    const SimulatedResponse response = m_RemoteConfigsPlan.Next();
    Detail::Answer(response, m_Life,
                   [this, response]
                   {
                       Detail::RecordAnalytics(kService, "remote_configs", Detail::OutcomeJson(response));
                       // After a failure the defaults stay in use, since a further Initialize
                       // returns early and does not request the configs again.
                       if (response.Outcome == eSimulatedOutcome::Succeeds)
                           m_IsRemoteConfigsReady = true;
                   });
}

// Replaces the earlier set as a whole. The fields are not merged into event records, which carry
// only what is passed to the event itself.
void SimulatedGameEvents::SetGlobalFields(const CustomEventFields& _fields)
{
    m_GlobalFields = _fields;
    Detail::RecordAnalytics(kService, "set_global_custom_event_fields", {{"fields", FieldsJson(_fields)}});
}

void SimulatedGameEvents::NewDesignEvent(std::string_view _eventId, float _value,
                                         const CustomEventFields& _fields)
{
    Detail::RecordAnalytics(kService, "design",
                            {{"event_id", _eventId}, {"value", _value}, {"fields", FieldsJson(_fields)}});
}

void SimulatedGameEvents::NewProgressionEvent(eAnalyticsProgressionStatus _status,
                                              std::string_view _progression1, std::string_view _progression2,
                                              std::string_view _progression3, int _score)
{
    Detail::RecordAnalytics(kService, "progression",
                            {{"status", ToString(_status)},
                             {"progression01", _progression1},
                             {"progression02", _progression2},
                             {"progression03", _progression3},
                             {"score", _score}});
}

void SimulatedGameEvents::NewResourceEvent(eAnalyticsResourceFlowType _flow, std::string_view _currency,
                                           float _amount, std::string_view _itemType,
                                           std::string_view _itemId)
{
    Detail::RecordAnalytics(kService, "resource",
                            {{"flow", ToString(_flow)},
                             {"currency", _currency},
                             {"amount", _amount},
                             {"item_type", _itemType},
                             {"item_id", _itemId}});
}

void SimulatedGameEvents::NewBusinessEvent(std::string_view _currency, int _amount,
                                           std::string_view _itemType, std::string_view _itemId,
                                           std::string_view _cartType)
{
    Detail::RecordAnalytics(kService, "business",
                            {{"currency", _currency},
                             {"amount", _amount},
                             {"item_type", _itemType},
                             {"item_id", _itemId},
                             {"cart_type", _cartType}});
}

void SimulatedGameEvents::NewAdEvent(eAnalyticsAdAction _action, eAnalyticsAdType _adType,
                                     std::string_view _adNetwork, std::string_view _placement)
{
    Detail::RecordAnalytics(kService, "ad",
                            {{"action", ToString(_action)},
                             {"ad_type", ToString(_adType)},
                             {"ad_network", _adNetwork},
                             {"placement", _placement}});
}

// Writes the same "ad" event as the overload above; a reader of the records tells the two apart by
// the presence of `no_ad_reason`.
void SimulatedGameEvents::NewAdEvent(eAnalyticsAdAction _action, eAnalyticsAdType _adType,
                                     std::string_view _adNetwork, std::string_view _placement,
                                     eAnalyticsAdError _noAdReason)
{
    Detail::RecordAnalytics(kService, "ad",
                            {{"action", ToString(_action)},
                             {"ad_type", ToString(_adType)},
                             {"ad_network", _adNetwork},
                             {"placement", _placement},
                             {"no_ad_reason", ToString(_noAdReason)}});
}

void SimulatedGameEvents::NewErrorEvent(eAnalyticsErrorSeverity _severity, std::string_view _message)
{
    Detail::RecordAnalytics(kService, "error", {{"severity", ToString(_severity)}, {"message", _message}});
}

void SimulatedGameEvents::SubscribeImpressionRevenue()
{
    Detail::RecordAnalytics(kService, "subscribe_impression_revenue");
}

// Gives the default both before the configs are ready and for an unknown key. A configured empty
// string counts as found and is returned as it is.
std::string SimulatedGameEvents::GetRemoteConfigsValueAsString(std::string_view _key,
                                                               std::string_view _default) const
{
    if (!m_IsRemoteConfigsReady)
        return std::string(_default);
    const auto found = m_RemoteValues.find(_key);
    return found != m_RemoteValues.end() ? found->second : std::string(_default);
}

} // namespace Platform
