/*
 * Pins the slot byte format from both ends: images built in code are written and compared with
 * bytes assembled by hand, read back, and damaged to see which error the reader returns.
 * SmallImage and SmallSlotBytes describe the same slot twice, once as an image and once as marked
 * bytes, so a test can overwrite a known field without searching for it. FullImage covers a wider
 * range of column kinds for round trips. The later tests do the same for single values, where a
 * table of cases pairs each encoder with its exact bytes and its decoder.
 */
#include "db/Base64.h"
#include "db/SlotBytes.h"
#include "db/SlotValues.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace
{

using namespace Db;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t Code(eSlotKind _kind)
{
    return static_cast<std::uint16_t>(_kind);
}

// Builds expected slot bytes field by field and remembers named offsets.
struct ByteBuilder
{
    Bytes Out;
    // Offsets into Out, fixed when Mark is called. Inserting or erasing bytes in front of a marked
    // field leaves its offset stale.
    std::map<std::string, std::size_t> Marks;

    ByteBuilder& Mark(const std::string& _name)
    {
        Marks[_name] = Out.size();
        return *this;
    }
    ByteBuilder& I32(std::int32_t _v)
    {
        for (int i = 0; i < 4; ++i)
        {
            // Low byte first, on the unsigned bit pattern: -2 gives fe ff ff ff.
            Out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(_v) >> (8 * i)));
        }
        return *this;
    }
    ByteBuilder& U16(std::uint16_t _v)
    {
        Out.push_back(static_cast<std::uint8_t>(_v));
        Out.push_back(static_cast<std::uint8_t>(_v >> 8));
        return *this;
    }
    ByteBuilder& Raw(const Bytes& _bytes)
    {
        Out.insert(Out.end(), _bytes.begin(), _bytes.end());
        return *this;
    }
    ByteBuilder& Id(const DatabaseId& _id)
    {
        const auto b = _id.ToBytes();
        return Raw(Bytes(b.begin(), b.end()));
    }
    ByteBuilder& Text(std::string_view _s)
    {
        I32(static_cast<std::int32_t>(_s.size()));
        return Raw(Bytes(_s.begin(), _s.end()));
    }
    // The column header fields after the name, all empty or false.
    ByteBuilder& PlainColumnFields()
    {
        // Seven int32 zeros and three one-byte flags, 31 bytes in all.
        return I32(0).Raw({0}).I32(0).I32(0).Raw({0}).I32(0).I32(0).I32(0).Raw({0}).I32(0);
    }
    // Overwrites four bytes in place and moves nothing, so the mark must sit on an int32 field. It
    // serves for values known only later, such as the table end, and for damaging a field. An
    // unknown mark makes at() throw.
    void PatchI32(const std::string& _mark, std::int32_t _v)
    {
        ByteBuilder patch;
        patch.I32(_v);
        std::copy(patch.Out.begin(), patch.Out.end(),
                  Out.begin() + static_cast<std::ptrdiff_t>(Marks.at(_mark)));
    }
};

// Written out as literal bytes rather than taken from the writer, so a change to the version or
// marker shows up here. The first four bytes are the int32 8, the other sixteen the marker.
const Bytes kGoldenHeader = {0x08, 0x00, 0x00, 0x00, 0x97, 0xd8, 0x68, 0x25, 0x45, 0xf1,
                             0x47, 0x48, 0xae, 0x49, 0x52, 0x84, 0xcd, 0xfc, 0xdc, 0xc7};

const DatabaseId kTableId{0x49D152962B4DE583, 0x3980E9C40EB62DAD};
const DatabaseId kAmountId{0x4421CD8A4140A813, 0x8D7F90779FFAFE9A};
const DatabaseId kUnlimitedId{0x40FDC429AD171041, 0x487D23D43BA1FFB4};
const DatabaseId kLabelId{0x47B4A5F00E7B22C4, 0xE3CC663E10A6F9A6};
const DatabaseId kRow0{0x1111, 0x2222};
const DatabaseId kRow1{0x3333, 0x4444};

Bytes Encoded(auto _encode, const auto& _value)
{
    Bytes out;
    _encode(_value, out);
    return out;
}

// A small slot: one table of two rows with a big-integer, a bool and a string column.
SlotImage SmallImage()
{
    SlotTable table;
    table.Id = kTableId;
    table.Name = "CurrencyBalance";
    table.RowIds = {kRow0, kRow1};

    SlotColumn amount;
    amount.Id = kAmountId;
    amount.Name = "Amount";
    amount.KindCode = Code(eSlotKind::BigIntegerValue);
    // Of the kinds used here, only big integers also carry a kind name; the bytes hold it after
    // code 0.
    amount.KindName = std::string(kBigIntegerKindName);
    // Five bytes each: a four-byte length and one byte of two's complement, 05 for 5 and ff for
    // -1.
    amount.SetValue(0, BigInt::ToBytes(5));
    amount.SetValue(1, BigInt::ToBytes(-1));

    SlotColumn unlimited;
    unlimited.Id = kUnlimitedId;
    unlimited.Name = "IsUnlimited";
    unlimited.KindCode = Code(eSlotKind::Bool);
    unlimited.SetValue(0, Bytes{1});
    unlimited.SetValue(1, Bytes{0});

    SlotColumn label;
    label.Id = kLabelId;
    label.Name = "name";
    label.KindCode = Code(eSlotKind::RowName);
    // An empty value adds no entry, so the column ends up with one entry, for row 1.
    label.SetValue(0, Bytes{});
    label.SetValue(1, Encoded(SlotValues::EncodeText, std::string_view("hi")));

    table.Columns = {amount, unlimited, label};
    return SlotImage{{table}};
}

