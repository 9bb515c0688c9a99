/*
 * Holds the one purchase store service of the process, which can be installed, reset or, on first
 * use through Get, created as the simulation.
 */
#include "platform/store/PurchaseStore.h"

#include "platform/store/SimulatedPurchaseStore.h"

namespace Platform::Store
{
namespace
{

std::unique_ptr<PurchaseStoreService>& Current()
{
    static std::unique_ptr<PurchaseStoreService> service;
    return service;
}

} // namespace

PurchaseStoreService& PurchaseStore::Get()
{
    if (!Current())
        Current() = std::make_unique<SimulatedPurchaseStore>();
    return *Current();
}

// Null until a service exists; unlike Get, it creates none.
PurchaseStoreService* PurchaseStore::Find()
{
    return Current().get();
}

void PurchaseStore::Install(std::unique_ptr<PurchaseStoreService> _service)
{
    Current() = std::move(_service);
}

void PurchaseStore::Reset()
{
    Current().reset();
}

// Null when another kind of service is installed.
SimulatedPurchaseStore* PurchaseStore::Simulation()
{
    return dynamic_cast<SimulatedPurchaseStore*>(&Get());
}

} // namespace Platform::Store
