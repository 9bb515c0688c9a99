// First: its kind enumerators share names with value types declared by the other headers.
#include "db/SlotBytes.h"

#include "DbTestSupport.h"

#include "db/Base64.h"
#include "db/ChildrenColumn.h"
#include "db/Errors.h"
#include "db/RelationColumn.h"
#include "db/SlotValues.h"
#include "db/StoredColumn.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using namespace Db;
using Bytes = std::vector<std::uint8_t>;

// Shared helpers for the slot tests. They look up tables, columns and rows by name on each call
// and keep no pointers, because a load that rebuilds replaces the row objects. A helper called
// after such a load therefore reads the new database.
class SlotTest : public DbTest::DatabaseTest
{
protected:
    BigInteger Amount(const char* _balance)
    {
        return Row("CurrencyBalance", _balance)->Get<BigInteger>("Amount");
    }
    // The column is addressed by the row's index in the table, not by its name or id, hence the
    // row lookup before the write.
    void SetAmount(const char* _balance, long _amount)
    {
        Table& table = TableNamed("CurrencyBalance");
        table.GetColumn<BigIntegerColumn>(table.FindColumn("Amount")->Id(), eColumnKind::BigNumber)
            .Set(table.RowByName(_balance)->Index(), BigInteger(_amount));
    }
    // The kind comes from the column itself, so TColumn must be the class that stores that kind.
    // Both names must exist in the asset, since the column found is used at once. The reference
    // belongs to the current table, so fetch it again after a load that rebuilds.
    template <class TColumn> TColumn& ColumnOf(const char* _table, const char* _column)
    {
        Table& table = TableNamed(_table);
        Column* column = table.FindColumn(_column);
        return table.GetColumn<TColumn>(column->Id(), column->Kind());
    }
    // A run-time boost under the progress row, with a start time and parameters.
    RowPtr AddBoost(const char* _item, int _minute)
    {
        // The progress row becomes the owner of the new boost, which is how the boost later
        // appears in that row's own ActiveBoost list.
        const RowPtr progress = Row("PlayerProgress", "Default");
        return TableNamed("ActiveBoost")
            .NewRow(
                *progress,
                [&](TableRow& _row)
                {
                    const int index = _row.Index();
                    ColumnOf<RelationColumn>("ActiveBoost", "Boost").Set(index, Row("Item", _item));
                    // The result of FromParts is dereferenced at once, so _minute must be from 0
                    // to 59. AddBoost("Hammer", 5) stores 12:05 here and the number 5 under
                    // "minutes".
                    ColumnOf<DateTimeColumn>("ActiveBoost", "StartTime")
                        .Set(index, *DateTime::FromParts(2024, 3, 1, 12, _minute, 0, eDateTimeKind::Local));
                    // The minute is widened to std::int64_t, the type with which a test later
                    // compares the loaded value.
                    ColumnOf<HashtableColumn>("ActiveBoost", "Parameters")
                        .Set(index,
                             Hashtable{{"minutes", std::int64_t{_minute}}, {"source", std::string("shop")}});
                });
    }
    // Every kind of the design row "Hammer" changed, so the save carries more than design values.
    void ChangePlayerState()
    {
        // The cell writes give the same result however often this runs, but the boosts and the
        // inventory row are added anew. A second call leaves four boosts and two inventory rows,
        // which a later load of the first state has to remove again.
        SetAmount("Cash", 12345);
        SetAmount("Star", -3);
        ColumnOf<IntColumn>("PlayerProgress", "CurrentChapterIndex").Set(0, 2);
        ColumnOf<FloatColumn>("PlayerProgress", "PlayTimeMinute").Set(0, 7.25f);
        // Row 0 of Item is "Hammer". An empty optional has to come back from the save as no value,
        // which is not the same as a discount of zero.
        ColumnOf<NullableFloatColumn>("Item", "Discount").Set(0, std::nullopt);
        ColumnOf<StringColumn>("Item", "Title").Set(1, "Shiny");
        AddBoost("Hammer", 5);
        AddBoost("Old Boot", 30);
        TableNamed("Inventory")
            .NewRow(
                [&](TableRow& _row)
                {
                    _row.SetName("Slot 1");
                    // This relation points into Currency while the boosts point into Item, so the
                    // save carries relations to more than one table.
                    ColumnOf<RelationColumn>("Inventory", "Item").Set(_row.Index(), Row("Currency", "Gem"));
                    ColumnOf<IntColumn>("Inventory", "Count").Set(_row.Index(), 3);
                });
    }
    RowList Boosts() { return TableNamed("ActiveBoost").Rows(); }
};