// The bytes of SmallImage, built independently of the writer, with marks at the fields tests corrupt.
ByteBuilder SmallSlotBytes()
{
    ByteBuilder b;
    b.Mark("version").Raw(kGoldenHeader).Mark("addOns").I32(0).Mark("tables").I32(1);
    b.Mark("tableHeader")
        .I32(4)
        .Mark("tableKind")
        .U16(1)
        .Id(kTableId)
        .Mark("tableName")
        .Text("CurrencyBalance");
    b.I32(0).Mark("tableSystem").Raw({0}).I32(0).Raw({0, 0, 0}).I32(0).Raw({0}).I32(0);
    // The table end is still unknown and goes in as 0 until the patch below. The row id block
    // starts with its size in bytes, 2 * 16 = 32, not with a row count.
    b.Mark("tableEnd").I32(0).Mark("rowIds").I32(32).Id(kRow0).Mark("row1").Id(kRow1).Mark("columns").I32(3);

    // Kind code 0 is followed by the kind's name; the two columns below have a nonzero code and go
    // straight on to their id.
    b.Mark("amountHeader").I32(4).U16(0).Text("bigInteger").Id(kAmountId).Text("Amount").PlainColumnFields();
    // Value block of a variable-size kind: byte length, pair count, the pairs, then the data. The
    // length leaves out its own four bytes: 4 for the count, 8 for each of two pairs and 10 of
    // data make 30.
    b.Mark("amountLength").I32(4 + 2 * 8 + 10).Mark("amountCount").I32(2);
    // Each pair holds a row index and where its value ends in the data. A value starts where the
    // one before ended, so ends 5 and 10 give row 0 bytes 0 to 4 and row 1 bytes 5 to 9.
    b.Mark("amountRow0")
        .I32(0)
        .Mark("amountEnd0")
        .I32(5)
        .Mark("amountRow1")
        .I32(1)
        .Mark("amountEnd1")
        .I32(10);
    b.Raw({1, 0, 0, 0, 0x05, 1, 0, 0, 0, 0xff});

    // A fixed-size kind has no pairs: after the byte length come the values in row order, here one
    // byte for each of two rows.
    b.Mark("unlimitedHeader").I32(4).Mark("unlimitedKind").U16(25).Id(kUnlimitedId).Text("IsUnlimited");
    b.PlainColumnFields().Mark("unlimitedValues").I32(2).Raw({1, 0});

    b.I32(4).Mark("labelKind").U16(47).Id(kLabelId).Text("name").PlainColumnFields();
    // One pair only, as row 0 is empty: 4 for the count, 8 for the pair and 2 of data make 14.
    b.Mark("labelLength").I32(4 + 8 + 2).I32(1).Mark("labelRow").I32(1).I32(2).Raw({'h', 'i'});

    b.Mark("keys").I32(0).Mark("indexes").I32(0).Mark("views");
    // The table end is an offset from the start of the slot to the byte after the index count. It
    // has to be patched before the view count is added, because that count lies outside the table.
    b.PatchI32("tableEnd", static_cast<std::int32_t>(b.Out.size()));
    b.I32(0);
    return b;
}

TEST(SlotBytes, EverySlotStartsWithVersionAndMarker)
{
    const Bytes empty = WriteSlotBytes({});
    ASSERT_EQ(empty.size(), 32u);
    EXPECT_EQ(Bytes(empty.begin(), empty.begin() + 20), kGoldenHeader);
    EXPECT_EQ(Bytes(empty.begin() + 20, empty.end()), Bytes(12, 0)); // no add-ons, tables or views
    const Bytes small = WriteSlotBytes(SmallImage());
    EXPECT_EQ(Bytes(small.begin(), small.begin() + 20), kGoldenHeader);
}

TEST(SlotBytes, WritesTheLayoutFieldByField)
{
    // Both sides are built separately from the same data, so a field of the wrong order or size
    // shows up even when reader and writer agree with each other.
    EXPECT_EQ(WriteSlotBytes(SmallImage()), SmallSlotBytes().Out);
}

TEST(SlotBytes, EmptyTableRecordHasTheSmallestSize)
{
    // The reader bounds table counts by this size.
    const Bytes bytes = WriteSlotBytes(SlotImage{{SlotTable{}}});
    // The 67 bytes are 4 for the header version, 2 kind, 16 id, 4 name length, 21 plain fields,
    // and five int32 values for table end, row id bytes and the column, key and index counts.
    EXPECT_EQ(bytes.size(), 32u + 67u);
}

