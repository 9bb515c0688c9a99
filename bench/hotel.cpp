// The whole game headless on the virtual clock, Chapter1 full: every floor bought to its last level (every
// slot open), every worker unlocked, the story told, the chapter's guests in the hotel. One core, frames back
// to back. BM_HeadlessChapter1: simulated seconds per wall second (goal: at least 5,000) and the CPU time per
// frame of each stretch of the frame loop (PhaseClock.h: "task_continuations" holds the simulation's
// tasks, "canvas" the canvases' layout, graphics and draw lists, "world_render" the world draw list). No one
// draws the frames, as in a headless run that takes no picture.
// BM_WindowChapter1: the same hotel in a window (a display is needed: Xvfb will do), every frame drawn: the
// CPU time per frame of the game's work up to finished draw lists, and apart from it the paint of SDL's
// default renderer (thread and process CPU, wall time).
#include "BenchWindow.h"
#include "FirstLaunch.h"
#include "PhaseClock.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/GameManager.h"
#include "core/managers/WalletManager.h"
#include "game/chapter/ChapterController.h"
#include "game/characters/Plane.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/ProductionStationIncremental.h"
#include "game/managers/CustomerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"
#include "game/stages/StageController.h"

#include <DB_Currency.h>
#include <DB_PlayerSettings.h>
#include <benchmark/benchmark.h>
#include <db/GameDatabase.h>
#include <engine/Application.h>
#include <engine/DataAsset.h>
#include <engine/FrameLoop.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <engine/Scene.h>
#include <engine/ui/DrawList.h>
#include <engine/ui/FontMetrics.h>
#include <engine/world/WorldDrawList.h>
#include <platform/cloud/CloudKeyValueStore.h>
#include <platform/cloud/DirectoryCloudStore.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

using Bench::PhaseClock;
using QF::Core::Managers::GameManager;

constexpr int kFramesPerSecond = 60;
// Start-up and the first conversation take well under two minutes of game time.
constexpr int kMaxStartFrames = kFramesPerSecond * 120;
// After the hotel is opened up, the guests fill it.
constexpr int kWarmUpFrames = kFramesPerSecond * 90;

bool InGame()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->InitState == GameManager::eInitState::Initialized &&
           game->GameState == GameManager::eGameState::Game;
}

void RunFrame()
{
    Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
}

// Every floor bought to its last level and every stage's worker unlocked, with cash enough for all of it.
void OpenEverything()
{
    auto* cash = QF::Core::Managers::WalletManager::Instance()->GetCurrencyBalance(DB_Currency::E_Cash());
    cash->SetBalance(Db::BigInt::FromString("1000000000000000000000000000000"));
    const auto* chapter = QF::Game::Components::Chapter::ChapterController::Instance();
    for (const auto& stage : chapter->m_ListStageController)
    {
        for (const auto& floor : stage->centralAirports)
        {
            floor->UnlockStation();
            if (auto* levels = floor->IncrementalController())
                while (levels->GetNextIncrementalValue() != nullptr && levels->Increment())
                {
                }
        }
        for (const auto& worker : stage->planes)
            if (worker)
                worker->Unlock();
    }
}

// Start-up of a new game to game state Game, the story told, the hotel opened up and filled; false when it
// did not get there.
bool StartFullHotel(const std::filesystem::path& _folder)
{
    Bench::PrepareFirstLaunch(_folder);
    // As `hotel --headless` without a picture: no one draws the frames.
    Engine::Application::SetFramesDrawn(false);
    QF::Game::Scenes::PrepareGameData();
    QF::Game::Scenes::RegisterGameScenes();
    // The story is told: no conversation covers the hotel.
    DB_PlayerSettings::E_Default()->SetConversationIndex(2);
    Engine::SceneManager::LoadScene(std::string(QF::Game::Scenes::kStartSceneName));
    int frame = 0;
    for (; frame < kMaxStartFrames && !InGame(); ++frame)
        RunFrame();
    if (!InGame() || QF::Game::Components::Chapter::ChapterController::Instance() == nullptr)
        return false;
    OpenEverything();
    for (int i = 0; i < kWarmUpFrames; ++i)
        RunFrame();
    return InGame();
}

