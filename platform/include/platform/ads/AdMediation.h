#pragma once

#include <memory>

namespace Platform::Ads
{

class AdMediationService;
class SimulatedAdMediation;

// Where the game reaches the ad mediation layer. Until one is installed it is a SimulatedAdMediation made
// from the current settings.
class AdMediation
{
public:
    static AdMediationService& Get();
    static void Install(std::unique_ptr<AdMediationService> _service);
    // Drops the service; the next Get makes a fresh simulation (tests, after changing the settings).
    static void Reset();
    // The installed simulation, or none when another service is installed.
    static SimulatedAdMediation* Simulation();
};

} // namespace Platform::Ads
