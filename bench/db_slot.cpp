// Saving and loading a save slot of about 1 MB through the database: many rows of a run-time table.
#include "db/GameDatabase.h"
#include "db/RelationColumn.h"
#include "db/StoredColumn.h"
#include "db/Table.h"
#include "db/TableRow.h"

#include <benchmark/benchmark.h>
#include <engine/Log.h>
#include <fmt/format.h>

#include <filesystem>

namespace
{

using namespace Db;

constexpr int kRows = 15000; // about 70 bytes of slot data per row

std::filesystem::path TestAsset()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "db" / "data" /
           "TestDatabase.json";
}

// The test asset with kRows rows in the run-time table "Inventory" (saved by slot "Default").
std::unique_ptr<GameDatabase> FilledDatabase()
{
    Engine::Debug::SetEchoToStderr(false); // the test asset's calculators are not registered here
    auto database = GameDatabase::Load(TestAsset());
    Table& inventory = *database->FindTable("Inventory");
    auto& item = static_cast<RelationColumn&>(*inventory.FindColumn("Item"));
    auto& count = static_cast<IntColumn&>(*inventory.FindColumn("Count"));
    const RowPtr gem = database->FindTable("Currency")->RowByName("Gem");
    const RowPtr hammer = database->FindTable("Item")->RowByName("Hammer");
    for (int i = 0; i < kRows; ++i)
        inventory.NewRow(
            [&](TableRow& _row)
            {
                _row.SetName(fmt::format("Inventory slot {0}", i));
                item.Set(_row.Index(), i % 2 == 0 ? gem : hammer);
                count.Set(_row.Index(), i);
            });
    return database;
}

void SaveSlot(benchmark::State& _state)
{
    const auto database = FilledDatabase();
    std::size_t size = 0;
    for (auto _ : _state)
    {
        const auto bytes = database->SaveSlot("Default");
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    _state.counters["bytes"] = static_cast<double>(size);
    _state.SetBytesProcessed(static_cast<std::int64_t>(_state.iterations() * size));
}
BENCHMARK(SaveSlot)->Unit(benchmark::kMillisecond);

// A load with a rebuild, as the game does at start-up: the asset is read again and every saved row of the
// run-time table is created.
void LoadSlotWithRebuild(benchmark::State& _state)
{
    const auto database = FilledDatabase();
    const auto bytes = database->SaveSlot("Default");
    for (auto _ : _state)
    {
        const SlotLoadResult result = database->LoadSlot("Default", bytes, {"Remote"});
        if (!result)
            _state.SkipWithError(result.Message.c_str());
    }
    _state.counters["bytes"] = static_cast<double>(bytes.size());
    _state.SetBytesProcessed(static_cast<std::int64_t>(_state.iterations() * bytes.size()));
}
BENCHMARK(LoadSlotWithRebuild)->Unit(benchmark::kMillisecond);

// A load in place: rows are matched by id and take the saved values.
void LoadSlotInPlace(benchmark::State& _state)
{
    const auto database = FilledDatabase();
    const auto bytes = database->SaveSlot("Default");
    for (auto _ : _state)
    {
        const SlotLoadResult result = database->LoadSlot("Default", bytes, {}, false);
        if (!result)
            _state.SkipWithError(result.Message.c_str());
    }
    _state.SetBytesProcessed(static_cast<std::int64_t>(_state.iterations() * bytes.size()));
}
BENCHMARK(LoadSlotInPlace)->Unit(benchmark::kMillisecond);

} // namespace