// One column of every writable kind, values made by the value encoders.
SlotImage FullImage()
{
    using namespace SlotValues;
    SlotTable balance;
    balance.Id = kTableId;
    balance.Name = "CurrencyBalance";
    balance.Configuration = {1, 2, 3};
    balance.UniqueName = true;
    balance.Comment = "player wallet";
    balance.ControllerType = "Controller";
    const std::size_t rows = 3;
    for (std::size_t i = 0; i < rows; ++i)
    {
        balance.RowIds.push_back(DatabaseId(0xA0 + i, 0xB0 + i));
    }
    auto addColumn = [&](eSlotKind _kind, std::string _name, auto _valueOfRow)
    {
        SlotColumn column;
        // The id comes from the number of columns added so far, which keeps column ids distinct:
        // 0xC0, 0xC1 and so on.
        column.Id = DatabaseId(0xC0 + balance.Columns.size(), 7);
        column.Name = std::move(_name);
        column.KindCode = Code(_kind);
        if (_kind == eSlotKind::BigIntegerValue)
        {
            column.KindName = std::string(kBigIntegerKindName);
        }
        for (std::uint32_t row = 0; row < rows; ++row)
        {
            column.SetValue(row, _valueOfRow(row));
        }
        balance.Columns.push_back(std::move(column));
    };
    const DatabaseId target(0x99, 0x98);
    addColumn(eSlotKind::RowName, "name",
              [](std::uint32_t r) { return Encoded(EncodeText, r == 1 ? "" : "Cash"); });
    addColumn(eSlotKind::BigIntegerValue, "Amount",
              [](std::uint32_t r) {
                  // Row 0 gives a large negative number, row 1 zero and row 2 a large positive
                  // one. Subtracting 1.0 turns the unsigned r into a double; r - 1 would wrap
                  // around in row 0.
                  return Encoded(EncodeBigInteger, BigInteger("1000000000000000000000000000000") * (r - 1.0));
              });
    addColumn(eSlotKind::Bool, "IsUnlimited", [](std::uint32_t r) { return Encoded(EncodeBool, r == 2); });
    addColumn(eSlotKind::Int32, "Count",
              [](std::uint32_t r) { return Encoded(EncodeInt32, -7 * static_cast<int>(r)); });
    addColumn(eSlotKind::Enum, "Type",
              [](std::uint32_t r) { return Encoded(EncodeInt32, static_cast<int>(r)); });
    addColumn(eSlotKind::Float, "Rate",
              [](std::uint32_t r) { return Encoded(EncodeFloat, 0.5f * static_cast<float>(r)); });
    addColumn(eSlotKind::Double, "Total", [](std::uint32_t r) { return Encoded(EncodeDouble, 1e300 * r); });
    addColumn(eSlotKind::DateTimeValue, "LastSaveTime",
              [](std::uint32_t r) {
                  return Encoded(EncodeDateTime,
                                 DateTime(638'000'000'000'000'000 + r, static_cast<eDateTimeKind>(r)));
              });
    addColumn(eSlotKind::Vector2Value, "Offset",
              [](std::uint32_t r) {
                  return Encoded(EncodeVector2, Vector2{1.0f * r, -2.0f});
              });
    addColumn(eSlotKind::Colour, "Tint",
              [](std::uint32_t r) {
                  return Encoded(EncodeColour, Color{0.1f, 0.2f, 0.3f, 1.0f * r});
              });
    addColumn(eSlotKind::SceneObjectReference, "Anchor",
              [&](std::uint32_t r) { return Encoded(EncodeId, r == 0 ? DatabaseId() : target); });
    addColumn(eSlotKind::String, "Note",
              [](std::uint32_t r) { return Encoded(EncodeText, std::string(r * 3, 'x')); });
    addColumn(eSlotKind::LongText, "Text",
              [](std::uint32_t) { return Encoded(EncodeText, "\xC3\xA9t\xC3\xA9"); });
    addColumn(eSlotKind::NullableFloat, "Cap",
              [](std::uint32_t r)
              { return Encoded(EncodeNullableFloat, r == 0 ? std::nullopt : std::optional<float>(2.5f)); });
    addColumn(eSlotKind::SingleRelation, "Currency",
              [&](std::uint32_t r) { return Encoded(EncodeRelation, r == 1 ? DatabaseId() : target); });
    addColumn(eSlotKind::MultipleRelation, "Items",
              [&](std::uint32_t r) { return Encoded(EncodeIdList, std::vector<DatabaseId>(r, target)); });
    addColumn(eSlotKind::AnyTableMultipleRelation, "Anything",
              [&](std::uint32_t r) { return Encoded(EncodeIdList, std::vector<DatabaseId>(2 - r, target)); });
    addColumn(eSlotKind::ViewSingleRelation, "Reward",
              [&](std::uint32_t r) {
                  return Encoded(EncodeViewRowList, std::vector<ViewRowRef>(r % 2, {kTableId, target}));
              });
    addColumn(eSlotKind::ViewMultipleRelation, "Rewards",
              [&](std::uint32_t r) {
                  return Encoded(EncodeViewRowList, std::vector<ViewRowRef>(r, {kTableId, target}));
              });
    addColumn(eSlotKind::HashtableValue, "Parameters",
              [](std::uint32_t r)
              {
                  return Encoded(EncodeHashtable,
                                 r == 0 ? Hashtable{}
                                        : Hashtable{{"Multiplier", 2.0}, {"Stage", std::int64_t{r}}});
              });
    addColumn(eSlotKind::Children, "Upgrades", [](std::uint32_t) { return Bytes{}; });

    // Two tables at the edges of the format: one of nested kind with neither rows nor columns, one
    // with a row but no columns.
    SlotTable nested;
    nested.Id = DatabaseId(0xD0, 0xD1);
    nested.Name = "ActiveBoost";
    nested.KindCode = static_cast<std::uint16_t>(eSlotTableKind::Nested);
    SlotTable empty;
    empty.Id = DatabaseId(0xE0, 0xE1);
    empty.Name = "Statistics";
    empty.SingleRow = true;
    empty.RowIds = {DatabaseId(0xE2, 0xE3)};
    return SlotImage{{balance, nested, empty}};
}

TEST(SlotBytes, ImageToBytesToImageToBytesIsIdentical)
{
    const SlotImage image = FullImage();
    const Bytes bytes = WriteSlotBytes(image);
    const SlotReadResult read = ReadSlotBytes(bytes);
    ASSERT_TRUE(read) << read.Error.Message;
    EXPECT_TRUE(read.Warnings.empty());
    EXPECT_EQ(*read.Image, image);
    // Writing what was read must give the same bytes again, which shows that reading lost nothing
    // the writer needs.
    EXPECT_EQ(WriteSlotBytes(*read.Image), bytes);

    const auto viaText = Base64Decode(Base64Encode(bytes));
    ASSERT_TRUE(viaText);
    EXPECT_EQ(*viaText, bytes);
}

TEST(SlotBytes, EmptyVariableValuesHaveNoPairAndReadBackEmpty)
{
    const SlotImage image = SmallImage();
    const SlotColumn& label = image.Tables[0].Columns[2];
    ASSERT_EQ(label.ValueEntries.size(), 1u);
    EXPECT_TRUE(label.Value(0).empty());
    EXPECT_EQ(SlotValues::DecodeText(label.Value(1)), "hi");

    // A pair with an empty value from another writer reads as no pair.
    ByteBuilder b = SmallSlotBytes();
    Bytes& out = b.Out;
    const std::size_t at = b.Marks.at("labelLength");
    // The same label column with a pair for both rows. The length grows to 0x16 = 22: count 4, two
    // pairs 16, data 2. Row 0 ends at 0 and so is empty; row 1 ends at 2.
    const Bytes labelBlock = {0x16, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,   0,
                              0,    0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'h', 'i'};
    // Drops the old length field and its 14-byte block, 18 bytes. Marks behind this point are off
    // by 8 afterwards, but tableEnd lies in front of it and stays usable.
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(at),
              out.begin() + static_cast<std::ptrdiff_t>(at + 18));
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), labelBlock.begin(), labelBlock.end());
    // The table grew by 8 bytes, so its end moves as well. It lies 4 before the end of the slot,
    // where the view count starts.
    b.PatchI32("tableEnd", static_cast<std::int32_t>(out.size() - 4));
    const auto read = ReadSlotBytes(out);
    ASSERT_TRUE(read) << read.Error.Message;
    EXPECT_EQ(*read.Image, image);
}

