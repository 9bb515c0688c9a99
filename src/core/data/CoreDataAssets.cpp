/*
 * Registers a factory for the player data and for the remote config, both under the data folder.
 */
#include "core/data/CoreDataAssets.h"

#include "core/data/PlayerDataSo.h"
#include "core/data/RemoteConfigSo.h"

#include <engine/DataAsset.h>

#include <memory>
#include <string>

namespace QF::Core::Data
{

void RegisterCoreDataAssets()
{
    // The static's initialiser runs on the first call only, so later calls register nothing again.
    static const bool registered = []
    {
        const std::string folder(kDataFolder);
        Engine::DataAssets::Register(folder, [] { return std::make_unique<PlayerDataSo>(); });
        Engine::DataAssets::Register(folder, [] { return std::make_unique<SO::RemoteConfigSo>(); });
        return true;
    }();
    (void)registered;
}

} // namespace QF::Core::Data
