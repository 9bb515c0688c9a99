#pragma once

#include "platform/analytics/SocialAppEvents.h"

#include <platform/core/ServiceSettings.h>

#include <memory>

namespace Platform
{

// The social app-events SDK of desktop and headless runs: records every call. Settings section "social":
//   "initialize": response plan of Init (fails or never: the SDK stays uninitialised).
class SimulatedSocialAppEvents : public SocialAppEvents
{
public:
    SimulatedSocialAppEvents();

    void SetInitializePlan(ResponsePlan _plan) { m_InitializePlan = std::move(_plan); }

    void Init() override;
    bool IsInitialized() const override { return m_IsInitialized; }
    void ActivateApp() override;
    void LogEvent(std::string_view _name, std::optional<float> _valueToSum,
                  const SocialParameters& _parameters) override;

private:
    std::shared_ptr<int> m_Life = std::make_shared<int>(0);
    ResponsePlan m_InitializePlan;
    bool m_IsInitialized = false;
};

} // namespace Platform