// Pins the fixed 20 bytes at the front of a slot. The damage cases further down rely on this
// layout for their offsets.
TEST_F(SlotTest, SlotBytesStartWithVersionAndMarker)
{
    const Bytes bytes = Database().SaveSlot("Default");
    const Bytes header{0x08, 0x00, 0x00, 0x00, 0x97, 0xd8, 0x68, 0x25, 0x45, 0xf1,
                       0x47, 0x48, 0xae, 0x49, 0x52, 0x84, 0xcd, 0xfc, 0xdc, 0xc7};
    // Stops the test on a short result, because std::equal below reads as many bytes from the slot
    // as the header has.
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
}

// Changes the state, saves, changes it again and loads the first save by way of its Base64 text.
// Saving once more must give the same bytes, so the order and encoding of tables, rows and values
// have to survive a load.
TEST_F(SlotTest, SaveLoadSaveIsByteIdentical)
{
    ChangePlayerState();
    const Bytes saved = Database().SaveSlot("Default");
    const std::string text = Base64Encode(saved);
    // Makes the live state differ from the save by extra boosts and a second inventory row. The
    // inventory count of 1 at the end shows that the load took the extra row away.
    ChangePlayerState();
    const auto decoded = Base64Decode(text);
    ASSERT_TRUE(decoded);
    const SlotLoadResult result = Database().LoadSlot("Default", *decoded, {"Remote"});
    ASSERT_TRUE(result) << result.Message;
    EXPECT_EQ(Database().SaveSlot("Default"), saved);
    // Equal bytes alone would also result if both saves left out the same value, so some of the
    // changed values are checked directly.
    EXPECT_EQ(Amount("Cash"), 12345);
    EXPECT_EQ(Amount("Star"), -3);
    EXPECT_EQ(Row("Item", "Hammer")->Get<std::optional<float>>("Discount"), std::nullopt);
    EXPECT_EQ(TableNamed("Inventory").Count(), 1);
}

// The third argument of LoadSlot lists the slots whose current values must outlive the rebuild.
// Changes made after the save to "Default" have to vanish, while those to "Remote" have to stay.
TEST_F(SlotTest, LoadRestoresPlayerStateAndPreservesTheOtherSlot)
{
    SetAmount("Cash", 500);
    // Kept across the load for two checks: its id must reappear on the restored boost, and the
    // object itself must be reported as unloaded.
    const RowPtr before = AddBoost("Hammer", 1);
    const Bytes saved = Database().SaveSlot("Default");

    SetAmount("Cash", 9);
    AddBoost("Old Boot", 2);
    // MaxAmount and Weight belong to "Remote", so the saved bytes of "Default" do not carry them.
    // They can survive the rebuild just by being preserved.
    ColumnOf<BigIntegerColumn>("CurrencyBalance", "MaxAmount").Set(0, BigInteger(777));
    ColumnOf<FloatColumn>("Item", "Weight").Set(2, 9.5f);
    const RowPtr progressBefore = Row("PlayerProgress", "Default");

    ASSERT_TRUE(Database().LoadSlot("Default", saved, {"Remote"}));
    EXPECT_EQ(Amount("Cash"), 500);
    // "Remote" kept what it had before the load.
    EXPECT_EQ(Row("CurrencyBalance", "Cash")->Get<BigInteger>("MaxAmount"), 777);
    EXPECT_FLOAT_EQ(Row("Item", "Old Boot")->Get<float>("Weight"), 9.5f);
    // The boost of before the save is back with its id and owner; the later one is gone.
    const RowList boosts = Boosts();
    ASSERT_EQ(boosts.size(), 1u);
    EXPECT_EQ(boosts[0]->Id(), before->Id());
    EXPECT_EQ(boosts[0]->Get<RowPtr>("Boost")->Name(), "Hammer");
    EXPECT_EQ(boosts[0]->Get<Hashtable>("Parameters").at("minutes"), HashtableValue(std::int64_t{1}));
    const RowPtr progress = Row("PlayerProgress", "Default");
    // The lists hold row pointers, so this also requires the owner's list and the table to hand
    // out the same object for the same row.
    EXPECT_EQ(*progress->Get<OptionalRowList>("ActiveBoost"), boosts);
    // Rows of before the load are stale; lookups give new objects.
    EXPECT_TRUE(before->IsUnloaded());
    EXPECT_NE(progress.get(), progressBefore.get());
    EXPECT_TRUE(progressBefore->IsUnloaded());
}

