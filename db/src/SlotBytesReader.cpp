/*
 * Decodes little-endian slot bytes into a SlotImage, checking each length, count and offset before
 * using it. ReadSlotBytes starts ReadImage, which goes down through ReadTable to ReadColumn, all
 * sharing one SlotByteReader whose end is narrowed to the record or block being read and then put
 * back. A broken rule throws ReadFailure, which ReadSlotBytes turns into an error code with its
 * offset. Columns and tables of unknown kind, keys, indexes and views are passed over with a
 * warning.
 */
#include "db/SlotBytes.h"

#include <fmt/format.h>

#include <new>
#include <unordered_set>

namespace Db
{

namespace
{

// Smallest possible records (all texts and arrays empty, no rows, no columns), to bound counts.
constexpr std::size_t kMinTableRecordBytes = 67;
// The sum of a column's fixed parts: 6 for version and kind, 16 for the id, 3 flags, and 9 length
// prefixes of 4 bytes, the last being that of the values. A new field in ReadColumn must be added
// here too.
constexpr std::size_t kMinColumnRecordBytes = 61;
// A row number and an end offset, both int32.
constexpr std::size_t kPairBytes = 8;
constexpr std::size_t kInt32Bytes = 4;

// Not derived from std::exception; ReadSlotBytes catches it by this type.
struct ReadFailure
{
    eSlotReadError Code;
    std::size_t Offset;
    std::string Message;
};

[[noreturn]] void Fail(eSlotReadError _code, std::size_t _offset, std::string _message)
{
    throw ReadFailure{_code, _offset, std::move(_message)};
}

// Reads fields up to an end that can be narrowed to the record being read.
class SlotByteReader
{
public:
    explicit SlotByteReader(std::span<const std::uint8_t> _bytes) : m_Bytes(_bytes), m_End(_bytes.size()) {}

    std::size_t Pos() const { return m_Pos; }
    std::size_t End() const { return m_End; }
    std::size_t Remaining() const { return m_End - m_Pos; }
    std::size_t Size() const { return m_Bytes.size(); }
    // Neither SetEnd nor SkipTo checks its argument. Callers must keep position <= end <= size, or
    // the unsigned subtraction in Remaining wraps to a huge number.
    void SetEnd(std::size_t _end) { m_End = _end; }
    void SkipTo(std::size_t _pos) { m_Pos = _pos; }

    // Returns a view into the caller's bytes, not a copy, so whatever must outlive them has to be
    // copied.
    std::span<const std::uint8_t> Take(std::size_t _size, std::string_view _what)
    {
        // Comparing with what remains avoids adding the size to the position, which could
        // overflow.
        if (_size > Remaining())
        {
            Fail(eSlotReadError::Truncated, m_Pos,
                 fmt::format("{0} needs {1} bytes but {2} remain", _what, _size, Remaining()));
        }
        const auto bytes = m_Bytes.subspan(m_Pos, _size);
        m_Pos += _size;
        return bytes;
    }

    std::int32_t Int32(std::string_view _what)
    {
        const auto b = Take(kInt32Bytes, _what);
        // Each byte is widened to unsigned before its shift, so a high top byte gives a negative
        // number without signed overflow. 2C 01 00 00 reads as 44 + 256 = 300.
        return static_cast<std::int32_t>(std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) |
                                         (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24));
    }

    std::uint16_t UInt16(std::string_view _what)
    {
        const auto b = Take(2, _what);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }

    bool Flag(std::string_view _what)
    {
        // Remembered before reading, so an error points at the field itself and not behind it.
        const std::size_t at = m_Pos;
        const std::uint8_t value = Take(1, _what)[0];
        if (value > 1)
        {
            Fail(eSlotReadError::BadFlag, at, fmt::format("{0} flag is {1}", _what, value));
        }
        return value == 1;
    }

    DatabaseId Id(std::string_view _what)
    {
        return DatabaseId::FromBytes(Take(DatabaseId::ByteSize, _what).data());
    }

