#pragma once

#include "db/DatabaseId.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The byte form of a save slot (format version 8) and the intermediate image it is read into.
//
// Layout: int32 version 8; the 16-byte marker id; add-on section (count, always 0); table section
// (count, table records); view section (count, always 0). Integers are little-endian, counts and
// lengths are int32, kind codes u16, flags one byte 1/0, texts and byte arrays an int32 length + bytes.
//
// Decisions taken where the layout leaves room:
// - A variable value block is int32 L, then L bytes holding int32 m, m pairs (int32 row index, int32 end
//   offset in the value data) and the value data. L counts everything after itself, so a fixed block
//   (a byte array) and a variable block both read as "length + bytes" and a column of unknown kind is
//   skipped by its length.
// - Pairs come in increasing row order; the last end offset equals the size of the value data.
// - A table's end offset is the offset just past its index section; a table of unknown kind, or with
//   key or index records (none are written), is skipped or finished there.
// - Key, index, add-on and view records are never written (counts 0). A reader refuses add-on records
//   (they would mean encryption) and ignores whatever follows a non-zero view count.
// - Configuration byte arrays are carried as opaque bytes.
namespace Db
{

inline constexpr std::int32_t kSlotFormatVersion = 8;
inline constexpr DatabaseId kSlotFormatMarker{0x4847F1452568D897, 0xC7DCFCCD845249AE};
inline constexpr std::int32_t kSlotRecordHeaderVersion = 4;
// Kind name written with kind code 0 for the big-integer column kind.
inline constexpr std::string_view kBigIntegerKindName = "bigInteger";

// Column kind codes.
enum class eSlotKind : std::uint16_t
{
    BigIntegerValue = 0,
    FormulaBool = 3,
    FormulaFloat = 4,
    FormulaInt = 5,
    FormulaUntyped = 6,
    HashtableValue = 8,
    Enum = 9,
    Bool = 25,
    Double = 28,
    Float = 29,
    Int32 = 31,
    String = 34,
    LongText = 35,
    NullableFloat = 38,
    AnyTableMultipleRelation = 42,
    Children = 44,
    MultipleRelation = 45,
    SingleRelation = 46,
    RowName = 47,
    ObjectTemplate = 53,
    Picture = 55,
    Colour = 61,
    Vector2Value = 68,
    SceneObjectReference = 78,
    ViewSingleRelation = 97,
    ViewMultipleRelation = 98,
    CodedBool = 100,
    CodedFloat = 101,
    CodedInt = 102,
    CodedUntyped = 104,
    DateTimeValue = 111,
    FormulaDateTime = 112,
};

enum class eSlotTableKind : std::uint16_t
{
    TopLevel = 1,
    Nested = 2,
};

// True for a code of the kind table; code 0 is known only with kBigIntegerKindName.
bool IsKnownSlotKind(std::uint16_t _code, std::string_view _kindName);
// The constant value size of a fixed-size kind, 0 for a variable-size kind.
std::size_t SlotFixedValueSize(std::uint16_t _code);

// A non-empty value of one row: its bytes are [previous entry's End, End) of the column's ValueData.
struct SlotValueEntry
{
    std::uint32_t Row = 0;
    std::uint32_t End = 0;
    friend bool operator==(const SlotValueEntry&, const SlotValueEntry&) = default;
};

struct SlotColumn
{
    DatabaseId Id;
    std::string Name;
    std::uint16_t KindCode = 0;
    std::string KindName; // written only when KindCode is 0
    std::vector<std::uint8_t> Configuration;
    bool System = false;
    std::string AddOnName;
    std::string DefaultValue;
    bool Required = false;
    std::string TextFormatterType;
    std::string EditorType;
    std::string Comment;
    bool ReadOnly = false;
    std::string ControllerType;

    // Values: the non-empty ones, concatenated in row order. A fixed-size kind has an entry for every
    // row; for a variable-size kind an empty value is "no pair" and has no entry.
    std::vector<std::uint8_t> ValueData;
    std::vector<SlotValueEntry> ValueEntries;

    // Adds the value of a row. Rows must be given in increasing order (std::invalid_argument otherwise);
    // an empty value adds nothing.
    void SetValue(std::uint32_t _row, std::span<const std::uint8_t> _bytes);
    // The value of a row, empty when the row has none.
    std::span<const std::uint8_t> Value(std::uint32_t _row) const;
    // The bytes of the entry at _entry of ValueEntries.
    std::span<const std::uint8_t> EntryBytes(std::size_t _entry) const;

    friend bool operator==(const SlotColumn&, const SlotColumn&) = default;
};

struct SlotTable
{
    DatabaseId Id;
    std::string Name;
    std::uint16_t KindCode = static_cast<std::uint16_t>(eSlotTableKind::TopLevel);
    std::vector<std::uint8_t> Configuration;
    bool System = false;
    std::string AddOnName;
    bool UniqueName = false;
    bool SingleRow = false;
    bool EmptyName = false;
    std::string Comment;
    bool ReadOnly = false;
    std::string ControllerType;
    std::vector<DatabaseId> RowIds; // row order
    std::vector<SlotColumn> Columns;

    friend bool operator==(const SlotTable&, const SlotTable&) = default;
};

struct SlotImage
{
    std::vector<SlotTable> Tables;
    friend bool operator==(const SlotImage&, const SlotImage&) = default;
};

// The slot bytes of an image. An image the format cannot hold (unknown column kind, a table kind other
// than top-level or nested, values out of row order or of the wrong fixed size, over 2 GiB) is a
// programmer error: std::invalid_argument or std::length_error.
std::vector<std::uint8_t> WriteSlotBytes(const SlotImage& _image);

enum class eSlotReadError
{
    Truncated,          // a field runs past the end of the bytes or of its enclosing record
    WrongVersion,       // format version is not 8
    WrongMarker,        // the marker id does not match
    WrongHeaderVersion, // a table or column record is not header version 4
    BadCount,           // negative, more elements than the remaining bytes can hold, or values of children
    BadLength,          // negative length or one that does not fit its kind
    BadOffset,          // a table end offset outside its record or not where the record ends
    BadFlag,            // a flag byte other than 0 or 1
    BadValueEntry,      // row index out of range or out of order, or end offsets that do not fit
    DuplicateId,        // a table, column or row id given twice
    UnsupportedAddOns,  // add-on records (encrypted bytes)
    TrailingBytes,      // bytes after the view section
    OutOfMemory,
};

struct SlotReadError
{
    eSlotReadError Code = eSlotReadError::Truncated;
    std::size_t Offset = 0; // offset of the offending field in the slot bytes
    std::string Message;
};

struct [[nodiscard]] SlotReadResult
{
    std::optional<SlotImage> Image; // set on success
    SlotReadError Error;            // meaningful when Image is empty
    // Skipped parts of valid bytes (unknown kinds, key or view records), for the log.
    std::vector<std::string> Warnings;

    explicit operator bool() const { return Image.has_value(); }
};

// Parses and checks all of _bytes. Never throws and never reads outside _bytes; every count and length
// is checked against the bytes that remain before anything is allocated for it.
SlotReadResult ReadSlotBytes(std::span<const std::uint8_t> _bytes) noexcept;

} // namespace Db
