// The busy hotel's frame. Start-up as `hotel --headless --autoplay` does it (the start scene, "SceneUI" and
// Chapter1, the story tapped through by the autoplay player), then the player buys until every floor of
// Chapter1 is open (the floors it has not opened after ten simulated minutes are opened for it, its cash
// kept), and thirty simulated seconds more fill the hotel. Every benchmark then goes on with the same
// hotel, one frame per step, at 540x960:
// - BM_GameFrame: the game's own CPU per frame up to finished draw lists (world and canvases), with the CPU
//   time of each phase as bench_hotel prints it;
// - BM_SoftwarePaint / BM_SoftwarePaintCold: that frame and its paint with the software renderer in memory,
//   warm (one renderer: its sprite and text textures kept, only what changed painted again; checked against
//   a whole paint every kCheckEvery frames) and cold (a new renderer each frame);
// - BM_WindowPaint / BM_WindowPaintCold: the same in a window with SDL's default (accelerated when it has
//   one) renderer; skipped without a display. Its label names the renderer: under Xvfb that is Mesa's
//   software GL, not a GPU.
// Paint figures are the thread's CPU time; the window's also the process's (a GL driver paints in threads of
// its own) and the wall time.
#include "BenchWindow.h"
#include "FirstLaunch.h"
#include "PhaseClock.h"

#include "AutoPlayer.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/GameManager.h"
#include "core/managers/WalletManager.h"
#include "engine_sdl/SdlOffscreen.h"
#include "engine_sdl/SdlRenderer.h"
#include "engine_sdl/TtfFontLibrary.h"
#include "game/chapter/ChapterController.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/UICentralAirportUnlockWindow.h"
#include "game/managers/CustomerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"
#include "game/stages/StageController.h"

#include <DB_Currency.h>
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <db/BigInteger.h>
#include <engine/Clock.h>
#include <engine/FrameLoop.h>
#include <engine/Input.h>
#include <engine/Log.h>
#include <engine/Scene.h>
#include <engine/ui/DrawList.h>
#include <engine/ui/FontMetrics.h>
#include <engine/world/WorldDrawList.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace
{

using Bench::PhaseClock;
using Bench::ProcessCpuSeconds;
using Bench::ThreadCpuSeconds;
using Bench::WallSeconds;
using QF::Core::Managers::GameManager;
using QF::Game::Components::Stations::Production::CentralAirport;

constexpr int kFramesPerSecond = 60;
// Start-up and the story take well under two minutes of game time.
constexpr int kMaxStartFrames = kFramesPerSecond * 120;
constexpr int kMaxAutoplayFrames = kFramesPerSecond * 600;
constexpr int kFillFrames = kFramesPerSecond * 30;
constexpr int kMeasuredFrames = kFramesPerSecond * 10;
constexpr int kColdFrames = 20;
// Every so many frames the software paint is checked against a whole paint.
constexpr int kCheckEvery = 30;

bool InGame()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->InitState == GameManager::eInitState::Initialized &&
           game->GameState == GameManager::eGameState::Game;
}

QF::Core::Data::Local::Wallet::CurrencyBalance* Cash()
{
    auto* wallet = QF::Core::Managers::WalletManager::Instance();
    return wallet != nullptr ? wallet->GetCurrencyBalance(DB_Currency::E_Cash()) : nullptr;
}

// Every floor of the chapter, stage by stage (Chapter1's stages have one floor each).
std::vector<CentralAirport*> ChapterFloors()
{
    std::vector<CentralAirport*> floors;
    if (const auto* chapter = QF::Game::Components::Chapter::ChapterController::Instance())
        for (const auto& stage : chapter->m_ListStageController)
            if (stage)
                for (const auto& floor : stage->centralAirports)
                    if (floor)
                        floors.push_back(floor.Get());
    return floors;
}

int LockedFloors()
{
    int locked = 0;
    for (const CentralAirport* floor : ChapterFloors())
        if (floor->IsLocked())
            ++locked;
    return locked;
}

// The game of `hotel --headless --autoplay`, built once and shared by every benchmark of the run.
class BusyHotel
{
public:
    static BusyHotel& Get()
    {
        static BusyHotel hotel;
        return hotel;
    }

    bool Ready() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    Engine::TtfFontLibrary& Fonts() { return m_Fonts; }
    PhaseClock& Phases() { return m_Phases; }
    int OpenedByPlayer() const { return m_OpenedByPlayer; }
    int OpenedForPlayer() const { return m_OpenedForPlayer; }

