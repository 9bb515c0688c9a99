/*
 * Serialises a slot image into one contiguous byte vector and validates it on the way. The image
 * is walked from the top down, with a header first, then each table and, inside it, each of its
 * columns, all appended to one shared writer. Where a section's extent is unknown when it starts,
 * four bytes are reserved and filled in once its content has been written. Duplicate ids, unknown
 * kinds, inconsistent value entries and sizes beyond a signed 32-bit integer raise exceptions, so
 * no partial buffer is returned.
 */
#include "db/SlotBytes.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <span>
#include <stdexcept>
#include <unordered_set>

namespace Db
{

namespace
{

// Lengths, counts and positions are stored as signed 32-bit integers, so this is the largest one
// that can be written.
constexpr std::size_t kMaxSlotBytes = std::numeric_limits<std::int32_t>::max();

// Growing little-endian buffer. Everything is appended at the end except by Patch, which
// overwrites bytes already there.
class SlotByteWriter
{
public:
    std::vector<std::uint8_t> Bytes;

    void Int32(std::int32_t _value) { Unsigned(static_cast<std::uint32_t>(_value), 4); }
    void UInt16(std::uint16_t _value) { Unsigned(_value, 2); }
    void Flag(bool _value) { Bytes.push_back(_value ? 1 : 0); }
    void Id(const DatabaseId& _id) { Raw(_id.ToBytes()); }
    void Raw(std::span<const std::uint8_t> _bytes)
    {
        Bytes.insert(Bytes.end(), _bytes.begin(), _bytes.end());
    }
    void ByteArray(std::span<const std::uint8_t> _bytes)
    {
        // The size is checked before anything is appended; an empty span still writes its zero
        // length.
        Int32(Checked(_bytes.size()));
        Raw(_bytes);
    }
    void Text(std::string_view _text)
    {
        ByteArray(std::span(reinterpret_cast<const std::uint8_t*>(_text.data()), _text.size()));
    }

