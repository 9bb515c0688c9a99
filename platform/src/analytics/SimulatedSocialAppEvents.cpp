/*
 * Records social app events and simulates the answer to their initialization. Init takes a
 * response from its plan, and only a successful answer sets the initialized flag. ActivateApp and
 * LogEvent write their records at once without looking at that flag.
 */
#include "platform/analytics/SimulatedSocialAppEvents.h"

#include "SimulatedAnswer.h"

#include <nlohmann/json.hpp>

namespace Platform
{
namespace
{

constexpr std::string_view kService = SocialAppEvents::kServiceName;

} // namespace

SimulatedSocialAppEvents::SimulatedSocialAppEvents()
    : m_InitializePlan(ServiceSettings::GetPlan(kService, "initialize", ResponsePlan()))
{
}

void SimulatedSocialAppEvents::Init()
{
    const SimulatedResponse response = m_InitializePlan.Next();
    Detail::RecordAnalytics(kService, "init");
    // The lambda uses `this` after Init has returned; Answer drops it if m_Life has expired by
    // then.
    Detail::Answer(response, m_Life,
                   [this, response]
                   {
                       Detail::RecordAnalytics(kService, "initialized", Detail::OutcomeJson(response));
                       if (response.Outcome == eSimulatedOutcome::Succeeds)
                           m_IsInitialized = true;
                   });
}

void SimulatedSocialAppEvents::ActivateApp()
{
    Detail::RecordAnalytics(kService, "activate_app");
}

void SimulatedSocialAppEvents::LogEvent(std::string_view _name, std::optional<float> _valueToSum,
                                        const SocialParameters& _parameters)
{
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& parameter : _parameters)
        std::visit([&parameters, &parameter](const auto& _value) { parameters[parameter.first] = _value; },
                   parameter.second);
    // An absent sum is written as null, so it stays distinct from a sum of 0.
    Detail::RecordAnalytics(kService, "log_event",
                            {{"name", _name},
                             {"value_to_sum", _valueToSum ? nlohmann::json(*_valueToSum) : nlohmann::json()},
                             {"parameters", std::move(parameters)}});
}

} // namespace Platform
