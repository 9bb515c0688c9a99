/*
 * Puts the process-wide engine and service state back to a known start, so that each benchmark run
 * begins alike. It should run before anything loads the database or writes to the data folder.
 */
#pragma once

#include <db/GameDatabase.h>
#include <engine/Application.h>
#include <engine/DataAsset.h>
#include <engine/FrameLoop.h>
#include <engine/Random.h>
#include <engine/ui/Sprite.h>
#include <platform/cloud/CloudKeyValueStore.h>
#include <platform/cloud/DirectoryCloudStore.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>

#include <filesystem>
#include <memory>

namespace Bench
{

// An empty data folder, fresh services, the shipped database and its icon art, as at a first launch.
inline void PrepareFirstLaunch(const std::filesystem::path& _folder)
{
    Engine::FrameLoop::Reset();
    Engine::DataAssets::UnloadAll();
    // Deletes the folder with everything in it, so pass only a scratch folder.
    std::filesystem::remove_all(_folder);
    Engine::Application::SetPersistentDataPath(_folder.string());
    // A fixed seed makes the random draws repeat from run to run.
    Engine::Random::InitState(1);
    Platform::ServiceRecorder::Clear();
    Platform::ServiceSettings::Clear();
    Platform::MainThreadQueue::Clear();
    Platform::MainThreadQueue::Install();
    Platform::DirectoryCloudStoreOptions cloud;
    // Lies inside the data folder, so the removal above clears earlier cloud data too.
    cloud.Folder = (_folder / "cloud").string();
    Platform::CloudKeyValueStore::SetInstance(std::make_shared<Platform::DirectoryCloudStore>(cloud));
    Db::GameDatabase::SetAssetPath(HOTEL_DATA_DIR "/GameDatabase.json");
    Db::GameDatabase::ResetInstance();
    Engine::UI::SetSpriteArtFolder(HOTEL_DATA_DIR "/art");
}

} // namespace Bench
