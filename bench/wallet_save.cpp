// Cost of one local save of a typical player state, and of 1,000 balance changes made in one frame
// (each asks for a save; the requests of a frame are written once, at its end: here every frame is a window
// of wall time of its own, so each frame pays one write).
#include "core/data/CoreDataAssets.h"
#include "core/data/PlayerDataSo.h"
#include "core/data/SaveSources.h"
#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/WalletManager.h"
#include "game/GameCalculators.h"

#include <DB_Currency.h>
#include <GeneratedTables.h>
#include <benchmark/benchmark.h>
#include <db/Calculator.h>
#include <db/GameDatabase.h>
#include <engine/Application.h>
#include <engine/DataAsset.h>
#include <engine/FrameLoop.h>
#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Scene.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

using QF::Core::Data::PlayerDataSo;
using QF::Core::Managers::WalletManager;

// The shipped database, a private data folder and a scene holding the wallet.
struct Game
{
    Game()
    {
        Engine::Debug::SetEchoToStderr(false);
        Engine::FrameLoop::Reset();
        GeneratedTables::RegisterRowFactories();
        QF::Game::RegisterGameCalculators(Db::CalculatorRegistry::Global());
        Db::GameDatabase::SetAssetPath(HOTEL_DATA_DIR "/GameDatabase.json");
        Db::GameDatabase::ResetInstance();
        Db::GameDatabase::Instance();
        folder = std::filesystem::temp_directory_path() / ("bench-save-" + std::to_string(::getpid()));
        Engine::Application::SetPersistentDataPath(folder.string());
        QF::Core::Data::RegisterCoreDataAssets();
        Engine::DataAssets::LoadAll(std::string(QF::Core::Data::kDataFolder));
        Engine::SceneManager::RegisterScene("BenchWallet",
                                            [](Engine::Scene&)
                                            {
                                                Engine::GameObject* wallet =
                                                    Engine::GameObject::Create("Wallet");
                                                wallet->AddComponent<WalletManager>();
                                                WalletManager::CreateBalances(*wallet);
                                            });
        Engine::SceneManager::LoadScene("BenchWallet");
    }
    ~Game()
    {
        Engine::FrameLoop::Reset();
        Engine::DataAssets::UnloadAll();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

void SaveToFile(benchmark::State& _state)
{
    Game game;
    PlayerDataSo& data = *PlayerDataSo::Instance();
    for (auto _ : _state)
        data.SaveToFile(QF::Core::Data::kSourceAppFocus); // written at once, with fsync
    _state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(PlayerDataSo::SavePath()));
}
BENCHMARK(SaveToFile)->Unit(benchmark::kMillisecond);

void ThousandBalanceChangesInOneFrame(benchmark::State& _state)
{
    Game game;
    PlayerDataSo::SetWallClock([now = PlayerDataSo::WallClock::time_point()]() mutable
                               { return now += PlayerDataSo::kSyncInterval; });
    auto* cash = WalletManager::Instance()->GetCurrencyBalance(DB_Currency::E_Cash());
    const Db::BigInteger price(25);
    for (auto _ : _state)
    {
        for (int i = 0; i < 1000; ++i)
            cash->AddBalance(price, "Customer Do Work");
        Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
    }
    _state.counters["writes/frame"] =
        benchmark::Counter(static_cast<double>(PlayerDataSo::Instance()->WriteCount()) /
                           static_cast<double>(_state.iterations()));
    PlayerDataSo::SetWallClock(nullptr);
}
BENCHMARK(ThousandBalanceChangesInOneFrame)->Unit(benchmark::kMillisecond);

} // namespace