void BM_HeadlessChapter1(benchmark::State& _state)
{
    Engine::Debug::SetEchoToStderr(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-hotel-" + std::to_string(::getpid()));
    if (!StartFullHotel(folder))
    {
        _state.SkipWithError("the full hotel did not reach game state Game");
        return;
    }
    PhaseClock phases;
    phases.Install();
    const int framesPerIteration = static_cast<int>(_state.range(0));
    std::int64_t frames = 0;
    double wall = 0.0;
    for (auto _ : _state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < framesPerIteration; ++i)
        {
            RunFrame();
            phases.EndFrame();
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += framesPerIteration;
    }
    const double simulated = static_cast<double>(frames) / kFramesPerSecond;
    _state.counters["sim_s_per_wall_s"] = simulated / wall;
    for (std::size_t i = 0; i < PhaseClock::kPhases.size(); ++i)
        _state.counters[std::string("us_") + PhaseClock::kNames[i]] =
            phases.Total(i) / static_cast<double>(frames) * 1e6;
    const auto* guests = QF::Game::Managers::CustomerManager::Instance();
    _state.counters["guests"] = guests != nullptr ? guests->CurrentCustomerCount() : 0;
    _state.counters["components"] = static_cast<double>(Engine::FrameLoop::ComponentCount());
    _state.SetItemsProcessed(frames);

    Engine::FrameLoop::Reset();
    Engine::DataAssets::UnloadAll();
    Db::GameDatabase::ResetInstance();
    Platform::CloudKeyValueStore::ResetInstance();
    std::filesystem::remove_all(folder);
}
// One iteration is a simulated minute.
BENCHMARK(BM_HeadlessChapter1)->Arg(kFramesPerSecond * 60)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WindowChapter1(benchmark::State& _state)
{
    Engine::Debug::SetEchoToStderr(false);
    static Engine::TtfFontLibrary fonts;
    if (fonts.IsReady())
        Engine::UI::SetFontMetrics(&fonts);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-hotel-window-" + std::to_string(::getpid()));
    if (!StartFullHotel(folder))
    {
        _state.SkipWithError("the full hotel did not reach game state Game");
        return;
    }
    Engine::Application::SetFramesDrawn(true);
    Bench::Window window;
    if (!window.IsOpen())
    {
        const std::string error = "no window: " + window.Error();
        _state.SkipWithError(error.c_str());
    }
    else
    {
        std::unique_ptr<Engine::SdlRenderer> painter = window.MakePainter(fonts);
        double game = 0;
        double paintThread = 0;
        double paintProcess = 0;
        double paintWall = 0;
        std::int64_t frames = 0;
        PhaseClock phases;
        phases.Install();
        for (auto _ : _state)
        {
            const double start = Bench::ThreadCpuSeconds();
            RunFrame();
            phases.EndFrame();
            benchmark::DoNotOptimize(Engine::UI::CurrentDrawLists().data());
            benchmark::DoNotOptimize(Engine::CurrentWorldDrawList().items.data());
            const double thread = Bench::ThreadCpuSeconds();
            const double process = Bench::ProcessCpuSeconds();
            const double wall = Bench::WallSeconds();
            window.Paint(*painter);
            paintThread += Bench::ThreadCpuSeconds() - thread;
            paintProcess += Bench::ProcessCpuSeconds() - process;
            paintWall += Bench::WallSeconds() - wall;
            game += thread - start;
            ++frames;
        }
        const double n = static_cast<double>(std::max<std::int64_t>(frames, 1));
        _state.counters["game_cpu_ms"] = game / n * 1e3;
        _state.counters["paint_cpu_ms"] = paintThread / n * 1e3;
        _state.counters["paint_process_cpu_ms"] = paintProcess / n * 1e3;
        _state.counters["paint_wall_ms"] = paintWall / n * 1e3;
        for (std::size_t i = 0; i < PhaseClock::kPhases.size(); ++i)
            _state.counters[std::string("us_") + PhaseClock::kNames[i]] = phases.Total(i) / n * 1e6;
        _state.SetLabel(window.Label());
    }
    Engine::FrameLoop::Reset();
    Engine::DataAssets::UnloadAll();
    Db::GameDatabase::ResetInstance();
    Platform::CloudKeyValueStore::ResetInstance();
    Engine::UI::SetFontMetrics(nullptr);
    std::filesystem::remove_all(folder);
}
// Ten simulated seconds, frame by frame.
BENCHMARK(BM_WindowChapter1)->Iterations(kFramesPerSecond * 10)->Unit(benchmark::kMillisecond);

} // namespace
