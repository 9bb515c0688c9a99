#pragma once

#include "engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

// A data object that lives outside scenes (settings, save holders). Loaded by folder name.
class DataAsset : public Object
{
public:
    ~DataAsset() override = default;

protected:
    friend class DataAssets;
    // Runs once, when the asset is loaded.
    virtual void OnEnabled() {}
};

// The typed registry of data assets: code registers a factory per asset under a folder name; LoadAll makes
// each asset of the folder once (in registration order) and keeps it until Unload.
class DataAssets
{
public:
    using Factory = std::function<std::unique_ptr<DataAsset>()>;

    static void Register(const std::string& _folder, Factory _factory);
    static std::vector<DataAsset*> LoadAll(const std::string& _folder);
    static void UnloadAll();

    // First loaded asset of type T, or nullptr.
    template <class T> static T* FindFirst()
    {
        for (DataAsset* asset : Loaded())
            if (auto* typed = dynamic_cast<T*>(asset))
                return typed;
        return nullptr;
    }

    static std::vector<DataAsset*> Loaded();
};

} // namespace Engine
