#pragma once

#include <memory>

namespace Platform::Store
{

class PurchaseStoreService;
class SimulatedPurchaseStore;

// Where the game reaches the in-app purchase store. Until one is installed it is a SimulatedPurchaseStore
// made from the current settings.
class PurchaseStore
{
public:
    static PurchaseStoreService& Get();
    // The service in use, or none before the first Get; makes nothing.
    static PurchaseStoreService* Find();
    static void Install(std::unique_ptr<PurchaseStoreService> _service);
    // Drops the service; the next Get makes a fresh simulation (tests, after changing the settings).
    static void Reset();
    // The installed simulation, or none when another service is installed.
    static SimulatedPurchaseStore* Simulation();
};

} // namespace Platform::Store