TEST(SlotBytes, SkipsColumnsAndTablesOfUnknownKindWithAWarning)
{
    // A value block starts with its byte length and a table record holds its end offset, which
    // gives the reader a way past contents it does not know.
    for (const char* mark : {"unlimitedKind", "tableKind"})
    {
        SCOPED_TRACE(mark);
        ByteBuilder b = SmallSlotBytes();
        b.Out[b.Marks.at(mark)] = 0xE7; // kind 999
        b.Out[b.Marks.at(mark) + 1] = 0x03;
        const auto read = ReadSlotBytes(b.Out);
        ASSERT_TRUE(read) << read.Error.Message;
        EXPECT_EQ(read.Warnings.size(), 1u);
        SlotImage expected = SmallImage();
        if (std::string(mark) == "tableKind")
        {
            expected.Tables.clear();
        }
        else
        {
            expected.Tables[0].Columns.erase(expected.Tables[0].Columns.begin() + 1);
        }
        EXPECT_EQ(*read.Image, expected);
    }
}

// The fuzzer's seeds are real slots of this writer; HOTEL_WRITE_FUZZ_SEEDS=1 rewrites them.
TEST(SlotBytes, FuzzSeedsAreCurrentWriterOutput)
{
    ByteBuilder unknownKind = SmallSlotBytes();
    // Only the low byte changes, so the kind becomes 0x00E7 = 231.
    unknownKind.Out[unknownKind.Marks.at("unlimitedKind")] = 0xE7;
    const std::pair<const char*, Bytes> seeds[] = {
        {"empty.bin", WriteSlotBytes({})},
        {"small.bin", WriteSlotBytes(SmallImage())},
        {"all-kinds.bin", WriteSlotBytes(FullImage())},
        {"unknown-kind.bin", unknownKind.Out},
    };
    const auto folder =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "fuzz" / "corpus" / "save_bytes";
    // Only the presence of the variable counts, so a value of 0 also turns rewriting on.
    const bool rewrite = std::getenv("HOTEL_WRITE_FUZZ_SEEDS") != nullptr;
    for (const auto& [name, bytes] : seeds)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ReadSlotBytes(bytes));
        const auto path = folder / name;
        if (rewrite)
        {
            // The unnamed stream closes at the end of the statement, so its bytes are written out
            // before the file is opened again below.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        // After a rewrite this checks the write itself; otherwise it fails when the writer's
        // output has moved away from the stored seed.
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(file), {}), bytes);
    }
}

TEST(SlotBytes, ReadingStopsWithAnErrorAtEveryTruncation)
{
    const Bytes bytes = WriteSlotBytes(SmallImage());
    ASSERT_TRUE(ReadSlotBytes(bytes));
    // Tries each shorter length, from no bytes up to one byte short. Even the last cut breaks
    // something, since the slot ends with the four-byte view count.
    for (std::size_t size = 0; size < bytes.size(); ++size)
    {
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        const auto read = ReadSlotBytes(cut);
        ASSERT_FALSE(read) << "truncated to " << size;
        EXPECT_LE(read.Error.Offset, size);
        EXPECT_FALSE(read.Error.Message.empty());
    }
}

struct CorruptCase
{
    const char* Name;
    std::function<void(ByteBuilder&)> Corrupt;
    eSlotReadError Expected;
};

using TestSupport::PrintTo;

void SetI32(ByteBuilder& _b, const char* _mark, std::int32_t _value)
{
    _b.PatchI32(_mark, _value);
}