    // One frame of the game with the player, up to finished draw lists; returns its CPU seconds.
    double Frame()
    {
        const double start = ThreadCpuSeconds();
        m_Player->BeforeFrame();
        Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
        m_Phases.EndFrame();
        m_Player->AfterFrame();
        benchmark::DoNotOptimize(Engine::UI::CurrentDrawLists().data());
        benchmark::DoNotOptimize(Engine::CurrentWorldDrawList().items.data());
        return ThreadCpuSeconds() - start;
    }

private:
    BusyHotel()
    {
        Engine::Debug::SetEchoToStderr(false);
        if (m_Fonts.IsReady())
            Engine::UI::SetFontMetrics(&m_Fonts);
        m_Folder =
            std::filesystem::temp_directory_path() / ("bench-frame-paint-" + std::to_string(::getpid()));
        Bench::PrepareFirstLaunch(m_Folder);
        Engine::Clock::UseVirtual(std::chrono::system_clock::now());
        QF::Game::Scenes::PrepareGameData();
        QF::Game::Scenes::RegisterGameScenes();
        Engine::SceneManager::LoadScene(std::string(QF::Game::Scenes::kStartSceneName));
        m_Player.emplace();
        int frame = 0;
        for (; frame < kMaxStartFrames && !InGame(); ++frame)
            Step();
        if (!InGame() || ChapterFloors().empty())
        {
            m_Error = "the hotel did not reach game state Game";
            return;
        }
        const int lockedAtStart = LockedFloors();
        for (frame = 0; frame < kMaxAutoplayFrames && LockedFloors() > 0; ++frame)
            Step();
        m_OpenedByPlayer = lockedAtStart - LockedFloors();
        OpenEveryFloor();
        for (frame = 0; frame < kFillFrames; ++frame)
            Step();
        if (!InGame())
            m_Error = "the hotel left game state Game";
        m_Phases.Install();
    }
    ~BusyHotel()
    {
        m_Player.reset();
        Engine::FrameLoop::Reset();
        Engine::DataAssets::UnloadAll();
        Db::GameDatabase::ResetInstance();
        Platform::CloudKeyValueStore::ResetInstance();
        Engine::UI::SetFontMetrics(nullptr);
        std::filesystem::remove_all(m_Folder);
    }
    BusyHotel(const BusyHotel&) = delete;
    BusyHotel& operator=(const BusyHotel&) = delete;

    void Step()
    {
        m_Player->BeforeFrame();
        Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
        m_Player->AfterFrame();
    }

    // The floors the player has not opened, opened for it; its cash stays what it was.
    void OpenEveryFloor()
    {
        auto* cash = Cash();
        const Db::BigInteger kept = cash->Amount();
        cash->SetBalance(Db::BigInt::FromString("1000000000000000000000000000000"));
        for (CentralAirport* floor : ChapterFloors())
            if (floor->IsLocked() && floor->UnlockStation())
            {
                ++m_OpenedForPlayer;
                if (auto* window = floor->UnlockWindow.Get())
                    window->Hide(true);
            }
        cash->SetBalance(kept);
    }

    Engine::TtfFontLibrary m_Fonts;
    std::filesystem::path m_Folder;
    std::optional<Hotel::AutoPlayer> m_Player;
    PhaseClock m_Phases;
    std::string m_Error;
    int m_OpenedByPlayer = 0;
    int m_OpenedForPlayer = 0;
};

BusyHotel* StartedHotel(benchmark::State& _state)
{
    BusyHotel& hotel = BusyHotel::Get();
    if (!hotel.Ready())
    {
        _state.SkipWithError(hotel.Error().c_str());
        return nullptr;
    }
    return &hotel;
}

std::size_t CommandCount()
{
    std::size_t count = 0;
    for (const Engine::UI::DrawList& list : Engine::UI::CurrentDrawLists())
        count += list.commands.size();
    return count;
}

// Per-frame averages over the frames run, in milliseconds.
struct FrameTotals
{
    int frames = 0;
    double game = 0;
    double paintThread = 0;
    double paintProcess = 0;
    double paintWall = 0;

    void Report(benchmark::State& _state, bool _painted) const
    {
        const double n = frames > 0 ? frames : 1;
        if (game > 0)
            _state.counters["game_cpu_ms"] = game / n * 1e3;
        if (_painted)
        {
            _state.counters["paint_cpu_ms"] = paintThread / n * 1e3;
            _state.counters["paint_process_cpu_ms"] = paintProcess / n * 1e3;
            _state.counters["paint_wall_ms"] = paintWall / n * 1e3;
        }
        _state.counters["draw_commands"] = static_cast<double>(CommandCount());
        _state.counters["world_triangles"] =
            static_cast<double>(Engine::CurrentWorldDrawList().geometry.indices.size() / 3);
    }
};

template <class Paint> void TimePaint(FrameTotals& _totals, Paint&& _paint)
{
    const double thread = ThreadCpuSeconds();
    const double process = ProcessCpuSeconds();
    const double wall = WallSeconds();
    _paint();
    _totals.paintThread += ThreadCpuSeconds() - thread;
    _totals.paintProcess += ProcessCpuSeconds() - process;
    _totals.paintWall += WallSeconds() - wall;
}

