// Wall time of a headless start-up to init state Initialized: from the creation of the start scene
// (with_database 0) or from the load of the game database, as a launch does it (with_database 1); on an
// empty data folder (with_save 0) or on one holding the save file of the shipped player state (with_save 1,
// about 23 KB).
// Frames run back to back on the virtual clock, so the start-up's fixed waits (0.5 s, 1 s, 2 s) cost only the
// frames they span; the counters give those frames and the game time they stand for.
// BM_ProcessStartToInitialized times what a player waits for: from the spawn of `hotel --headless` to its log
// line "[Game Manager] Initialization Completed", on an empty data folder or on one with the save of an
// earlier run.
#include "FirstLaunch.h"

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

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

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
        Bench::PrepareFirstLaunch(folder);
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

#ifdef HOTEL_EXECUTABLE

// `hotel --headless` on `_folder`, its standard error in a pipe; returns the pid (0 on failure).
pid_t SpawnHeadless(const std::filesystem::path& _folder, int& _stderr)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return 0;
    std::vector<std::string> words = {HOTEL_EXECUTABLE, "--headless",    "--seconds", "60",
                                      "--data-dir",     _folder.string()};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    _stderr = pipeEnds[0];
    return pid;
}

// Reads until the line appears; false when the program ended first.
bool ReadUntil(int _fd, std::string_view _line)
{
    std::string seen;
    char chunk[4096];
    for (;;)
    {
        const ssize_t got = ::read(_fd, chunk, sizeof(chunk));
        if (got <= 0)
            return false;
        seen.append(chunk, static_cast<std::size_t>(got));
        if (seen.find(_line) != std::string::npos)
            return true;
        // Keep only a tail that could hold the start of the line.
        if (seen.size() > _line.size())
            seen.erase(0, seen.size() - _line.size());
    }
}

void Stop(pid_t _pid, int _fd)
{
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
    ::close(_fd);
}

void BM_ProcessStartToInitialized(benchmark::State& _state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-process-" + std::to_string(::getpid()));
    const bool withSave = _state.range(0) != 0;
    for (auto _ : _state)
    {
        _state.PauseTiming();
        std::filesystem::remove_all(folder);
        if (withSave)
        {
            // An earlier run of a minute leaves its save (and logs) behind.
            int fd = -1;
            const pid_t first = SpawnHeadless(folder, fd);
            const bool saved = first != 0 && ReadUntil(fd, "Hotel stopped");
            if (first != 0)
                Stop(first, fd);
            if (!saved)
            {
                _state.SkipWithError("the earlier run did not finish");
                break;
            }
        }
        _state.ResumeTiming();

        int fd = -1;
        const pid_t pid = SpawnHeadless(folder, fd);
        const bool initialized = pid != 0 && ReadUntil(fd, "[Game Manager] Initialization Completed");

        _state.PauseTiming();
        if (pid != 0)
            Stop(pid, fd);
        _state.ResumeTiming();
        if (!initialized)
        {
            _state.SkipWithError("hotel did not reach Initialization Completed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_ProcessStartToInitialized)
    ->ArgName("with_save")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

#endif

} // namespace