    // Reserves an int32 to be set later by Patch.
    std::size_t Placeholder()
    {
        // An index rather than a pointer, because later appends may reallocate the vector.
        const std::size_t at = Bytes.size();
        Int32(0);
        return at;
    }
    // _at must come from Placeholder, since four bytes have to exist there already.
    void Patch(std::size_t _at, std::size_t _value)
    {
        const auto value = static_cast<std::uint32_t>(Checked(_value));
        for (std::size_t i = 0; i < 4; ++i)
        {
            // Lowest byte first, as in Unsigned: 300 is stored as 44, 1, 0, 0.
            Bytes[_at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }

    static std::int32_t Checked(std::size_t _value)
    {
        if (_value > kMaxSlotBytes)
        {
            throw std::length_error("slot bytes exceed 2 GiB");
        }
        return static_cast<std::int32_t>(_value);
    }

private:
    // Gathered, then appended once: GCC 12 at -O2 reports a false -Wstringop-overflow when byte-wise
    // push_backs are followed by an insert into the same vector.
    void Unsigned(std::uint32_t _value, std::size_t _size)
    {
        std::array<std::uint8_t, 4> bytes{};
        for (std::size_t i = 0; i < _size; ++i)
        {
            bytes[i] = static_cast<std::uint8_t>(_value >> (8 * i));
        }
        Raw(std::span(bytes).first(_size));
    }
};

// Ids the reader would refuse as duplicates.
template <typename Range, typename Projection>
void CheckUnique(const Range& _items, Projection _id, std::string_view _what)
{
    std::unordered_set<DatabaseId> seen;
    for (const auto& item : _items)
    {
        // insert reports false for an id already in the set, so the first repeat throws.
        if (!seen.insert(_id(item)).second)
        {
            throw std::invalid_argument(
                fmt::format("slot {0} id {1} given twice", _what, _id(item).ToString()));
        }
    }
}

[[noreturn]] void Refuse(const SlotTable& _table, const SlotColumn& _column, std::string_view _why)
{
    throw std::invalid_argument(fmt::format("slot column {0}.{1}: {2}", _table.Name, _column.Name, _why));
}

// Checks the entries against the table's rows: increasing rows in range, ends that fit the data.
void CheckValues(const SlotTable& _table, const SlotColumn& _column, std::size_t _fixedSize)
{
    const std::size_t rowCount = _table.RowIds.size();
    // Ends are cumulative: a value runs from the previous entry's End up to its own. Three
    // four-byte values have the ends 4, 8 and 12.
    std::uint32_t previousEnd = 0;
    for (std::size_t k = 0; k < _column.ValueEntries.size(); ++k)
    {
        const auto& entry = _column.ValueEntries[k];
        // Strictly increasing rows also rule out two values for one row.
        if (entry.Row >= rowCount || (k > 0 && entry.Row <= _column.ValueEntries[k - 1].Row))
        {
            Refuse(_table, _column, "value rows out of range or out of order");
        }
        // The first test rejects empty values and also keeps the unsigned subtraction after it
        // from wrapping.
        if (entry.End <= previousEnd || (_fixedSize != 0 && entry.End - previousEnd != _fixedSize))
        {
            Refuse(_table, _column, "value of the wrong size");
        }
        previousEnd = entry.End;
    }
    // With no entries previousEnd stays 0, so the data must be empty too.
    if (previousEnd != _column.ValueData.size())
    {
        Refuse(_table, _column, "value data does not match its entries");
    }
    // Increasing rows below rowCount, exactly rowCount of them, can only be 0, 1, 2 and so on.
    // WriteColumn relies on this when it leaves row numbers out for fixed-size kinds.
    if (_fixedSize != 0 && _column.ValueEntries.size() != rowCount)
    {
        Refuse(_table, _column, "a fixed-size column needs a value for every row");
    }
    if (_column.KindCode == static_cast<std::uint16_t>(eSlotKind::Children) && !_column.ValueEntries.empty())
    {
        Refuse(_table, _column, "a children column stores no values");
    }
}

void WriteColumn(SlotByteWriter& _out, const SlotTable& _table, const SlotColumn& _column)
{
    if (!IsKnownSlotKind(_column.KindCode, _column.KindName))
    {
        Refuse(_table, _column, fmt::format("unknown kind code {0}", _column.KindCode));
    }
    const std::size_t fixedSize = SlotFixedValueSize(_column.KindCode);
    CheckValues(_table, _column, fixedSize);

    _out.Int32(kSlotRecordHeaderVersion);
    _out.UInt16(_column.KindCode);
    // Only this kind stores its name next to the code.
    if (_column.KindCode == static_cast<std::uint16_t>(eSlotKind::BigIntegerValue))
    {
        _out.Text(_column.KindName);
    }
    _out.Id(_column.Id);
    _out.Text(_column.Name);
    _out.ByteArray(_column.Configuration);
    _out.Flag(_column.System);
    _out.Text(_column.AddOnName);
    _out.Text(_column.DefaultValue);
    _out.Flag(_column.Required);
    _out.Text(_column.TextFormatterType);
    _out.Text(_column.EditorType);
    _out.Text(_column.Comment);
    _out.Flag(_column.ReadOnly);
    _out.Text(_column.ControllerType);

    // Row and end follow from a value's position here, so the data goes out as a plain byte array
    // without entries.
    if (fixedSize != 0)
    {
        _out.ByteArray(_column.ValueData);
        return;
    }
    const std::size_t lengthAt = _out.Placeholder();
    _out.Int32(SlotByteWriter::Checked(_column.ValueEntries.size()));
    for (const auto& entry : _column.ValueEntries)
    {
        // CheckValues keeps Row below the row count, and WriteTable has already passed the row
        // ids' total size through Checked, so the cast cannot turn negative.
        _out.Int32(static_cast<std::int32_t>(entry.Row));
        _out.Int32(SlotByteWriter::Checked(entry.End));
    }
    _out.Raw(_column.ValueData);
    // The length excludes its own four bytes. One entry with three data bytes gives 4 for the
    // count, 8 for the entry and 3 for the data, so 15.
    _out.Patch(lengthAt, _out.Bytes.size() - lengthAt - 4);
}

void WriteTable(SlotByteWriter& _out, const SlotTable& _table)
{
    if (_table.KindCode != static_cast<std::uint16_t>(eSlotTableKind::TopLevel) &&
        _table.KindCode != static_cast<std::uint16_t>(eSlotTableKind::Nested))
    {
        throw std::invalid_argument(
            fmt::format("slot table {0}: kind code {1}", _table.Name, _table.KindCode));
    }
    CheckUnique(
        _table.RowIds, [](const DatabaseId& _id) { return _id; }, "row");
    CheckUnique(
        _table.Columns, [](const SlotColumn& _column) { return _column.Id; }, "column");
    _out.Int32(kSlotRecordHeaderVersion);
    _out.UInt16(_table.KindCode);
    _out.Id(_table.Id);
    _out.Text(_table.Name);
    _out.ByteArray(_table.Configuration);
    _out.Flag(_table.System);
    _out.Text(_table.AddOnName);
    _out.Flag(_table.UniqueName);
    _out.Flag(_table.SingleRow);
    _out.Flag(_table.EmptyName);
    _out.Text(_table.Comment);
    _out.Flag(_table.ReadOnly);
    _out.Text(_table.ControllerType);
    const std::size_t endAt = _out.Placeholder();

    // Row ids are prefixed with their size in bytes, not with their count.
    _out.Int32(SlotByteWriter::Checked(_table.RowIds.size() * DatabaseId::ByteSize));
    for (const auto& id : _table.RowIds)
    {
        _out.Id(id);
    }
    _out.Int32(SlotByteWriter::Checked(_table.Columns.size()));
    for (const auto& column : _table.Columns)
    {
        WriteColumn(_out, _table, column);
    }
    _out.Int32(0); // keys
    _out.Int32(0); // indexes
    // This is an absolute position from the start of the buffer, unlike the relative length in
    // WriteColumn, so a table must be written into the buffer that holds the whole image.
    _out.Patch(endAt, _out.Bytes.size());
}

} // namespace

std::vector<std::uint8_t> WriteSlotBytes(const SlotImage& _image)
{
    CheckUnique(
        _image.Tables, [](const SlotTable& _table) { return _table.Id; }, "table");
    SlotByteWriter out;
    out.Int32(kSlotFormatVersion);
    out.Id(kSlotFormatMarker);
    out.Int32(0); // add-ons
    out.Int32(SlotByteWriter::Checked(_image.Tables.size()));
    for (const auto& table : _image.Tables)
    {
        WriteTable(out, table);
    }
    out.Int32(0); // views
    // Called only for its exception; the converted value is not needed.
    SlotByteWriter::Checked(out.Bytes.size());
    // Bytes is a member of a local object, so without std::move it would be copied.
    return std::move(out.Bytes);
}

} // namespace Db
