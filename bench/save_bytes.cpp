// Writing and reading a save slot of about 1 MB.
#include "db/SlotBytes.h"
#include "db/SlotValues.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

namespace
{

using namespace Db;

// Sizes both the row ids and every column, so each id has one value per column: 8000 rows by nine
// columns make 72,000 values.
constexpr std::uint32_t kRows = 8000;

// Fills a column by asking _value for the encoded bytes of each row in turn. The encoder passed in
// must match _kind, since the two are not compared here.
SlotColumn MakeColumn(std::uint64_t _id, std::string _name, eSlotKind _kind,
                      const std::function<void(std::uint32_t, SlotValues::Bytes&)>& _value)
{
    SlotColumn column;
    column.Id = DatabaseId(_id, 0xC0FFEE);
    column.Name = std::move(_name);
    column.KindCode = static_cast<std::uint16_t>(_kind);
    if (_kind == eSlotKind::BigIntegerValue)
    {
        column.KindName = std::string(kBigIntegerKindName);
    }
    SlotValues::Bytes scratch;
    for (std::uint32_t row = 0; row < kRows; ++row)
    {
        // One buffer serves all rows, so it is emptied first to keep the previous row's bytes out
        // of this value.
        scratch.clear();
        _value(row, scratch);
        column.SetValue(row, scratch);
    }
    return column;
}

SlotImage MakeImage()
{
    namespace V = SlotValues;
    SlotTable table;
    table.Id = DatabaseId(1, 2);
    table.Name = "CurrencyBalance";
    for (std::uint32_t row = 0; row < kRows; ++row)
    {
        // Counting from 1 gives ids 1 to 8000 in the first half, all distinct.
        table.RowIds.push_back(DatabaseId(row + 1, 0xABCDEF));
    }
    // Both relation columns point every row at this one id, the list column twice, and it matches
    // no row id of this table.
    const DatabaseId target(7, 7);
    // Amount starts from a BigInteger, so the whole product is computed in that type: row 10 gives
    // 10,000,000,140,000,000,490, more than a signed 64-bit integer holds.
    table.Columns = {
        MakeColumn(1, "name", eSlotKind::RowName,
                   [](auto r, auto& o) { V::EncodeText(fmt::format("Row {0}", r), o); }),
        MakeColumn(2, "Amount", eSlotKind::BigIntegerValue,
                   [](auto r, auto& o)
                   { V::EncodeBigInteger(BigInteger(r) * 1'000'000'007 * 1'000'000'007, o); }),
        MakeColumn(3, "Level", eSlotKind::Int32,
                   [](auto r, auto& o) { V::EncodeInt32(static_cast<int>(r), o); }),
        MakeColumn(4, "Rate", eSlotKind::Float,
                   [](auto r, auto& o) { V::EncodeFloat(0.25f * static_cast<float>(r), o); }),
        MakeColumn(5, "Total", eSlotKind::Double, [](auto r, auto& o) { V::EncodeDouble(1.5 * r, o); }),
        MakeColumn(6, "LastSaveTime", eSlotKind::DateTimeValue,
                   [](auto r, auto& o)
                   { V::EncodeDateTime(DateTime(638'000'000'000'000'000 + r, eDateTimeKind::Utc), o); }),
        MakeColumn(7, "IsUnlimited", eSlotKind::Bool, [](auto r, auto& o) { V::EncodeBool(r % 2 == 0, o); }),
        MakeColumn(8, "Currency", eSlotKind::SingleRelation,
                   [&](auto, auto& o) { V::EncodeRelation(target, o); }),
        MakeColumn(9, "Items", eSlotKind::MultipleRelation,
                   [&](auto, auto& o) {
                       V::EncodeIdList(std::vector<DatabaseId>{target, target}, o);
                   }),
    };
    return SlotImage{{std::move(table)}};
}

const SlotImage& Image()
{
    // Built on the first call and then shared, so both benchmarks work on identical contents.
    static const SlotImage image = MakeImage();
    return image;
}

void BM_WriteSlotBytes(benchmark::State& _state)
{
    std::size_t size = 0;
    for (auto _ : _state)
    {
        const auto bytes = WriteSlotBytes(Image());
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    // One size can stand for all iterations because the image never changes.
    _state.SetBytesProcessed(static_cast<std::int64_t>(_state.iterations() * size));
    _state.counters["slot_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WriteSlotBytes)->Unit(benchmark::kMillisecond);

void BM_ReadSlotBytes(benchmark::State& _state)
{
    // Encoded before the loop so that only the reading is timed.
    const auto bytes = WriteSlotBytes(Image());
    for (auto _ : _state)
    {
        const auto read = ReadSlotBytes(bytes);
        if (!read)
        {
            // SkipWithError does not leave the loop by itself; the break does, and it keeps the
            // missing image from being dereferenced below.
            _state.SkipWithError(read.Error.Message.c_str());
            break;
        }
        benchmark::DoNotOptimize(read.Image->Tables.data());
    }
    _state.SetBytesProcessed(static_cast<std::int64_t>(_state.iterations() * bytes.size()));
    _state.counters["slot_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadSlotBytes)->Unit(benchmark::kMillisecond);

} // namespace