void BM_GameFrame(benchmark::State& _state)
{
    BusyHotel* hotel = StartedHotel(_state);
    if (hotel == nullptr)
        return;
    hotel->Phases().Clear();
    FrameTotals totals;
    for (auto _ : _state)
    {
        totals.game += hotel->Frame();
        ++totals.frames;
    }
    totals.Report(_state, false);
    for (std::size_t i = 0; i < PhaseClock::kPhases.size(); ++i)
        _state.counters[std::string("us_") + PhaseClock::kNames[i]] =
            hotel->Phases().Total(i) / totals.frames * 1e6;
    const auto* guests = QF::Game::Managers::CustomerManager::Instance();
    _state.counters["guests"] = guests != nullptr ? guests->CurrentCustomerCount() : 0;
    _state.counters["floors_opened_by_player"] = hotel->OpenedByPlayer();
    _state.counters["floors_opened_for_player"] = hotel->OpenedForPlayer();
    _state.counters["floors"] = static_cast<double>(ChapterFloors().size());
}
BENCHMARK(BM_GameFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

void BM_SoftwarePaint(benchmark::State& _state)
{
    BusyHotel* hotel = StartedHotel(_state);
    if (hotel == nullptr)
        return;
    Engine::SdlOffscreen offscreen(Engine::Screen::width(), Engine::Screen::height(), hotel->Fonts());
    if (!offscreen.IsOpen())
    {
        _state.SkipWithError(offscreen.error().c_str());
        return;
    }
    offscreen.RenderCurrentFrame();
    FrameTotals totals;
    int compared = 0;
    int differing = 0;
    for (auto _ : _state)
    {
        totals.game += hotel->Frame();
        TimePaint(totals, [&] { offscreen.RenderCurrentFrame(); });
        ++totals.frames;
        // A frame painted in part must have the pixels of a whole paint.
        if (totals.frames % kCheckEvery == 0)
        {
            _state.PauseTiming();
            Engine::SdlOffscreen whole(Engine::Screen::width(), Engine::Screen::height(), hotel->Fonts());
            whole.RenderCurrentFrame();
            ++compared;
            if (whole.Pixels().pixels != offscreen.Pixels().pixels)
                ++differing;
            _state.ResumeTiming();
        }
    }
    totals.Report(_state, true);
    _state.counters["partial_frames"] = static_cast<double>(offscreen.renderer().partialFrames());
    _state.counters["frames_compared"] = compared;
    _state.counters["frames_differing_from_a_whole_paint"] = differing;
}
BENCHMARK(BM_SoftwarePaint)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

void BM_SoftwarePaintCold(benchmark::State& _state)
{
    BusyHotel* hotel = StartedHotel(_state);
    if (hotel == nullptr)
        return;
    FrameTotals totals;
    for (auto _ : _state)
    {
        totals.game += hotel->Frame();
        TimePaint(totals,
                  [&]
                  {
                      Engine::SdlOffscreen offscreen(Engine::Screen::width(), Engine::Screen::height(),
                                                     hotel->Fonts());
                      offscreen.RenderCurrentFrame();
                  });
        ++totals.frames;
    }
    totals.Report(_state, true);
}
BENCHMARK(BM_SoftwarePaintCold)->Iterations(kColdFrames)->Unit(benchmark::kMillisecond);

void WindowPaint(benchmark::State& _state, bool _cold)
{
    BusyHotel* hotel = StartedHotel(_state);
    if (hotel == nullptr)
        return;
    Bench::Window window;
    if (!window.IsOpen())
    {
        const std::string error = "no window: " + window.Error();
        _state.SkipWithError(error.c_str());
        return;
    }
    std::unique_ptr<Engine::SdlRenderer> painter = window.MakePainter(hotel->Fonts());
    window.Paint(*painter);
    FrameTotals totals;
    for (auto _ : _state)
    {
        totals.game += hotel->Frame();
        TimePaint(totals,
                  [&]
                  {
                      if (_cold)
                          painter = window.MakePainter(hotel->Fonts());
                      window.Paint(*painter);
                  });
        ++totals.frames;
    }
    totals.Report(_state, true);
    _state.SetLabel(window.Label());
}

void BM_WindowPaint(benchmark::State& _state)
{
    WindowPaint(_state, false);
}
BENCHMARK(BM_WindowPaint)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

void BM_WindowPaintCold(benchmark::State& _state)
{
    WindowPaint(_state, true);
}
BENCHMARK(BM_WindowPaintCold)->Iterations(kColdFrames)->Unit(benchmark::kMillisecond);

} // namespace
