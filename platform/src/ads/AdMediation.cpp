/*
 * Owns the single ad mediation service of the process. The simulation is built on first use unless
 * another implementation was installed before. Replacing or resetting the service destroys the old
 * one, so references from Get must not be kept across either.
 */
#include "platform/ads/AdMediation.h"

#include "platform/ads/SimulatedAdMediation.h"

namespace Platform::Ads
{
namespace
{

std::unique_ptr<AdMediationService>& Current()
{
    static std::unique_ptr<AdMediationService> service;
    return service;
}

} // namespace

AdMediationService& AdMediation::Get()
{
    if (!Current())
        Current() = std::make_unique<SimulatedAdMediation>();
    return *Current();
}

void AdMediation::Install(std::unique_ptr<AdMediationService> _service)
{
    // Installing null has the same effect as Reset: the next Get builds a new simulation.
    Current() = std::move(_service);
}

void AdMediation::Reset()
{
    Current().reset();
}

SimulatedAdMediation* AdMediation::Simulation()
{
    // Goes through Get, so it may create the simulation; the result is null when the installed
    // service is of another type.
    return dynamic_cast<SimulatedAdMediation*>(&Get());
}

} // namespace Platform::Ads