// The same kind of load with no slot to preserve: the rebuild starts from the design values, and
// the changes to the "Remote" columns are lost.
TEST_F(SlotTest, RebuildWithoutPreservingResetsEverythingOutsideTheSlot)
{
    const Bytes saved = Database().SaveSlot("Default");
    ColumnOf<BigIntegerColumn>("CurrencyBalance", "MaxAmount").Set(0, BigInteger(777));
    ColumnOf<FloatColumn>("Item", "Weight").Set(0, 9.5f);
    ASSERT_TRUE(Database().LoadSlot("Default", saved));
    // The design value does not fit a built-in integer type, so the expected number is given as
    // text.
    EXPECT_EQ(Row("CurrencyBalance", "Cash")->Get<BigInteger>("MaxAmount"),
              BigInteger("1000000000000000000000000000000"));
    EXPECT_FLOAT_EQ(Row("Item", "Hammer")->Get<float>("Weight"), 2.25f);
}

// The asset is parsed once per read of the file: a slot load's rebuild builds from what was read, so it
// neither pays for the parse again nor sees the file change (Reload reads the file anew).
TEST_F(SlotTest, RebuildUsesTheAssetAsLastReadNotTheFileAgain)
{
    // Works on a copy of the asset, because the test deletes the file it loaded from.
    const auto path = DbTest::TempPath("slot-rebuild");
    std::filesystem::copy_file(DbTest::TestAssetPath(), path,
                               std::filesystem::copy_options::overwrite_existing);
    auto database = GameDatabase::Load(path);
    Table& items = *database->FindTable("Item");
    const Bytes saved = database->SaveSlot("Default");
    // With the file gone, a rebuild that tried to read it again would fail. The Reload at the end
    // throws for that reason, which confirms that the file was really missing during the load.
    std::filesystem::remove(path);

    items.GetColumn<FloatColumn>(items.FindColumn("Weight")->Id(), eColumnKind::Float).Set(0, 9.5f);
    const SlotLoadResult result = database->LoadSlot("Default", saved);
    EXPECT_TRUE(result) << result.Message;
    // The table is looked up again, since the reference taken before the load belongs to the state
    // that was replaced.
    Table& rebuilt = *database->FindTable("Item");
    EXPECT_FLOAT_EQ(rebuilt.RowByName("Hammer")->Get<float>("Weight"), 2.25f);
    EXPECT_THROW(database->Reload(), DatabaseError);
}

// The reverse of preserving "Remote": here its bytes are loaded and "Default" is kept. Weight goes
// from 1 back to the saved 4, while the amount of 42 and the boost, which are not in the bytes,
// stay as they are.
TEST_F(SlotTest, LoadingRemoteKeepsThePlayersState)
{
    ColumnOf<FloatColumn>("Item", "Weight").Set(0, 4.0f);
    const Bytes remote = Database().SaveSlot("Remote");
    ColumnOf<FloatColumn>("Item", "Weight").Set(0, 1.0f);
    SetAmount("Gem", 42);
    AddBoost("Hammer", 3);
    ASSERT_TRUE(Database().LoadSlot("Remote", remote, {"Default"}));
    EXPECT_FLOAT_EQ(Row("Item", "Hammer")->Get<float>("Weight"), 4.0f);
    EXPECT_EQ(Amount("Gem"), 42);
    EXPECT_EQ(Boosts().size(), 1u);
}

TEST_F(SlotTest, LoadWithoutRebuildChangesValuesInPlace)
{
    SetAmount("Cash", 64);
    const Bytes saved = Database().SaveSlot("Default");
    SetAmount("Cash", 1);
    const RowPtr cash = Row("CurrencyBalance", "Cash");
    // The last argument turns the rebuild off. Values are written into the existing rows, so the
    // pointer taken before the load stays valid and reads 64 in place of 1.
    ASSERT_TRUE(Database().LoadSlot("Default", saved, {}, false));
    EXPECT_TRUE(cash->IsValid());
    EXPECT_EQ(cash->Get<BigInteger>("Amount"), 64);
}