// Each case damages the slot in one place, with a value chosen to hit one check. The 410-byte slot
// cannot hold 100 tables of at least 67 bytes. With 10 bytes of amount data, an end of 11 runs
// past it, a second end of 4 falls below the first end of 5, and a last end of 9 leaves one byte
// without an owner. A table end at the index count cuts that count off, while one at the slot's
// end, 410 rather than 406, leaves four bytes over.
const CorruptCase kCorruptCases[] = {
    {"WrongVersion", [](auto& b) { SetI32(b, "version", 7); }, eSlotReadError::WrongVersion},
    {"WrongMarker", [](auto& b) { b.Out[10] ^= 1; }, eSlotReadError::WrongMarker},
    {"AddOnRecords", [](auto& b) { SetI32(b, "addOns", 1); }, eSlotReadError::UnsupportedAddOns},
    {"NegativeTableCount", [](auto& b) { SetI32(b, "tables", -1); }, eSlotReadError::BadCount},
    {"TableCountTooLarge", [](auto& b) { SetI32(b, "tables", 100); }, eSlotReadError::BadCount},
    {"HugeTableCount", [](auto& b) { SetI32(b, "tables", 0x7fffffff); }, eSlotReadError::BadCount},
    {"TableHeaderVersion", [](auto& b) { SetI32(b, "tableHeader", 5); }, eSlotReadError::WrongHeaderVersion},
    {"NameLengthPastTheEnd", [](auto& b) { SetI32(b, "tableName", 0x7fffffff); }, eSlotReadError::Truncated},
    {"NegativeNameLength", [](auto& b) { SetI32(b, "tableName", -2); }, eSlotReadError::BadLength},
    {"FlagNotZeroOrOne", [](auto& b) { b.Out[b.Marks.at("tableSystem")] = 2; }, eSlotReadError::BadFlag},
    {"TableEndPastTheEnd",
     [](auto& b) { SetI32(b, "tableEnd", static_cast<std::int32_t>(b.Out.size()) + 1); },
     eSlotReadError::BadOffset},
    {"NegativeTableEnd", [](auto& b) { SetI32(b, "tableEnd", -1); }, eSlotReadError::BadOffset},
    {"TableEndBeforeRecordEnd",
     [](auto& b) { SetI32(b, "tableEnd", static_cast<std::int32_t>(b.Marks.at("indexes"))); },
     eSlotReadError::Truncated},
    {"TableEndAfterRecordEnd",
     [](auto& b) { SetI32(b, "tableEnd", static_cast<std::int32_t>(b.Out.size())); },
     eSlotReadError::BadOffset},
    {"RowIdBytesNotWholeIds", [](auto& b) { SetI32(b, "rowIds", 31); }, eSlotReadError::BadLength},
    {"DuplicateRowId",
     [](auto& b)
     {
         // The 4 skips the block's length field, so the 16 bytes of the first row id land on the
         // second.
         std::copy_n(b.Out.begin() + 4 + static_cast<std::ptrdiff_t>(b.Marks.at("rowIds")), 16,
                     b.Out.begin() + static_cast<std::ptrdiff_t>(b.Marks.at("row1")));
     },
     eSlotReadError::DuplicateId},
    {"ColumnCountTooLarge", [](auto& b) { SetI32(b, "columns", 100); }, eSlotReadError::BadCount},
    {"NegativeColumnCount", [](auto& b) { SetI32(b, "columns", -3); }, eSlotReadError::BadCount},
    {"ColumnHeaderVersion", [](auto& b) { SetI32(b, "unlimitedHeader", 3); },
     eSlotReadError::WrongHeaderVersion},
    {"FixedValuesOfWrongLength", [](auto& b) { SetI32(b, "unlimitedValues", 1); }, eSlotReadError::BadLength},
    {"FixedValuesPastTheEnd", [](auto& b) { SetI32(b, "unlimitedValues", 1 << 30); },
     eSlotReadError::Truncated},
    {"ValueBlockPastTheEnd", [](auto& b) { SetI32(b, "amountLength", 1 << 30); }, eSlotReadError::Truncated},
    {"NegativeValueBlock", [](auto& b) { SetI32(b, "amountLength", -1); }, eSlotReadError::BadLength},
    {"PairCountTooLarge", [](auto& b) { SetI32(b, "amountCount", 1000); }, eSlotReadError::BadCount},
    {"NegativePairCount", [](auto& b) { SetI32(b, "amountCount", -1); }, eSlotReadError::BadCount},
    {"BlockTooShortForItsPairs", [](auto& b) { SetI32(b, "labelLength", 4); }, eSlotReadError::BadCount},
    {"PairRowOutOfRange", [](auto& b) { SetI32(b, "labelRow", 2); }, eSlotReadError::BadValueEntry},
    {"NegativePairRow", [](auto& b) { SetI32(b, "labelRow", -1); }, eSlotReadError::BadValueEntry},
    {"PairRowsOutOfOrder", [](auto& b) { SetI32(b, "amountRow1", 0); }, eSlotReadError::BadValueEntry},
    {"PairEndPastTheData", [](auto& b) { SetI32(b, "amountEnd0", 11); }, eSlotReadError::BadValueEntry},
    {"PairEndsDecreasing", [](auto& b) { SetI32(b, "amountEnd1", 4); }, eSlotReadError::BadValueEntry},
    {"DataLongerThanValues", [](auto& b) { SetI32(b, "amountEnd1", 9); }, eSlotReadError::BadValueEntry},
    {"ValuesInAChildrenColumn", [](auto& b) { b.Out[b.Marks.at("labelKind")] = 44; },
     eSlotReadError::BadCount},
    {"KeyCountTooLarge", [](auto& b) { SetI32(b, "keys", 1000); }, eSlotReadError::BadCount},
    {"NegativeViewCount", [](auto& b) { SetI32(b, "views", -1); }, eSlotReadError::BadCount},
    {"TrailingBytes", [](auto& b) { b.Out.push_back(0); }, eSlotReadError::TrailingBytes},
};

class SlotBytesCorrupt : public testing::TestWithParam<CorruptCase>
{
};

TEST_P(SlotBytesCorrupt, FailsWithATypedError)
{
    ByteBuilder b = SmallSlotBytes();
    // The untouched bytes must read first, so that the failure below is due to the damage alone.
    ASSERT_TRUE(ReadSlotBytes(b.Out));
    GetParam().Corrupt(b);
    const auto read = ReadSlotBytes(b.Out);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error.Code, GetParam().Expected) << read.Error.Message;
    // The size is taken after the damage, which for TrailingBytes is one byte more. The reported
    // offset must name a byte that exists.
    EXPECT_LT(read.Error.Offset, b.Out.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotBytesCorrupt, testing::ValuesIn(kCorruptCases), TestSupport::CaseName());

