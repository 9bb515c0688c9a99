/*
 * Holds the process's shared cloud store behind a mutex and builds a directory-backed one from the
 * settings when a request finds none.
 */
#include "platform/cloud/CloudKeyValueStore.h"

#include "platform/cloud/DirectoryCloudStore.h"

#include <mutex>

namespace Platform
{
namespace
{

struct Registry
{
    std::mutex Lock;
    std::shared_ptr<CloudKeyValueStore> Store;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

std::shared_ptr<CloudKeyValueStore> CloudKeyValueStore::Instance()
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.Lock);
    if (!registry.Store)
        registry.Store = std::make_shared<DirectoryCloudStore>(DirectoryCloudStoreOptions::FromSettings());
    return registry.Store;
}

void CloudKeyValueStore::SetInstance(std::shared_ptr<CloudKeyValueStore> _store)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.Lock);
    // Callers that still hold the previous store keep it alive through their shared_ptr. A null
    // argument makes the next Instance() build the default again.
    registry.Store = std::move(_store);
}

} // namespace Platform