// Slot bytes written from an image, to reach what a save of this asset cannot produce.
class SlotImageTest : public SlotTest
{
protected:
    // Takes id, name and kind from the live table so that the image matches the schema. Columns
    // start out empty. The order of _rows matters: the index given to SetValue is a position in
    // this list, not a row index of the live table.
    SlotTable ImageOf(const char* _table, std::vector<DatabaseId> _rows)
    {
        const Table& table = TableNamed(_table);
        SlotTable saved;
        saved.Id = table.Id();
        saved.Name = table.Name();
        saved.KindCode =
            static_cast<std::uint16_t>(table.IsNested() ? eSlotTableKind::Nested : eSlotTableKind::TopLevel);
        saved.RowIds = std::move(_rows);
        return saved;
    }
    // The caller chooses the kind, so an image can disagree with the live column on purpose. Id
    // and name still come from the live column.
    SlotColumn ColumnImage(const char* _table, const char* _column, eSlotKind _kind)
    {
        SlotColumn column;
        column.Id = TableNamed(_table).FindColumn(_column)->Id();
        column.Name = _column;
        column.KindCode = static_cast<std::uint16_t>(_kind);
        // A big integer column carries the name of its kind beside the code. The other kinds used
        // here leave the name as it is by default.
        if (_kind == eSlotKind::BigIntegerValue)
            column.KindName = std::string(kBigIntegerKindName);
        return column;
    }
    static Bytes BigBytes(long _value)
    {
        Bytes bytes;
        SlotValues::EncodeBigInteger(BigInteger(_value), bytes);
        return bytes;
    }
    // Goes straight from image to bytes without asking the database, so the image may hold tables,
    // columns and rows that the asset does not have.
    Bytes Write(std::vector<SlotTable> _tables)
    {
        SlotImage image;
        image.Tables = std::move(_tables);
        return WriteSlotBytes(image);
    }
};

TEST_F(SlotImageTest, UnknownTablesColumnsAndChangedKindsAreSkipped)
{
    const DatabaseId cash = Row("CurrencyBalance", "Cash")->Id();
    const DatabaseId gem = Row("CurrencyBalance", "Gem")->Id();
    SlotTable balances = ImageOf("CurrencyBalance", {cash, gem});
    SlotColumn amount = ColumnImage("CurrencyBalance", "Amount", eSlotKind::BigIntegerValue);
    amount.SetValue(0, BigBytes(70));
    amount.SetValue(1, BigBytes(80));
    SlotColumn unknown = amount;
    // The rest is copied from the Amount column, so the id alone makes this column unknown. A load
    // that matched by name would take it for Amount.
    unknown.Id = DatabaseId(5, 5);
    // MaxAmount is a big integer column in the asset. Its saved values are valid for Int32, so the
    // difference in kind is what makes the load skip them.
    SlotColumn retyped = ColumnImage("CurrencyBalance", "MaxAmount", eSlotKind::Int32);
    Bytes four;
    SlotValues::EncodeInt32(4, four);
    retyped.SetValue(0, four);
    retyped.SetValue(1, four);
    balances.Columns = {unknown, amount, retyped};
    SlotTable stranger;
    stranger.Id = DatabaseId(9, 9);
    stranger.Name = "Removed";
    stranger.RowIds = {DatabaseId(9, 10)};

    // The unknown table and the unknown column both come before the known ones, so the load has to
    // step over them and still read what follows.
    const Bytes bytes = Write({stranger, balances});
    ASSERT_TRUE(Database().LoadSlot("Default", bytes));
    EXPECT_EQ(Amount("Cash"), 70);
    EXPECT_EQ(Amount("Gem"), 80);
    // A column missing from the bytes, or saved as another kind, keeps its design value.
    EXPECT_EQ(Amount("Star"), 0);
    EXPECT_EQ(Row("CurrencyBalance", "Cash")->Get<BigInteger>("MaxAmount"),
              BigInteger("1000000000000000000000000000000"));
}