TEST(SlotBytes, WriterRefusesImagesTheFormatCannotHold)
{
    // Each change breaks one rule of an otherwise valid image: known kinds, the kind name that
    // belongs to the code, a value for each row of a fixed-size column, and ids that do not repeat
    // among rows, columns or tables. The last case fails because the label column keeps a value
    // that a children column may not hold.
    const std::function<void(SlotImage&)> cases[] = {
        [](SlotImage& i) { i.Tables[0].Columns[1].KindCode = 999; },
        [](SlotImage& i) { i.Tables[0].Columns[0].KindName = "other"; },
        [](SlotImage& i) { i.Tables[0].KindCode = 0; },
        [](SlotImage& i) { i.Tables[0].Columns[1].ValueEntries.pop_back(); }, // fixed column misses a row
        [](SlotImage& i) { i.Tables[0].Columns[1].ValueEntries[1].End = 3; }, // fixed value of 2 bytes
        [](SlotImage& i) { i.Tables[0].RowIds.pop_back(); },                  // value for a missing row
        [](SlotImage& i) { i.Tables[0].RowIds[1] = i.Tables[0].RowIds[0]; },
        [](SlotImage& i) { i.Tables[0].Columns[2].Id = i.Tables[0].Columns[0].Id; },
        [](SlotImage& i) { i.Tables.push_back(i.Tables[0]); },
        [](SlotImage& i) { i.Tables[0].Columns[2].KindCode = Code(eSlotKind::Children); },
    };
    for (std::size_t k = 0; k < std::size(cases); ++k)
    {
        SCOPED_TRACE(k);
        SlotImage image = SmallImage();
        cases[k](image);
        EXPECT_THROW(WriteSlotBytes(image), std::invalid_argument);
    }
    SlotColumn column;
    // The first value for row 3 is accepted even with no table behind it; a second one for the
    // same row throws rather than replacing it.
    column.SetValue(3, Bytes{1});
    EXPECT_THROW(column.SetValue(3, Bytes{2}), std::invalid_argument);
}

struct ValueCase
{
    const char* Name;
    // Left out by cases whose value takes no bytes at all, such as NoRelation and EmptyIdList.
    Bytes Encoded{};
    std::function<Bytes()> Encode;
    std::function<bool(const Bytes&)> DecodesBack;
};

template <typename T>
std::function<bool(const Bytes&)> DecodesTo(std::optional<T> (*_decode)(SlotValues::Span), T _expected)
{
    // The lambda outlives this call inside the case table, so it holds copies of the decoder
    // pointer and the expected value.
    return [=](const Bytes& _bytes)
    {
        const auto value = _decode(_bytes);
        // An empty optional means the decoder refused the bytes and fails the case. For nullable
        // floats T is itself optional, so the outer one says whether decoding worked and the inner
        // one is the value.
        return value && *value == _expected;
    };
}

// DateTime equality looks at ticks only; the kind must survive too.
std::function<bool(const Bytes&)> KeepsKind(DateTime _expected)
{
    return [=](const Bytes& _bytes)
    {
        const auto value = SlotValues::DecodeDateTime(_bytes);
        return value && value->Ticks() == _expected.Ticks() && value->Kind() == _expected.Kind();
    };
}

const Hashtable kSmallHashtable{{"a", true}, {"b", std::int64_t{-2}}, {"c", std::string("ok")}};
const DatabaseId kA{1, 2};
const Bytes kABytes = {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};

