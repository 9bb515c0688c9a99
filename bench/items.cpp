// The cash-profit factor that every floor price reads: one read of StatsPlayer.TotalCashBoostProfit with
// the four equipment slots wearing levelled items (each read walks the slots and each worn row's level
// steps), and with none worn for comparison (the argument: how many slots wear an item).
#include "game/GameCalculators.h"

#include <DB_CharacterItem.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_StatsPlayer.h>
#include <GeneratedTables.h>
#include <benchmark/benchmark.h>
#include <db/Calculator.h>
#include <db/GameDatabase.h>
#include <engine/Log.h>

#include <utility>

namespace
{

void TotalCashBoostProfitWithWornItems(benchmark::State& _state)
{
    Engine::Debug::SetEchoToStderr(false);
    GeneratedTables::RegisterRowFactories();
    QF::Game::RegisterGameCalculators(Db::CalculatorRegistry::Global());
    Db::GameDatabase::SetAssetPath(HOTEL_DATA_DIR "/GameDatabase.json");
    Db::GameDatabase::ResetInstance();
    Db::GameDatabase::Instance();

    // Head, body and two tools, each part-way up its rarity's steps.
    const std::pair<const char*, int> worn[] = {
        {"Doorman Top Hat", 1500}, {"Golden Tuxedo", 2100}, {"Master Key", 450}, {"Diamond Keycard", 3700}};
    int slot = 0;
    for (const auto& [item, experience] : worn)
    {
        if (slot == _state.range(0))
            break;
        const auto row = DB_MainCharacterItemInventory::NewEntity();
        row->SetItem(DB_CharacterItem::GetEntity(item));
        row->SetCurrentXP(experience);
        DB_MainCharacterEquipment::GetEntity(slot++)->SetEquippedCharacterItem(row);
    }
    const auto stats = DB_StatsPlayer::E_Default();
    for (auto _ : _state)
        benchmark::DoNotOptimize(stats->TotalCashBoostProfit());
    _state.counters["factor"] = stats->TotalCashBoostProfit();
    Db::GameDatabase::ResetInstance();
}
BENCHMARK(TotalCashBoostProfitWithWornItems)->Arg(0)->Arg(4);

} // namespace