    // An int32 length that must fit in what remains.
    std::size_t Length(std::string_view _what)
    {
        const std::size_t at = m_Pos;
        const std::int32_t length = Int32(_what);
        if (length < 0)
        {
            Fail(eSlotReadError::BadLength, at, fmt::format("{0} length {1} is negative", _what, length));
        }
        if (static_cast<std::size_t>(length) > Remaining())
        {
            Fail(eSlotReadError::Truncated, at,
                 fmt::format("{0} length {1} runs past the end ({2} remain)", _what, length, Remaining()));
        }
        return static_cast<std::size_t>(length);
    }

    // An int32 count of elements of at least _minBytes each, checked against what remains.
    std::size_t Count(std::size_t _minBytes, std::string_view _what)
    {
        const std::size_t at = m_Pos;
        const std::int32_t count = Int32(_what);
        // Bounds the count before anyone reserves memory for it: with 200 bytes left and 61 per
        // column, 3 is the highest count allowed. _minBytes must not be zero.
        if (count < 0 || static_cast<std::size_t>(count) > Remaining() / _minBytes)
        {
            Fail(eSlotReadError::BadCount, at,
                 fmt::format("{0} count {1} does not fit in {2} remaining bytes", _what, count, Remaining()));
        }
        return static_cast<std::size_t>(count);
    }

    std::span<const std::uint8_t> ByteArray(std::string_view _what) { return Take(Length(_what), _what); }