TEST_F(SlotImageTest, MissingRowsAreCreatedOnlyInRunTimeTables)
{
    const DatabaseId removedDesignRow(0x1234, 0x5678);
    const DatabaseId savedInventoryRow(0x4321, 0x8765);
    // The removed row is listed first, so Cash is at position 1 and must end up with 2. Getting 1
    // would mean that the values shifted when the missing row was skipped.
    SlotTable balances = ImageOf("CurrencyBalance", {removedDesignRow, Row("CurrencyBalance", "Cash")->Id()});
    SlotColumn amount = ColumnImage("CurrencyBalance", "Amount", eSlotKind::BigIntegerValue);
    amount.SetValue(0, BigBytes(1));
    amount.SetValue(1, BigBytes(2));
    balances.Columns = {amount};

    SlotTable inventory = ImageOf("Inventory", {savedInventoryRow});
    SlotColumn name = ColumnImage("Inventory", "name", eSlotKind::RowName);
    const std::string slotName = "Saved slot";
    // A row name is stored as its plain characters, with no length or terminator added to the
    // value.
    name.SetValue(0, Bytes(slotName.begin(), slotName.end()));
    SlotColumn count = ColumnImage("Inventory", "Count", eSlotKind::Int32);
    Bytes nine;
    SlotValues::EncodeInt32(9, nine);
    count.SetValue(0, nine);
    inventory.Columns = {name, count};

    const int balancesBefore = TableNamed("CurrencyBalance").Count();
    ASSERT_TRUE(Database().LoadSlot("Default", Write({balances, inventory})));
    EXPECT_EQ(TableNamed("CurrencyBalance").Count(), balancesBefore);
    EXPECT_EQ(TableNamed("CurrencyBalance").RowById(removedDesignRow), nullptr);
    EXPECT_EQ(Amount("Cash"), 2);
    // Looking up by the saved id shows that the new row took this id over and was not given a
    // fresh one.
    const RowPtr created = TableNamed("Inventory").RowById(savedInventoryRow);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Name(), "Saved slot");
    EXPECT_EQ(created->Get<std::int32_t>("Count"), 9);
}

using TestSupport::PrintTo;

struct CorruptCase
{
    const char* Name;
    // Receives a complete slot by value and returns the damaged version.
    std::function<Bytes(Bytes)> Damage;
    // BadValue also selects other input: the test then writes its own image in place of the real
    // save.
    eSlotLoadError Expected;
};

class CorruptSlotTest : public SlotImageTest, public ::testing::WithParamInterface<CorruptCase>
{
};

// Each case must be refused with the expected error and a message before anything changes. The
// test checks this with the same row pointer, a count of unloads and a second save.
TEST_P(CorruptSlotTest, FailsCleanlyAndLeavesTheDatabaseUntouched)
{
    ChangePlayerState();
    Bytes bytes = Database().SaveSlot("Default");
    if (GetParam().Expected == eSlotLoadError::BadValue)
    {
        // A well-formed slot whose Amount value is not a big-integer form (N says 9, 1 byte follows).
        SlotTable balances = ImageOf("CurrencyBalance", {Row("CurrencyBalance", "Cash")->Id()});
        SlotColumn amount = ColumnImage("CurrencyBalance", "Amount", eSlotKind::BigIntegerValue);
        amount.SetValue(0, Bytes{9, 0, 0, 0, 1});
        balances.Columns = {amount};
        bytes = Write({balances});
    }
    const Bytes damaged = GetParam().Damage(bytes);

    const RowPtr cash = Row("CurrencyBalance", "Cash");
    // Taken after the player changes and before the load. Comparing a later save with it covers
    // the whole "Default" slot, not just the amount of Cash.
    const Bytes stateBefore = Database().SaveSlot("Default");
    int unloads = 0;
    auto listener = std::make_shared<UnloadListener>([&] { ++unloads; });
    cash->GetTable()->AttachUnload(listener);

    const SlotLoadResult result = Database().LoadSlot("Default", damaged, {"Remote"});
    EXPECT_EQ(result.Error, GetParam().Expected) << result.Message;
    EXPECT_FALSE(result.Message.empty());
    // No unload means that the bytes were rejected before a rebuild threw the old tables away.
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(cash->IsValid());
    EXPECT_EQ(Amount("Cash"), 12345);
    EXPECT_EQ(Database().SaveSlot("Default"), stateBefore);
}

