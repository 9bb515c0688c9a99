// Wall time of a headless start-up on an empty data folder to init state Initialized: from the creation of
// the start scene (argument 0) or from the load of the game database, as a launch does it (argument 1).
// Frames run back to back on the virtual clock, so the start-up's fixed waits (0.5 s, 1 s, 2 s) cost only the
// frames they span; the counters give those frames and the game time they stand for.
#include "core/managers/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"

#include <benchmark/benchmark.h>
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
    std::int64_t frames = 0;
    for (auto _ : _state)
    {
        _state.PauseTiming();
        PrepareFirstLaunch(folder);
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
    Engine::FrameLoop::Reset();
    Engine::DataAssets::UnloadAll();
    Db::GameDatabase::ResetInstance();
    Platform::CloudKeyValueStore::ResetInstance();
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_StartUpToInitialized)->ArgName("with_database")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
