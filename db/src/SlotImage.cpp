/*
 * Sorts slot kinds into fixed-size and variable-size ones, and keeps a column's saved values as
 * one packed byte buffer beside an index of row numbers and end offsets. SetValue appends to both,
 * Value searches the index for a row, and EntryBytes cuts the matching slice out of the buffer.
 * Rows have to arrive in increasing order, because the search and the offsets depend on it. An
 * empty value leaves no entry, so reading that row back gives an empty span.
 */
#include "db/SlotBytes.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Db
{

namespace
{

struct KindSize
{
    eSlotKind Kind;
    std::size_t Size;
};

// Kinds with a constant value size; every other known kind is variable-size.
constexpr KindSize kFixedKinds[] = {
    {eSlotKind::Bool, 1},         {eSlotKind::Int32, 4},         {eSlotKind::Float, 4},
    {eSlotKind::Double, 8},       {eSlotKind::DateTimeValue, 8}, {eSlotKind::Enum, 4},
    {eSlotKind::Vector2Value, 8}, {eSlotKind::Colour, 16},       {eSlotKind::SceneObjectReference, 16},
};

// A kind missing from both tables counts as unknown, so a new enumerator needs an entry in one of
// them.
constexpr eSlotKind kVariableKinds[] = {
    eSlotKind::BigIntegerValue,
    eSlotKind::FormulaBool,
    eSlotKind::FormulaFloat,
    eSlotKind::FormulaInt,
    eSlotKind::FormulaUntyped,
    eSlotKind::HashtableValue,
    eSlotKind::String,
    eSlotKind::LongText,
    eSlotKind::NullableFloat,
    eSlotKind::AnyTableMultipleRelation,
    eSlotKind::Children,
    eSlotKind::MultipleRelation,
    eSlotKind::SingleRelation,
    eSlotKind::RowName,
    eSlotKind::ObjectTemplate,
    eSlotKind::Picture,
    eSlotKind::ViewSingleRelation,
    eSlotKind::ViewMultipleRelation,
    eSlotKind::CodedBool,
    eSlotKind::CodedFloat,
    eSlotKind::CodedInt,
    eSlotKind::CodedUntyped,
    eSlotKind::FormulaDateTime,
};

} // namespace

bool IsKnownSlotKind(std::uint16_t _code, std::string_view _kindName)
{
    // This code is accepted only together with its kind name, so it is tested before the table
    // search, which looks at the code alone.
    if (_code == static_cast<std::uint16_t>(eSlotKind::BigIntegerValue))
    {
        return _kindName == kBigIntegerKindName;
    }
    const auto isCode = [_code](eSlotKind _kind) { return static_cast<std::uint16_t>(_kind) == _code; };
    return SlotFixedValueSize(_code) != 0 || std::ranges::any_of(kVariableKinds, isCode);
}

std::size_t SlotFixedValueSize(std::uint16_t _code)
{
    for (const auto& fixed : kFixedKinds)
    {
        if (static_cast<std::uint16_t>(fixed.Kind) == _code)
        {
            return fixed.Size;
        }
    }
    return 0;
}

void SlotColumn::SetValue(std::uint32_t _row, std::span<const std::uint8_t> _bytes)
{
    // Tested before the empty check, so an empty value for an earlier row throws too.
    if (!ValueEntries.empty() && _row <= ValueEntries.back().Row)
    {
        throw std::invalid_argument("slot column values must be set in increasing row order");
    }
    if (_bytes.empty())
    {
        return;
    }
    // End offsets are 32-bit. Comparing with the space left, not with a sum, keeps the test itself
    // from overflowing.
    if (_bytes.size() > std::numeric_limits<std::uint32_t>::max() - ValueData.size())
    {
        throw std::length_error("slot column values exceed 4 GiB");
    }
    ValueData.insert(ValueData.end(), _bytes.begin(), _bytes.end());
    ValueEntries.push_back({_row, static_cast<std::uint32_t>(ValueData.size())});
}

std::span<const std::uint8_t> SlotColumn::Value(std::uint32_t _row) const
{
    const auto it = std::ranges::lower_bound(ValueEntries, _row, {}, &SlotValueEntry::Row);
    if (it == ValueEntries.end() || it->Row != _row)
    {
        return {};
    }
    return EntryBytes(static_cast<std::size_t>(it - ValueEntries.begin()));
}

std::span<const std::uint8_t> SlotColumn::EntryBytes(std::size_t _entry) const
{
    // An entry starts where the previous one ends: values of 4 and 2 bytes give ends 4 and 6, so
    // entry 1 covers bytes 4 and 5.
    const std::uint32_t begin = _entry == 0 ? 0 : ValueEntries[_entry - 1].End;
    return std::span(ValueData).subspan(begin, ValueEntries[_entry].End - begin);
}

} // namespace Db