Bytes Truncated(Bytes _bytes, std::size_t _size)
{
    // The smaller size is used because resize would otherwise lengthen a short slot with zero
    // bytes.
    _bytes.resize(std::min(_size, _bytes.size()));
    return _bytes;
}

Bytes Poked(Bytes _bytes, std::size_t _at, std::uint8_t _value)
{
    // at() throws when the slot is shorter than the offset, so a case cannot write outside the
    // buffer.
    _bytes.at(_at) = _value;
    return _bytes;
}

// The offsets follow the layout: header in bytes 0 to 19, add-on count in 20 to 23, table count in
// 24 to 27, low byte first. Byte 27 is thus the top byte of the table count: 0x7f makes it at
// least 2130706432, far more than the bytes can hold, and 0xff sets the sign bit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptSlotTest,
    ::testing::Values(
        CorruptCase{"Empty", [](Bytes) { return Bytes(); }, eSlotLoadError::BadBytes},
        CorruptCase{"InsideVersion", [](Bytes _b) { return Truncated(_b, 3); }, eSlotLoadError::BadBytes},
        CorruptCase{"InsideMarker", [](Bytes _b) { return Truncated(_b, 12); }, eSlotLoadError::BadBytes},
        CorruptCase{"AfterHeader", [](Bytes _b) { return Truncated(_b, 20); }, eSlotLoadError::BadBytes},
        CorruptCase{"AfterAddOns", [](Bytes _b) { return Truncated(_b, 24); }, eSlotLoadError::BadBytes},
        CorruptCase{"Halfway", [](Bytes _b) { return Truncated(_b, _b.size() / 2); },
                    eSlotLoadError::BadBytes},
        CorruptCase{"LastByteMissing", [](Bytes _b) { return Truncated(_b, _b.size() - 1); },
                    eSlotLoadError::BadBytes},
        CorruptCase{"WrongVersion", [](Bytes _b) { return Poked(_b, 0, 7); }, eSlotLoadError::BadBytes},
        CorruptCase{"WrongMarker", [](Bytes _b) { return Poked(_b, 9, 0); }, eSlotLoadError::BadBytes},
        CorruptCase{"HugeTableCount", [](Bytes _b) { return Poked(_b, 27, 0x7f); }, eSlotLoadError::BadBytes},
        CorruptCase{"NegativeTableCount", [](Bytes _b) { return Poked(_b, 27, 0xff); },
                    eSlotLoadError::BadBytes},
        CorruptCase{"TrailingGarbage",
                    [](Bytes _b)
                    {
                        // A single byte after a complete slot is enough for refusal: the reader
                        // has to end exactly at the end of the input.
                        _b.push_back(1);
                        return _b;
                    },
                    eSlotLoadError::BadBytes},
        CorruptCase{"BadBigIntegerValue", [](Bytes _b) { return _b; }, eSlotLoadError::BadValue}),
    TestSupport::CaseName());

// The saved bytes are valid, so the errors come from the request alone. Loads report misuse in
// their result, while SaveSlot has no result to carry an error and throws.
TEST_F(SlotTest, MisusedLoadsAndSavesAreRefused)
{
    const Bytes saved = Database().SaveSlot("Default");
    EXPECT_EQ(Database().LoadSlot("Nope", saved).Error, eSlotLoadError::UnknownSlot);
    EXPECT_EQ(Database().LoadSlot("", saved).Error, eSlotLoadError::UnknownSlot);
    // An unknown name among the slots to preserve is refused as well, although the slot to load
    // exists.
    EXPECT_EQ(Database().LoadSlot("Default", saved, {"Nope"}).Error, eSlotLoadError::UnknownSlot);
    EXPECT_EQ(Database().LoadSlots(SlotLoadContext{}).Error, eSlotLoadError::NoRequests);
    try
    {
        Database().SaveSlot("Nope");
        // Reached when SaveSlot returns normally. The try block is used so that the error code can
        // be checked, which EXPECT_THROW does not do.
        ADD_FAILURE() << "saved an unknown slot";
    }
    catch (const DatabaseError& _error)
    {
        EXPECT_EQ(_error.Code(), eDatabaseError::UnknownSlot);
    }
}

} // namespace
