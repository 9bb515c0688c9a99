/*
 * Builds data assets from registered factories, one folder at a time, and owns them until
 * UnloadAll. The first LoadAll for a folder runs its factories; later calls return the same
 * objects. Registrations survive unloading, so the next load builds new ones.
 */
#include "engine/DataAsset.h"

#include <map>

namespace Engine
{
namespace
{

struct AssetState
{
    std::map<std::string, std::vector<DataAssets::Factory>> factories;
    std::map<std::string, std::vector<std::unique_ptr<DataAsset>>> loaded;
    std::vector<DataAsset*> order;
};

AssetState& State()
{
    static AssetState state;
    return state;
}

} // namespace

void DataAssets::Register(const std::string& _folder, Factory _factory)
{
    State().factories[_folder].push_back(std::move(_factory));
}

std::vector<DataAsset*> DataAssets::LoadAll(const std::string& _folder)
{
    auto& s = State();
    // The entry is made even for a folder without factories, so one registered later waits for
    // UnloadAll.
    auto [it, inserted] = s.loaded.try_emplace(_folder);
    if (inserted)
    {
        for (auto& factory : s.factories[_folder])
        {
            std::unique_ptr<DataAsset> asset = factory();
            if (!asset)
                continue;
            DataAsset* raw = asset.get();
            it->second.push_back(std::move(asset));
            s.order.push_back(raw);
            raw->OnEnabled();
        }
    }
    std::vector<DataAsset*> result;
    for (auto& asset : it->second)
        result.push_back(asset.get());
    return result;
}

void DataAssets::UnloadAll()
{
    auto& s = State();
    // Cleared first, as it points at the assets freed next.
    s.order.clear();
    s.loaded.clear();
}

std::vector<DataAsset*> DataAssets::Loaded()
{
    return State().order;
}

} // namespace Engine
