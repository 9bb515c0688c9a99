// Wall time of a headless start-up to init state Initialized: from the creation of the start scene
// (with_database 0) or from the load of the game database, as a launch does it (with_database 1); on an
// empty data folder (with_save 0) or on one holding the save file of the shipped player state (with_save 1,
// about 23 KB).
// Frames run back to back on the virtual clock, so the start-up's fixed waits (0.5 s, 1 s, 2 s) cost only the
// frames they span; the counters give those frames and the game time they stand for.
#include "core/managers/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"

#include "core/data/PlayerDataSo.h"

#include <benchmark/benchmark.h>
#include <db/Base64.h>
#include <db/GameDatabase.h>
#include <engine/Application.h>
#include <engine/DataAsset.h>
#include <engine/FrameLoop.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <engine/Scene.h>
#include <engine/Time.h>
#include <platform/cloud/CloudKeyValueStore.h>
#include <platform/cloud/DirectoryCloudStore.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

using QF::Core::Managers::GameManager;

// Frames after which a start-up counts as stuck (two minutes of game time).
constexpr int kMaxFrames = 60 * 120;

bool IsInitialized()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->InitState == GameManager::eInitState::Initialized;
}

// An empty data folder, fresh services and the shipped database, as at a first launch.
void PrepareFirstLaunch(const std::filesystem::path& _folder)
{
    Engine::FrameLoop::Reset();
    Engine::DataAssets::UnloadAll();
    std::filesystem::remove_all(_folder);
    Engine::Application::SetPersistentDataPath(_folder.string());
    Engine::Random::InitState(1);
    Platform::ServiceRecorder::Clear();
    Platform::ServiceSettings::Clear();
    Platform::MainThreadQueue::Clear();
    Platform::MainThreadQueue::Install();
    Platform::DirectoryCloudStoreOptions cloud;
    cloud.Folder = (_folder / "cloud").string();
    Platform::CloudKeyValueStore::SetInstance(std::make_shared<Platform::DirectoryCloudStore>(cloud));
    Db::GameDatabase::SetAssetPath(HOTEL_DATA_DIR "/GameDatabase.json");
    Db::GameDatabase::ResetInstance();
}

// The save file of the shipped player state, as the game writes it.
std::string ShippedSaveText()
{
    Db::GameDatabase::SetAssetPath(HOTEL_DATA_DIR "/GameDatabase.json");
    Db::GameDatabase::ResetInstance();
    std::string text = Db::Base64Encode(Db::GameDatabase::Instance().SaveSlot("Default"));
    Db::GameDatabase::ResetInstance();
    return text;
}

// The database and the scenes, then the start scene.
void Launch()
{
    QF::Game::Scenes::PrepareGameData();
    QF::Game::Scenes::RegisterGameScenes();
    Engine::SceneManager::LoadScene(std::string(QF::Game::Scenes::kStartSceneName));
}

void BM_StartUpToInitialized(benchmark::State& _state)
{
    Engine::Debug::SetEchoToStderr(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(::getpid()));
    const bool withDatabase = _state.range(0) != 0;
    const std::string save = _state.range(1) != 0 ? ShippedSaveText() : std::string();
    std::int64_t frames = 0;
    for (auto _ : _state)
    {
        _state.PauseTiming();
        PrepareFirstLaunch(folder);
        if (!save.empty())
        {
            std::filesystem::create_directories(folder);
            std::ofstream(QF::Core::Data::PlayerDataSo::SavePath(), std::ios::binary) << save;
        }
        if (!withDatabase)
        {
            QF::Game::Scenes::PrepareGameData();
            QF::Game::Scenes::RegisterGameScenes();
        }
        _state.ResumeTiming();

        Launch();
        int frame = 0;
        for (; frame < kMaxFrames && !IsInitialized(); ++frame)
            Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
        if (!IsInitialized())
        {
            _state.SkipWithError("start-up did not reach Initialized");
            break;
        }
        frames = frame;
    }
    _state.counters["frames"] = static_cast<double>(frames);
    _state.counters["game_seconds"] = static_cast<double>(frames) / 60.0;
    _state.counters["save_bytes"] = static_cast<double>(save.size());
    Engine::FrameLoop::Reset();
    Engine::DataAssets::UnloadAll();
    Db::GameDatabase::ResetInstance();
    Platform::CloudKeyValueStore::ResetInstance();
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_StartUpToInitialized)
    ->ArgNames({"with_database", "with_save"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