    std::string Text(std::string_view _what)
    {
        const auto bytes = ByteArray(_what);
        // The bytes are taken as they are, with no check of their encoding.
        return std::string(bytes.begin(), bytes.end());
    }

private:
    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_Pos = 0;
    std::size_t m_End;
};

std::vector<std::uint8_t> Copy(std::span<const std::uint8_t> _bytes)
{
    return {_bytes.begin(), _bytes.end()};
}

// The start of a table or column record: header version, kind code, and the kind name for code 0.
std::uint16_t ReadRecordStart(SlotByteReader& _in, std::string_view _record, std::string& _kindName)
{
    const std::size_t at = _in.Pos();
    if (const std::int32_t version = _in.Int32("header version"); version != kSlotRecordHeaderVersion)
    {
        Fail(eSlotReadError::WrongHeaderVersion, at, fmt::format("{0} header version {1}", _record, version));
    }
    const std::uint16_t code = _in.UInt16("kind");
    if (code == 0)
    {
        // For other codes the name is not in the data and _kindName keeps its earlier value.
        _kindName = _in.Text("kind name");
    }
    return code;
}

void ReadFixedValues(SlotByteReader& _in, SlotColumn& _column, std::size_t _size, std::size_t _rowCount)
{
    const std::size_t at = _in.Pos();
    const auto block = _in.ByteArray("fixed values");
    // Every row must have its value: 3 rows of 4 bytes need exactly 12.
    if (block.size() != _rowCount * _size)
    {
        Fail(eSlotReadError::BadLength, at,
             fmt::format("column {0}: {1} value bytes for {2} rows of {3}", _column.Name, block.size(),
                         _rowCount, _size));
    }
    _column.ValueData = Copy(block);
    _column.ValueEntries.reserve(_rowCount);
    for (std::size_t row = 0; row < _rowCount; ++row)
    {
        // An entry holds the row and where its value ends; it starts where the entry before it
        // ends. Three 4-byte rows give ends 4, 8 and 12.
        _column.ValueEntries.push_back(
            {static_cast<std::uint32_t>(row), static_cast<std::uint32_t>((row + 1) * _size)});
    }
}

void ReadVariableValues(SlotByteReader& _in, SlotColumn& _column, std::size_t _rowCount)
{
    const std::size_t blockLength = _in.Length("value block");
    const std::size_t outerEnd = _in.End();
    // From here Count and Remaining see this block alone, so a bad pair count cannot reach into
    // the next column.
    _in.SetEnd(_in.Pos() + blockLength);

    const std::size_t countAt = _in.Pos();
    const std::size_t pairCount = _in.Count(kPairBytes, "value pairs");
    // A row has at most one value, while rows without one may be left out.
    if (pairCount > _rowCount)
    {
        Fail(eSlotReadError::BadCount, countAt,
             fmt::format("column {0}: {1} values for {2} rows", _column.Name, pairCount, _rowCount));
    }
    if (pairCount != 0 && _column.KindCode == static_cast<std::uint16_t>(eSlotKind::Children))
    {
        Fail(eSlotReadError::BadCount, countAt,
             fmt::format("children column {0} stores values", _column.Name));
    }
    // Cannot go below zero, because Count has already made sure that the pairs fit.
    const std::size_t dataSize = _in.Remaining() - pairCount * kPairBytes;
    _column.ValueEntries.reserve(pairCount);
    // Starting at -1 lets row 0 pass and makes the order test reject negative rows before they are
    // cast to unsigned.
    std::int64_t previousRow = -1;
    std::uint32_t previousEnd = 0;
    for (std::size_t k = 0; k < pairCount; ++k)
    {
        const std::size_t at = _in.Pos();
        const std::int32_t row = _in.Int32("value row");
        const std::int32_t end = _in.Int32("value end");
        if (row <= previousRow || static_cast<std::size_t>(row) >= _rowCount)
        {
            Fail(eSlotReadError::BadValueEntry, at,
                 fmt::format("column {0}: value row {1} out of order or range", _column.Name, row));
        }
        // Ends may repeat but not fall, and must stay within the data.
        if (end < 0 || static_cast<std::uint32_t>(end) < previousEnd ||
            static_cast<std::size_t>(end) > dataSize)
        {
            Fail(eSlotReadError::BadValueEntry, at,
                 fmt::format("column {0}: value end {1} outside [{2}, {3}]", _column.Name, end, previousEnd,
                             dataSize));
        }
        previousRow = row;
        if (static_cast<std::uint32_t>(end) != previousEnd) // an empty value is the same as no pair
        {
            // With 8 data bytes, the pairs (0, 3), (2, 3), (4, 8) store rows 0 and 4. Row 2 is
            // empty, and row 4 owns bytes 3 to 7.
            _column.ValueEntries.push_back(
                {static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(end)});
        }
        previousEnd = static_cast<std::uint32_t>(end);
    }
    // The last end must use up the data, so no byte is left without an owner.
    if (previousEnd != dataSize)
    {
        Fail(eSlotReadError::BadValueEntry, _in.Pos(),
             fmt::format("column {0}: values end at {1} of {2} data bytes", _column.Name, previousEnd,
                         dataSize));
    }
    _column.ValueData = Copy(_in.Take(dataSize, "value data"));
    // Without this, the next column would find no bytes left.
    _in.SetEnd(outerEnd);
}

// Returns nothing for a column of unknown kind, which is skipped.
std::optional<SlotColumn> ReadColumn(SlotByteReader& _in, std::size_t _rowCount,
                                     std::vector<std::string>& _warnings)
{
    SlotColumn column;
    // The reads from here on follow the order of the fields in the data and cannot be rearranged.
    column.KindCode = ReadRecordStart(_in, "column", column.KindName);
    column.Id = _in.Id("column id");
    column.Name = _in.Text("column name");
    column.Configuration = Copy(_in.ByteArray("column configuration"));
    column.System = _in.Flag("column system");
    column.AddOnName = _in.Text("column add-on name");
    column.DefaultValue = _in.Text("column default value");
    column.Required = _in.Flag("column required");
    column.TextFormatterType = _in.Text("column text formatter type");
    column.EditorType = _in.Text("column editor type");
    column.Comment = _in.Text("column comment");
    column.ReadOnly = _in.Flag("column read-only");
    column.ControllerType = _in.Text("column controller type");

    if (!IsKnownSlotKind(column.KindCode, column.KindName))
    {
        // Fixed and variable blocks both start with the length of what follows.
        _in.ByteArray("column values");
        _warnings.push_back(fmt::format("skipped column {0} ({1}) of unknown kind {2} \"{3}\"", column.Name,
                                        column.Id.ToString(), column.KindCode, column.KindName));
        return std::nullopt;
    }
    // Size 0 marks a kind whose values vary in length.
    if (const std::size_t size = SlotFixedValueSize(column.KindCode); size != 0)
    {
        ReadFixedValues(_in, column, size, _rowCount);
    }
    else
    {
        ReadVariableValues(_in, column, _rowCount);
    }
    return column;
}

void CheckNewId(std::unordered_set<DatabaseId>& _seen, const DatabaseId& _id, std::size_t _at,
                std::string_view _what)
{
    if (!_seen.insert(_id).second)
    {
        Fail(eSlotReadError::DuplicateId, _at, fmt::format("{0} id {1} given twice", _what, _id.ToString()));
    }
}

// Returns nothing for a table of unknown kind, which is skipped by its end offset.
std::optional<SlotTable> ReadTable(SlotByteReader& _in, std::vector<std::string>& _warnings)
{
    SlotTable table;
    std::string kindName;
    table.KindCode = ReadRecordStart(_in, "table", kindName);
    table.Id = _in.Id("table id");
    table.Name = _in.Text("table name");
    table.Configuration = Copy(_in.ByteArray("table configuration"));
    table.System = _in.Flag("table system");
    table.AddOnName = _in.Text("table add-on name");
    table.UniqueName = _in.Flag("table unique-name");
    table.SingleRow = _in.Flag("table single-row");
    table.EmptyName = _in.Flag("table empty-name");
    table.Comment = _in.Text("table comment");
    table.ReadOnly = _in.Flag("table read-only");
    table.ControllerType = _in.Text("table controller type");

    const std::size_t endAt = _in.Pos();
    // Counted from the start of the whole input, not from this record, which is why it is compared
    // with Pos.
    const std::int32_t end = _in.Int32("table end offset");
    if (end < 0 || static_cast<std::size_t>(end) < _in.Pos() || static_cast<std::size_t>(end) > _in.End())
    {
        Fail(eSlotReadError::BadOffset, endAt,
             fmt::format("table {0} end offset {1} outside [{2}, {3}]", table.Name, end, _in.Pos(),
                         _in.End()));
    }
    const auto recordEnd = static_cast<std::size_t>(end);
    if (table.KindCode != static_cast<std::uint16_t>(eSlotTableKind::TopLevel) &&
        table.KindCode != static_cast<std::uint16_t>(eSlotTableKind::Nested))
    {
        _warnings.push_back(fmt::format("skipped table {0} ({1}) of unknown kind {2} \"{3}\"", table.Name,
                                        table.Id.ToString(), table.KindCode, kindName));
        // The stored end allows the jump without understanding the rest of the record.
        _in.SkipTo(recordEnd);
        return std::nullopt;
    }
    const std::size_t outerEnd = _in.End();
    // Keeps a wrong length inside this table from consuming bytes of the next one.
    _in.SetEnd(recordEnd);

    const std::size_t rowsAt = _in.Pos();
    const auto rowBytes = _in.ByteArray("row ids");
    if (rowBytes.size() % DatabaseId::ByteSize != 0)
    {
        Fail(eSlotReadError::BadLength, rowsAt,
             fmt::format("table {0}: row id bytes {1} not a multiple of 16", table.Name, rowBytes.size()));
    }
    const std::size_t rowCount = rowBytes.size() / DatabaseId::ByteSize;
    table.RowIds.reserve(rowCount);
    std::unordered_set<DatabaseId> seen;
    for (std::size_t row = 0; row < rowCount; ++row)
    {
        table.RowIds.push_back(DatabaseId::FromBytes(rowBytes.data() + row * DatabaseId::ByteSize));
        // The error offset steps over the 4-byte length prefix: the row at index 2 lies at rowsAt
        // + 4 + 32.
        CheckNewId(seen, table.RowIds.back(), rowsAt + kInt32Bytes + row * DatabaseId::ByteSize, "row");
    }

    const std::size_t columnCount = _in.Count(kMinColumnRecordBytes, "columns");
    seen.clear();
    for (std::size_t i = 0; i < columnCount; ++i)
    {
        const std::size_t columnAt = _in.Pos();
        // A skipped column has still been read to its end, so the loop goes on at the next one;
        // its id takes no part in the duplicate check.
        if (auto column = ReadColumn(_in, rowCount, _warnings))
        {
            CheckNewId(seen, column->Id, columnAt, "column");
            table.Columns.push_back(std::move(*column));
        }
    }

    const std::size_t keyCount = _in.Count(1, "keys");
    // The index count can be read only when there are no keys, since key records are not parsed
    // and would stand in between.
    const std::size_t indexCount = keyCount == 0 ? _in.Count(1, "indexes") : 0;
    if (keyCount != 0 || indexCount != 0)
    {
        _warnings.push_back(fmt::format("skipped key and index records of table {0}", table.Name));
        // With unparsed records ahead, the position is moved to the stored end and the exact-end
        // check below does not apply.
        _in.SkipTo(recordEnd);
    }
    else if (_in.Pos() != recordEnd)
    {
        Fail(eSlotReadError::BadOffset, endAt,
             fmt::format("table {0} ends at {1}, not at its end offset {2}", table.Name, _in.Pos(),
                         recordEnd));
    }
    _in.SetEnd(outerEnd);
    return table;
}

SlotImage ReadImage(SlotByteReader& _in, std::vector<std::string>& _warnings)
{
    if (const std::int32_t version = _in.Int32("format version"); version != kSlotFormatVersion)
    {
        Fail(eSlotReadError::WrongVersion, 0,
             fmt::format("format version {0}, expected {1}", version, kSlotFormatVersion));
    }
    if (_in.Id("format marker") != kSlotFormatMarker)
    {
        // The marker follows the 4-byte version, hence the fixed offset.
        Fail(eSlotReadError::WrongMarker, kInt32Bytes, "format marker does not match");
    }
    const std::size_t addOnsAt = _in.Pos();
    if (const std::size_t addOns = _in.Count(1, "add-ons"); addOns != 0)
    {
        // Add-on records stand before the tables and there is no code to step over them, so even
        // one ends the read.
        Fail(eSlotReadError::UnsupportedAddOns, addOnsAt, fmt::format("{0} add-on records", addOns));
    }

    SlotImage image;
    const std::size_t tableCount = _in.Count(kMinTableRecordBytes, "tables");
    std::unordered_set<DatabaseId> seen;
    for (std::size_t i = 0; i < tableCount; ++i)
    {
        const std::size_t tableAt = _in.Pos();
        if (auto table = ReadTable(_in, _warnings))
        {
            CheckNewId(seen, table->Id, tableAt, "table");
            image.Tables.push_back(std::move(*table));
        }
    }

    const std::size_t viewCount = _in.Count(1, "views");
    // View records are left unread, so leftover bytes can be judged only when the view count is
    // zero.
    if (viewCount != 0)
    {
        _warnings.push_back(fmt::format("ignored {0} view records", viewCount));
    }
    else if (_in.Remaining() != 0)
    {
        Fail(eSlotReadError::TrailingBytes, _in.Pos(),
             fmt::format("{0} bytes after the views", _in.Remaining()));
    }
    return image;
}

} // namespace

// An exception leaving a noexcept function ends the program, so a new type thrown further down
// needs its own catch here.
SlotReadResult ReadSlotBytes(std::span<const std::uint8_t> _bytes) noexcept
{
    SlotReadResult result;
    try
    {
        SlotByteReader in(_bytes);
        result.Image = ReadImage(in, result.Warnings);
    }
    catch (ReadFailure& failure)
    {
        // A failed read returns no partial image, but warnings gathered before the failure remain
        // in the result.
        result.Image.reset();
        result.Error = {failure.Code, failure.Offset, std::move(failure.Message)};
    }
    catch (const std::bad_alloc&)
    {
        result.Image.reset();
        result.Error = {eSlotReadError::OutOfMemory, 0, "out of memory while reading slot bytes"};
    }
    return result;
}

} // namespace Db