// Joins the parts so that an expected value can be laid out one field at a time.
Bytes Concat(std::initializer_list<Bytes> _parts)
{
    Bytes out;
    for (const auto& p : _parts)
    {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// The expected bytes are literals, kept apart from the encoders. A date packs its kind into the
// top two bits above the ticks, so tick 1 in Utc ends in 0x40. A big integer is signed, so 128
// needs a second byte 00; 80 alone would mean -128. A hashtable starts with its entry count, and
// each entry is a key length, the key, a type byte and the value: b with -2 has type 2 and eight
// bytes. A null float, an absent relation, and empty lists and hashtables take no bytes.
const ValueCase kValueCases[] = {
    {.Name = "Int32",
     .Encoded = {0xfe, 0xff, 0xff, 0xff},
     .Encode = [] { return Encoded(SlotValues::EncodeInt32, -2); },
     .DecodesBack = DecodesTo(SlotValues::DecodeInt32, -2)},
    {.Name = "BoolTrue",
     .Encoded = {1},
     .Encode = [] { return Encoded(SlotValues::EncodeBool, true); },
     .DecodesBack = DecodesTo(SlotValues::DecodeBool, true)},
    {.Name = "Float",
     .Encoded = {0x00, 0x00, 0xc0, 0x3f},
     .Encode = [] { return Encoded(SlotValues::EncodeFloat, 1.5f); },
     .DecodesBack = DecodesTo(SlotValues::DecodeFloat, 1.5f)},
    {.Name = "Double",
     .Encoded = {0, 0, 0, 0, 0, 0, 0xf0, 0xbf},
     .Encode = [] { return Encoded(SlotValues::EncodeDouble, -1.0); },
     .DecodesBack = DecodesTo(SlotValues::DecodeDouble, -1.0)},
    {.Name = "DateTimeUtc",
     .Encoded = {0x01, 0, 0, 0, 0, 0, 0, 0x40},
     .Encode = [] { return Encoded(SlotValues::EncodeDateTime, DateTime(1, eDateTimeKind::Utc)); },
     .DecodesBack = KeepsKind(DateTime(1, eDateTimeKind::Utc))},
    {.Name = "DateTimeLocalMax",
     .Encoded = {0xff, 0x3f, 0x37, 0xf4, 0x75, 0x28, 0xca, 0xab},
     .Encode = []
     { return Encoded(SlotValues::EncodeDateTime, DateTime(DateTime::MaxTicks, eDateTimeKind::Local)); },
     .DecodesBack = KeepsKind(DateTime(DateTime::MaxTicks, eDateTimeKind::Local))},
    {.Name = "DateTimeUnspecified",
     .Encoded = {0x00, 0x80, 0, 0, 0, 0, 0, 0},
     .Encode = []
     { return Encoded(SlotValues::EncodeDateTime, DateTime(0x8000, eDateTimeKind::Unspecified)); },
     .DecodesBack = KeepsKind(DateTime(0x8000, eDateTimeKind::Unspecified))},
    {.Name = "Vector2",
     .Encoded = {0, 0, 0x80, 0x3f, 0, 0, 0, 0xc0},
     .Encode =
         [] {
             return Encoded(SlotValues::EncodeVector2, Vector2{1.0f, -2.0f});
         },
     .DecodesBack = DecodesTo(SlotValues::DecodeVector2, Vector2{1.0f, -2.0f})},
    {.Name = "Colour",
     .Encoded = Concat({{0, 0, 0x80, 0x3f}, Bytes(8, 0), {0, 0, 0, 0x3f}}),
     .Encode =
         [] {
             // Four floats make 16 bytes; the 8 zero bytes in the middle are the two 0.0f
             // components, and 0.5f is 0x3f000000.
             return Encoded(SlotValues::EncodeColour, Color{1.0f, 0.0f, 0.0f, 0.5f});
         },
     .DecodesBack = DecodesTo(SlotValues::DecodeColour, Color{1.0f, 0.0f, 0.0f, 0.5f})},
    {.Name = "Hashtable",
     .Encoded = Concat({{3, 0, 0, 0},
                        {1, 0, 0, 0, 'a', 1, 1},
                        {1, 0, 0, 0, 'b', 2, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
                        {1, 0, 0, 0, 'c', 4, 2, 0, 0, 0, 'o', 'k'}}),
     .Encode = [] { return Encoded(SlotValues::EncodeHashtable, kSmallHashtable); },
     .DecodesBack = DecodesTo(SlotValues::DecodeHashtable, kSmallHashtable)},
    {.Name = "HashtableNullAndDouble",
     .Encoded = Concat({{2, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 'x', 3, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f}}),
     .Encode =
         [] {
             // The empty key has length 0 and the null value is type 0 with nothing after it, so
             // the first entry is five zero bytes. The double is type 3.
             return Encoded(SlotValues::EncodeHashtable, Hashtable{{"", HashtableValue()}, {"x", 1.0}});
         },
     .DecodesBack = DecodesTo(SlotValues::DecodeHashtable, Hashtable{{"", HashtableValue()}, {"x", 1.0}})},
    {.Name = "EmptyHashtable",
     .Encode = [] { return Encoded(SlotValues::EncodeHashtable, Hashtable{}); },
     .DecodesBack = DecodesTo(SlotValues::DecodeHashtable, Hashtable{})},
    {.Name = "Id",
     .Encoded = kABytes,
     .Encode = [] { return Encoded(SlotValues::EncodeId, kA); },
     .DecodesBack = DecodesTo(SlotValues::DecodeId, kA)},
    {.Name = "Relation",
     .Encoded = kABytes,
     .Encode = [] { return Encoded(SlotValues::EncodeRelation, kA); },
     .DecodesBack = DecodesTo(SlotValues::DecodeRelation, kA)},
    {.Name = "NoRelation",
     .Encode = [] { return Encoded(SlotValues::EncodeRelation, DatabaseId()); },
     .DecodesBack = DecodesTo(SlotValues::DecodeRelation, DatabaseId())},
    {.Name = "IdList",
     .Encoded = Concat({{2, 0, 0, 0}, kABytes, kABytes}),
     .Encode =
         [] {
             return Encoded(SlotValues::EncodeIdList, std::vector{kA, kA});
         },
     .DecodesBack = DecodesTo(SlotValues::DecodeIdList, std::vector{kA, kA})},
    {.Name = "EmptyIdList",
     .Encode = [] { return Encoded(SlotValues::EncodeIdList, std::vector<DatabaseId>()); },
     .DecodesBack = DecodesTo(SlotValues::DecodeIdList, std::vector<DatabaseId>())},
    {.Name = "ViewRowList",
     .Encoded = Concat({{1, 0, 0, 0}, Bytes(16, 0), kABytes}),
     .Encode =
         [] {
             // The table id comes first and is empty here, which gives 16 zero bytes before the
             // row id.
             return Encoded(SlotValues::EncodeViewRowList,
                            std::vector{SlotValues::ViewRowRef{DatabaseId(), kA}});
         },
     .DecodesBack =
         DecodesTo(SlotValues::DecodeViewRowList, std::vector{SlotValues::ViewRowRef{DatabaseId(), kA}})},
    {.Name = "BigInteger",
     .Encoded = {2, 0, 0, 0, 0x80, 0x00},
     .Encode = [] { return Encoded(SlotValues::EncodeBigInteger, BigInteger(128)); },
     .DecodesBack = DecodesTo(SlotValues::DecodeBigInteger, BigInteger(128))},
    {.Name = "NullableFloat",
     .Encoded = {1, 0, 0, 0x80, 0xbf},
     .Encode = [] { return Encoded(SlotValues::EncodeNullableFloat, std::optional(-1.0f)); },
     .DecodesBack = DecodesTo(SlotValues::DecodeNullableFloat, std::optional(-1.0f))},
    {.Name = "NullableFloatNone",
     .Encode = [] { return Encoded(SlotValues::EncodeNullableFloat, std::optional<float>()); },
     .DecodesBack = DecodesTo(SlotValues::DecodeNullableFloat, std::optional<float>())},
    {.Name = "Text",
     .Encoded = {'C', 'a', 's', 'h'},
     .Encode = [] { return Encoded(SlotValues::EncodeText, std::string_view("Cash")); },
     .DecodesBack = [](const Bytes& _b) { return SlotValues::DecodeText(_b) == "Cash"; }},
};

class SlotValueForms : public testing::TestWithParam<ValueCase>
{
};

TEST_P(SlotValueForms, EncodeToExactBytesAndDecodeBack)
{
    EXPECT_EQ(GetParam().Encode(), GetParam().Encoded);
    // Decodes the literal bytes, not the encoder's output, so an error shared by encoder and
    // decoder cannot cancel out.
    EXPECT_TRUE(GetParam().DecodesBack(GetParam().Encoded));
}

INSTANTIATE_TEST_SUITE_P(Forms, SlotValueForms, testing::ValuesIn(kValueCases), TestSupport::CaseName());

TEST(SlotValues, DecodersRefuseWrongSizesAndContent)
{
    using namespace SlotValues;
    const Bytes three(3, 0);
    EXPECT_FALSE(DecodeInt32(three));
    EXPECT_FALSE(DecodeInt32({}));
    EXPECT_FALSE(DecodeBool(Bytes{2}));
    EXPECT_FALSE(DecodeBool(Bytes{1, 0}));
    EXPECT_FALSE(DecodeFloat(three));
    EXPECT_FALSE(DecodeDouble(Bytes(9, 0)));
    EXPECT_FALSE(DecodeDateTime(Bytes{0, 0, 0, 0, 0, 0, 0, 0xc0})); // kind 3
    EXPECT_FALSE(
        DecodeDateTime(Bytes{0, 0x40, 0x37, 0xf4, 0x75, 0x28, 0xca, 0x2b})); // ticks past the maximum
    EXPECT_FALSE(DecodeVector2(Bytes(12, 0)));
    EXPECT_FALSE(DecodeColour(Bytes(8, 0)));
    EXPECT_FALSE(DecodeId(Bytes(15, 0)));
    EXPECT_FALSE(DecodeRelation(Bytes(17, 0)));
    EXPECT_FALSE(DecodeIdList(Bytes{1, 0, 0}));
    // The count must match the bytes exactly: two ids promised and one given, a byte left over,
    // and a count of ff ff ff ff with one id all fail.
    EXPECT_FALSE(DecodeIdList(Concat({{2, 0, 0, 0}, kABytes})));
    EXPECT_FALSE(DecodeIdList(Concat({{1, 0, 0, 0}, kABytes, {0}})));
    EXPECT_FALSE(DecodeIdList(Concat({{0xff, 0xff, 0xff, 0xff}, kABytes})));
    EXPECT_FALSE(DecodeViewRowList(Concat({{1, 0, 0, 0}, kABytes})));
    // The length in front must match the bytes that follow, here 2 against 1 and then 1 against 2.
    EXPECT_FALSE(DecodeBigInteger(Bytes{2, 0, 0, 0, 1}));
    EXPECT_FALSE(DecodeBigInteger(Bytes{1, 0, 0, 0, 1, 0}));
    EXPECT_FALSE(DecodeNullableFloat(Bytes{1, 0, 0, 0}));
    EXPECT_FALSE(DecodeNullableFloat(Bytes{2, 0, 0, 0, 0}));
    // A flag of 0 with four more bytes is accepted as null, although the encoder writes null as no
    // bytes. std::in_place builds a filled outer optional around an empty inner one: decoded, and
    // null.
    EXPECT_EQ(DecodeNullableFloat(Bytes{0, 0, 0, 0, 0}), std::optional<std::optional<float>>(std::in_place));
    // No bytes at all read as 0, unlike the int32 above, which refuses them.
    EXPECT_EQ(DecodeBigInteger({}), BigInteger(0));
    const Bytes entryA = {1, 0, 0, 0, 'a', 1, 1};
    EXPECT_FALSE(DecodeHashtable(Concat({{2, 0, 0, 0}, entryA, entryA})));          // repeated key
    EXPECT_FALSE(DecodeHashtable(Concat({{1, 0, 0, 0}, {1, 0, 0, 0, 'a', 5, 1}}))); // unknown type
    EXPECT_FALSE(DecodeHashtable(Concat({{1, 0, 0, 0}, {1, 0, 0, 0, 'a', 1, 2}}))); // bad bool
    EXPECT_FALSE(DecodeHashtable(Concat({{1, 0, 0, 0}, {9, 0, 0, 0, 'a', 0}})));    // key past the end
    EXPECT_FALSE(DecodeHashtable(Concat({{1, 0, 0, 0}, entryA, {0}})));             // bytes after the entries
    EXPECT_FALSE(DecodeHashtable(Concat({{0xff, 0xff, 0xff, 0x7f}, entryA})));      // count too large
    EXPECT_FALSE(DecodeHashtable(Bytes{1, 0}));
}

TEST(SlotValues, FloatsKeepTheirExactBits)
{
    using namespace SlotValues;
    // NaN differs from itself, so the check below asks isnan instead of comparing.
    const float nan = std::nanf("");
    const auto decoded = DecodeFloat(Encoded(EncodeFloat, nan));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(std::isnan(*decoded));
    // -0.0f equals 0.0f in a comparison; only the sign bit tells whether it survived.
    EXPECT_TRUE(std::signbit(*DecodeFloat(Encoded(EncodeFloat, -0.0f))));
}

} // namespace
