/*
 * Exercises the database model from its schema up: column objects, lookups by id and name, adding
 * and deleting rows, relations, typed reads, events and reload. The tests work on the process-wide
 * instance, which the fixture loads anew for each test, so they may change rows without restoring
 * them. They depend on the contents and row order of the test asset; in Item, Hammer is row 0,
 * Golden Hammer row 1, Old Boot row 2 and a second Hammer row 3. Refused operations are compared
 * by the error code that the thrown DatabaseError carries.
 */
#include "DbTestSupport.h"
#include <engine/FrameLoop.h>
#include <engine/GameObject.h>
#include <engine/IdentifiedObject.h>

#include "db/ChildrenColumn.h"
#include "db/Errors.h"
#include "db/RelationColumn.h"
#include "db/RelationListColumn.h"
#include "db/StoredColumn.h"
#include "db/TypedRows.h"
#include "db/View.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

namespace
{

using namespace Db;
using DbTest::DatabaseTest;

// Runs the call and returns the code of the DatabaseError it throws. A call that returns normally
// records a test failure; the BadAsset returned then is only a filler, so even a test that expects
// BadAsset fails. Exceptions of other types pass through to the test framework.
template <class F> eDatabaseError ErrorOf(F&& _call)
{
    try
    {
        _call();
    }
    catch (const DatabaseError& _error)
    {
        return _error.Code();
    }
    ADD_FAILURE() << "no DatabaseError";
    return eDatabaseError::BadAsset;
}

class TableTest : public DatabaseTest
{
protected:
    // Three fresh rows of the top-level run-time table, named A, B, C.
    std::vector<RowPtr> ThreeInventoryRows()
    {
        // Inventory has no rows after a load, so A, B and C get the indices 0, 1 and 2.
        Table& inventory = TableNamed("Inventory");
        std::vector<RowPtr> rows;
        for (const char* name : {"A", "B", "C"})
            rows.push_back(inventory.NewRow([name](TableRow& _row) { _row.SetName(name); }));
        return rows;
    }
};

TEST_F(TableTest, EverySchemaColumnHasTheObjectOfItsKind)
{
    for (const auto& table : Database().Tables())
    {
        ASSERT_FALSE(table->Columns().empty());
        // The name column comes first in every table, ahead of the others.
        EXPECT_EQ(table->Columns().front()->Name(), "name") << table->Name();
        // A table is nested exactly when it has an owner relation.
        EXPECT_EQ(table->IsNested(), table->OwnerRelation() != nullptr) << table->Name();
        if (table->IsNested())
        {
            EXPECT_EQ(table->OwnerTable()->Name(), table->Schema().Owner);
        }
        for (const auto& column : table->Columns())
        {
            const std::string where = table->Name() + "." + column->Name();
            // Compares addresses: a lookup must hand out the same object that the column list
            // owns, not an equal one.
            EXPECT_EQ(table->FindColumn(column->Id()), column.get()) << where;
            EXPECT_EQ(&table->GetColumn(column->Id(), column->Kind()), column.get()) << where;
            // Relations through a view or to any table use the same column classes as plain
            // relations. Later tests static_cast on the strength of this mapping, so a new class
            // for one of these kinds would break them too.
            switch (column->Kind())
            {
            case eColumnKind::Relation:
            case eColumnKind::ViewRelation:
                EXPECT_NE(dynamic_cast<RelationColumn*>(column.get()), nullptr) << where;
                break;
            case eColumnKind::RelationList:
            case eColumnKind::ViewRelationList:
            case eColumnKind::AnyRelationList:
                EXPECT_NE(dynamic_cast<RelationListColumn*>(column.get()), nullptr) << where;
                break;
            case eColumnKind::Children:
                EXPECT_NE(dynamic_cast<ChildrenColumn*>(column.get()), nullptr) << where;
                break;
            default:
                break;
            }
        }
    }
}

TEST_F(TableTest, CurrencyTablesCarryTheirFixedIds)
{
    // The ids are spelled out instead of being looked up by name, so a changed id in the asset
    // fails here.
    const Table* currency = Database().FindTable(DatabaseId(0x42231FF204F14D8E, 0x23808200EA7EA49C));
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->Name(), "Currency");
    EXPECT_EQ(currency->Id().ToString(), "jk3xBPIfI0KcpH7qAIKAIw");
    const Table* balance = Database().FindTable(DatabaseId(0x49D152962B4DE583, 0x3980E9C40EB62DAD));
    ASSERT_NE(balance, nullptr);
    const Column& amount =
        balance->GetColumn(DatabaseId(0x4421CD8A4140A813, 0x8D7F90779FFAFE9A), eColumnKind::BigNumber);
    EXPECT_EQ(amount.Name(), "Amount");
    EXPECT_EQ(amount.Id().ToString(), "E6hAQYrNIUSa/vqfd5B/jQ");
    // Every balance's name is the name of its currency.
    for (const RowPtr& row : balance->Rows())
        EXPECT_EQ(row->Get<RowPtr>("Currency")->Name(), row->Name());
    // A currency may lack a balance row, and the name lookup then gives null instead of an error.
    EXPECT_EQ(balance->RowByName("RealMoney"), nullptr);
}

TEST_F(TableTest, ColumnByIdRefusesMissingColumnsAndOtherKinds)
{
    Table& balance = TableNamed("CurrencyBalance");
    const DatabaseId amount(0x4421CD8A4140A813, 0x8D7F90779FFAFE9A);
    // The column exists but holds big numbers, so asking for it as Int32 is refused.
    EXPECT_EQ(ErrorOf([&] { balance.GetColumn(amount, eColumnKind::Int32); }),
              eDatabaseError::WrongColumnKind);
    EXPECT_EQ(ErrorOf([&] { balance.GetColumn(DatabaseId(1, 2), eColumnKind::BigNumber); }),
              eDatabaseError::MissingColumn);
    // The kind is right but the class is not: the typed call checks the class as well.
    EXPECT_EQ(ErrorOf([&] { balance.GetColumn<IntColumn>(amount, eColumnKind::BigNumber); }),
              eDatabaseError::WrongColumnKind);
    EXPECT_NO_THROW(balance.GetColumn<BigIntegerColumn>(amount, eColumnKind::BigNumber));
}

TEST_F(TableTest, MissingTableLogsOnEveryLookup)
{
    const DatabaseId missing(7, 7);
    EXPECT_EQ(Database().GetTable(missing), nullptr);
    EXPECT_EQ(Database().GetTable(missing), nullptr);
    EXPECT_EQ(m_Log.Count(Engine::LogType::Warning, missing.ToString()), 2u);
    // FindTable is the silent lookup, so the count of warnings stays at 2.
    EXPECT_EQ(Database().FindTable(missing), nullptr);
    EXPECT_EQ(m_Log.Count(Engine::LogType::Warning, missing.ToString()), 2u);
}

TEST_F(TableTest, RowIndexOutsideTheCountIsAnError)
{
    Table& currency = TableNamed("Currency");
    // Valid indices run from 0 to Count() - 1. The cases are one below, the first one past the end
    // and one further out.
    for (const int index : {-1, currency.Count(), currency.Count() + 5})
        EXPECT_EQ(ErrorOf([&] { currency.RowAt(index); }), eDatabaseError::RowIndexOutOfRange) << index;
    auto& icons =
        currency.GetColumn<PictureColumn>(currency.FindColumn("DefaultIcon")->Id(), eColumnKind::Picture);
    // Reading through a column obeys the same bound as fetching a row.
    EXPECT_EQ(ErrorOf([&] { icons.Get(currency.Count()); }), eDatabaseError::RowIndexOutOfRange);
}

TEST_F(TableTest, NameLookupIsExactAndFindsTheFirstOfDuplicates)
{
    Table& items = TableNamed("Item");
    EXPECT_EQ(items.RowByName("Hammer")->Index(), 0);
    // Upper and lower case count as different.
    EXPECT_EQ(items.RowByName("hammer"), nullptr);
    EXPECT_EQ(items.RowByName("Golden Hammer")->Index(), 1);
    // Asking before the row exists matters: a remembered miss would hide the row added next.
    EXPECT_EQ(items.RowByName("Anvil"), nullptr);
    const RowPtr anvil = items.NewRow([](TableRow& _row) { _row.SetName("Anvil"); });
    EXPECT_EQ(items.RowByName("Anvil"), anvil);
    // Deleting the first "Hammer" lets the second answer; renaming moves the name.
    items.RowAt(0)->Delete();
    EXPECT_EQ(items.RowByName("Hammer")->Get<std::string>("Title"), "Second hammer");
    anvil->SetName("Hammer");
    // Two rows are called Hammer now. The deletion moved the old one to index 2 and Anvil to index
    // 3, and the lower index answers.
    EXPECT_EQ(items.RowByName("Hammer")->Get<std::string>("Title"), "Second hammer");
    EXPECT_EQ(items.RowByName("Anvil"), nullptr);
}

TEST_F(TableTest, DeletingTheFirstOfThreeRowsShiftsTheOthers)
{
    Table& inventory = TableNamed("Inventory");
    const auto rows = ThreeInventoryRows();
    rows[0]->Delete();
    ASSERT_EQ(inventory.Count(), 2);
    EXPECT_EQ(inventory.RowAt(0), rows[1]);
    // Row handles follow their row while the index changes: B goes from 1 to 0 and C from 2 to 1.
    // An index kept across a deletion therefore points at another row.
    EXPECT_EQ(rows[1]->Index(), 0);
    EXPECT_EQ(rows[2]->Index(), 1);
    EXPECT_EQ(inventory.RowById(rows[2]->Id()), rows[2]);
    EXPECT_EQ(inventory.RowByName("B"), rows[1]);
    // Both lookups, by id and by name, must forget the deleted row.
    EXPECT_EQ(inventory.RowById(rows[0]->Id()), nullptr);
    EXPECT_EQ(inventory.RowByName("A"), nullptr);

    // The deleted row is detectably invalid and never dangles.
    EXPECT_TRUE(rows[0]->IsDeleted());
    EXPECT_FALSE(rows[0]->IsValid());
    EXPECT_EQ(rows[0]->GetTable(), nullptr);
    EXPECT_EQ(rows[0]->Index(), -1);
    // Asking a deleted row about its state gives plain answers, as above, but reading its data
    // throws.
    EXPECT_EQ(ErrorOf([&] { rows[0]->Name(); }), eDatabaseError::InvalidRow);
    EXPECT_EQ(ErrorOf([&] { rows[0]->Get<std::int32_t>("Count"); }), eDatabaseError::InvalidRow);

    // Twice is a no-op.
    rows[0]->Delete();
    // The table's own delete accepts a row that is already gone, too.
    inventory.DeleteRow(*rows[0]);
    EXPECT_EQ(inventory.Count(), 2);
}

TEST_F(TableTest, FindAllClearsAndReturnsTheGivenList)
{
    Table& items = TableNamed("Item");
    // The list starts with a row of another table, so a missing clear would show in the comparison
    // below.
    RowList list{TableNamed("Currency").RowAt(0)};
    RowList& result = items.FindAll(list);
    EXPECT_EQ(&result, &list);
    EXPECT_EQ(list, items.Rows());

    // The list still holds the four rows of the previous call; a single row afterwards proves that
    // it was cleared again.
    items.FindAll(list, [](const TableRow& _row) { return _row.Get<bool>("IsRare"); });
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Name(), "Golden Hammer");

    // The empty first argument means no filter, so four rows come back. The comparison looks at
    // the level alone, highest first, and rows of equal level keep their table order.
    const RowList byLevelThenName =
        items.FindAll({}, [](const TableRow& _a, const TableRow& _b)
                      { return _a.Get<std::int32_t>("Level") > _b.Get<std::int32_t>("Level"); });
    ASSERT_EQ(byLevelThenName.size(), 4u);
    EXPECT_EQ(byLevelThenName[0]->Name(), "Hammer");
    EXPECT_EQ(byLevelThenName[1]->Name(), "Golden Hammer"); // stable among equal levels
    EXPECT_EQ(items.FindFirst([](const TableRow& _row) { return _row.Name() == "Old Boot"; }),
              items.RowAt(2));
    EXPECT_EQ(items.FindFirst([](const TableRow&) { return false; }), nullptr);
}

TEST_F(TableTest, ForEachVisitsTheRowsCountedAtTheStart)
{
    Table& inventory = TableNamed("Inventory");
    ThreeInventoryRows();
    int visits = 0;
    inventory.ForEach(
        [&](TableRow&)
        {
            ++visits;
            // Each visit adds a row, so a loop that asked for the count again at every step would
            // not end. Three visits leave 3 + 3 = 6 rows.
            inventory.NewRow();
        });
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(inventory.Count(), 6);

    // Three of the six rows have no name. The filter drops them before the comparison puts the
    // rest in descending order.
    std::vector<std::string> names;
    inventory.ForEach([&](TableRow& _row) { names.push_back(_row.Name()); },
                      [](const TableRow& _row) { return !_row.Name().empty(); },
                      [](const TableRow& _a, const TableRow& _b) { return _a.Name() > _b.Name(); });
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(TableTest, NewRowRunsItsInitialiserBeforeTheAdditionIsAnnounced)
{
    Table& inventory = TableNamed("Inventory");
    // The listener reads Count at the moment of the announcement. Seeing 42 there proves that the
    // initialiser had already run.
    std::vector<std::int32_t> seen;
    auto connection = Database().Events().OnRowAdded([&](TableRow& _row)
                                                     { seen.push_back(_row.Get<std::int32_t>("Count")); });
    const RowPtr row = inventory.NewRow(
        [](TableRow& _row)
        {
            _row.GetTable()
                ->GetColumn<IntColumn>(_row.GetTable()->FindColumn("Count")->Id(), eColumnKind::Int32)
                .Set(_row.Index(), 42);
        });
    EXPECT_EQ(seen, std::vector<std::int32_t>{42});
    // New rows go to the end of the table.
    EXPECT_EQ(row->Index(), inventory.Count() - 1);
    // An id is generated when the caller gives none.
    EXPECT_FALSE(row->Id().IsEmpty());

    const DatabaseId given(11, 22);
    EXPECT_EQ(inventory.NewRow(given)->Id(), given);
    // An id can be used once within the table.
    EXPECT_EQ(ErrorOf([&] { inventory.NewRow(given); }), eDatabaseError::DuplicateId);
    connection.Disconnect();
    inventory.NewRow();
    // The two announcements are the first row and the row with the given id. The refused duplicate
    // raised none, and the last row came after the disconnect.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TableTest, NestedRowsBelongToTheirOwner)
{
    Table& boosts = TableNamed("ActiveBoost");
    const RowPtr progress = Row("PlayerProgress", "Default");
    // The cast is unchecked and relies on this column being of kind Children.
    auto& children = static_cast<ChildrenColumn&>(*TableNamed("PlayerProgress").FindColumn("ActiveBoost"));

    // None, not an empty list; then one row; every read a new list.
    EXPECT_EQ(children.Get(progress->Index()), std::nullopt);
    const RowPtr first = boosts.NewRow(*progress);
    auto once = children.Get(progress->Index());
    auto twice = children.Get(progress->Index());
    ASSERT_TRUE(once && twice);
    EXPECT_EQ(*once, RowList{first});
    // Emptying one result leaves the other alone, because a caller gets a list of its own.
    once->clear();
    EXPECT_EQ(twice->size(), 1u);

    // Created without an owner, attached later through the owner relation.
    const RowPtr loose = boosts.NewRow();
    // The loose row is in the table but has no owner yet, so the children still number one.
    EXPECT_EQ(children.Get(progress->Index())->size(), 1u);
    boosts.OwnerRelation()->Set(loose->Index(), progress);
    EXPECT_EQ(*children.Get(progress->Index()), (RowList{first, loose}));

    // Deleting a nested row removes it from the owner's children.
    first->Delete();
    EXPECT_EQ(*children.Get(progress->Index()), RowList{loose});
    RowList given{progress};
    loose->Delete();
    // Fill and Get report no children differently: Fill empties the list it was given and returns
    // it, while Get returns no list at all.
    EXPECT_TRUE(children.Fill(progress->Index(), given).empty());
    EXPECT_EQ(children.Get(progress->Index()), std::nullopt);

    // The owner must be a row of the table that owns this one; the next check refuses an owner for
    // a table that isn't nested.
    EXPECT_EQ(ErrorOf([&] { boosts.NewRow(*Row("Item", "Hammer")); }), eDatabaseError::WrongTable);
    EXPECT_EQ(ErrorOf([&] { TableNamed("Inventory").NewRow(*progress); }), eDatabaseError::NotNested);
}

TEST_F(TableTest, RelationsReadNoneWhenEmptyOrGone)
{
    Table& items = TableNamed("Item");
    const RowPtr hammer = items.RowAt(0);
    auto& related = static_cast<RelationListColumn&>(*items.FindColumn("Related"));
    auto& price = static_cast<RelationColumn&>(*items.FindColumn("PriceCurrency"));

    ASSERT_TRUE(related.Get(0));
    EXPECT_EQ(related.Get(0)->size(), 2u);
    related.Set(0, {});
    // Storing an empty list and having no list read the same.
    EXPECT_EQ(related.Get(0), std::nullopt);
    RowList given{hammer};
    EXPECT_TRUE(related.Fill(0, given).empty());

    related.Add(0, *items.RowAt(2));
    related.Add(0, *items.RowAt(1));
    // Remove tells whether the row was in the list, so the second call returns false and changes
    // nothing.
    EXPECT_TRUE(related.Remove(0, *items.RowAt(2)));
    EXPECT_FALSE(related.Remove(0, *items.RowAt(2)));
    EXPECT_EQ(*related.Get(0), RowList{items.RowAt(1)});
    // The relation targets Item, so a Currency row is refused on writing.
    EXPECT_EQ(ErrorOf([&] { related.Add(0, *Row("Currency", "Gem")); }), eDatabaseError::WrongTable);

    EXPECT_EQ(price.Get(0)->Name(), "Cash");
    EXPECT_EQ(price.Get(1), nullptr);
    EXPECT_EQ(ErrorOf([&] { price.Set(1, hammer); }), eDatabaseError::WrongTable);
    const RowPtr boot = items.RowAt(2);
    // Old Boot becomes the only target. Once it is deleted the list has no live row left and reads
    // as none.
    related.Set(0, {boot});
    boot->Delete();
    EXPECT_EQ(related.Get(0), std::nullopt);
    // Reading past a deleted target is tolerated, but storing a deleted row is an error.
    EXPECT_EQ(ErrorOf([&] { price.Set(1, boot); }), eDatabaseError::InvalidRow);
}

TEST_F(TableTest, ViewRelationsHoldRowsOfAnyMemberAndTellTheirTable)
{
    Table& items = TableNamed("Item");
    auto& reward = static_cast<RelationColumn&>(*items.FindColumn("Reward"));
    // A relation through a view has a target view, which tells which tables its rows may come
    // from.
    const View* view = reward.TargetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Name(), "ViewReward");
    // The same column yields a Currency row for item 0 and an Item row for item 1, so a reader
    // must ask the row for its table.
    EXPECT_EQ(reward.Get(0)->GetTable()->Name(), "Currency");
    EXPECT_EQ(reward.Get(1)->GetTable()->Name(), "Item");
    EXPECT_TRUE(view->Contains(reward.Get(0)->GetTable()));
    reward.Set(2, Row("Currency", "Star"));
    EXPECT_EQ(reward.Get(2)->Name(), "Star");
    // PlayerProgress is not a member of the view, so its rows are refused.
    EXPECT_EQ(ErrorOf([&] { reward.Set(2, Row("PlayerProgress", "Default")); }), eDatabaseError::WrongTable);

    auto& bundle = static_cast<RelationListColumn&>(*items.FindColumn("Bundle"));
    const auto members = bundle.Get(0);
    ASSERT_TRUE(members);
    EXPECT_EQ((*members)[0]->GetTable()->Name(), "Currency");
    EXPECT_EQ((*members)[1]->GetTable()->Name(), "Item");
    auto& anything = static_cast<RelationListColumn&>(*items.FindColumn("Anything"));
    // This column isn't limited to a view: it holds a PlayerProgress row, which Reward refused
    // above, and takes a Currency row as well.
    EXPECT_EQ((*anything.Get(0))[0]->GetTable()->Name(), "PlayerProgress");
    anything.Add(0, *Row("Currency", "Gem"));
    EXPECT_EQ(anything.Get(0)->back()->Name(), "Gem");
}

TEST_F(TableTest, InboundQueriesListTheRowsPointingHere)
{
    const Column& currencyOf = *TableNamed("CurrencyBalance").FindColumn("Currency");
    const RowPtr cash = Row("Currency", "Cash");
    // Follows the relation backwards: from a currency to the balance rows whose Currency column
    // points at it.
    const auto inbound = InboundRows(currencyOf, *cash);
    ASSERT_TRUE(inbound);
    EXPECT_EQ(*inbound, RowList{Row("CurrencyBalance", "Cash")});
    // No row points at RealMoney, so there is no list. The Fill form below empties the given list
    // instead.
    EXPECT_EQ(InboundRows(currencyOf, *Row("Currency", "RealMoney")), std::nullopt);
    RowList given{cash};
    EXPECT_TRUE(FillInboundRows(currencyOf, *Row("Currency", "AdWatch"), given).empty());

    const Column& bundle = *TableNamed("Item").FindColumn("Bundle");
    // List columns can be queried as well: Hammer is found because its Bundle list contains Star.
    EXPECT_EQ(*InboundRows(bundle, *Row("Currency", "Star")), RowList{Row("Item", "Hammer")});
}

// Column only labels failures; the check reads the column by a name of its own, so the two have to
// be kept the same by hand.
struct ByNameCase
{
    const char* Column;
    std::function<void(const TableRow&)> Check;
};

TEST_F(TableTest, ValuesReadByColumnNameInTheTypeAsked)
{
    const RowPtr hammer = Row("Item", "Hammer");
    const std::vector<ByNameCase> cases = {
        {"IsRare", [](const TableRow& _r) { EXPECT_FALSE(_r.Get<bool>("IsRare")); }},
        {"Level",
         [](const TableRow& _r)
         {
             EXPECT_EQ(_r.Get<std::int32_t>("Level"), 3);
             // A read converts between number types: the stored integer 3 is returned as 3.0.
             EXPECT_EQ(_r.Get<float>("Level"), 3.0f);
         }},
        {"Weight",
         [](const TableRow& _r)
         {
             EXPECT_FLOAT_EQ(_r.Get<float>("Weight"), 2.25f);
             // Reading 2.25 as an integer drops the fraction.
             EXPECT_EQ(_r.Get<std::int32_t>("Weight"), 2);
         }},
        {"Precise", [](const TableRow& _r) { EXPECT_DOUBLE_EQ(_r.Get<double>("Precise"), 0.1); }},
        {"Discount", [](const TableRow& _r) { EXPECT_EQ(_r.Get<std::optional<float>>("Discount"), 0.5f); }},
        {"Title", [](const TableRow& _r) { EXPECT_EQ(_r.Get<std::string>("Title"), "Hammer"); }},
        {"Description",
         [](const TableRow& _r) { EXPECT_EQ(_r.Get<std::string>("Description"), "A hammer.\nHeavy."); }},
        {"Released",
         [](const TableRow& _r)
         {
             const auto released = _r.Get<DateTime>("Released");
             EXPECT_EQ(released.ToIsoString(), "2023-06-15T10:30:00.25Z");
             EXPECT_EQ(released.Kind(), eDateTimeKind::Utc);
         }},
        {"Effect", [](const TableRow& _r) { EXPECT_EQ(_r.Get<std::int32_t>("Effect"), 2); }},
        {"Offset",
         [](const TableRow& _r) {
             EXPECT_EQ(_r.Get<Vector2>("Offset"), (Vector2{1.5f, -2.0f}));
         }},
        {"Tint",
         [](const TableRow& _r) {
             EXPECT_EQ(_r.Get<Color>("Tint"), (Color{1.0f, 0.5f, 0.25f, 1.0f}));
         }},
        {"Extra",
         [](const TableRow& _r)
         {
             const auto extra = _r.Get<Hashtable>("Extra");
             // The size covers five entries, though only three are looked at one by one.
             EXPECT_EQ(extra.size(), 5u);
             EXPECT_EQ(extra.at("a"), HashtableValue(std::int64_t{1}));
             EXPECT_EQ(extra.at("b"), HashtableValue(std::string("text")));
             // The key is present and holds an empty value, which is not the same as a missing
             // key.
             EXPECT_EQ(extra.at("e"), HashtableValue());
         }},
        {"Price", [](const TableRow& _r)
         { EXPECT_EQ(_r.Get<BigInteger>("Price"), BigInteger("123456789012345678901234567890")); }},
        {"PriceCurrency",
         [](const TableRow& _r) { EXPECT_EQ(_r.Get<RowPtr>("PriceCurrency")->Name(), "Cash"); }},
        {"Related", [](const TableRow& _r) { EXPECT_EQ(_r.Get<OptionalRowList>("Related")->size(), 2u); }},
        {"Icon", [](const TableRow& _r) { EXPECT_EQ(_r.Get<PictureRef>("Icon").Path, "Icons/Hammer.png"); }},
        {"Prefab",
         [](const TableRow& _r) { EXPECT_EQ(_r.Get<ObjectTemplateRef>("Prefab").Path, "Prefabs/Hammer"); }},
        {"Parts", [](const TableRow& _r) { EXPECT_EQ(_r.Get<OptionalRowList>("Parts")->size(), 2u); }},
    };
    for (const auto& item : cases)
    {
        // Adds the column name to any failure reported from inside the check.
        SCOPED_TRACE(item.Column);
        item.Check(*hammer);
    }
    // Column defaults fill what a design row leaves out; none reads as the zero value.
    const RowPtr boot = Row("Item", "Old Boot");
    EXPECT_EQ(boot->Get<std::int32_t>("Level"), 1);
    EXPECT_FLOAT_EQ(boot->Get<float>("Weight"), 1.5f);
    EXPECT_EQ(boot->Get<std::int32_t>("Effect"), 1);
    // An optional type shows that the value is unset, where a plain one would read as zero.
    EXPECT_EQ(boot->Get<std::optional<float>>("Discount"), std::nullopt);
    EXPECT_EQ(boot->Get<OptionalRowList>("Parts"), std::nullopt);
    EXPECT_EQ(boot->Get<RowPtr>("Reward"), nullptr);
    EXPECT_EQ(ErrorOf([&] { boot->Get<std::int32_t>("NoSuchColumn"); }), eDatabaseError::MissingColumn);
    // Numbers convert to each other but not to text.
    EXPECT_EQ(ErrorOf([&] { boot->Get<std::string>("Level"); }), eDatabaseError::TypeMismatch);
}

TEST_F(TableTest, RowEqualityIsIdEquality)
{
    const RowPtr hammer = Row("Item", "Hammer");
    EXPECT_TRUE(SameRow(hammer, TableNamed("Item").RowById(hammer->Id())));
    EXPECT_FALSE(SameRow(hammer, nullptr));
    // Two null rows are not the same row, so a true result also means that both rows exist.
    EXPECT_FALSE(SameRow(nullptr, nullptr));
    EXPECT_FALSE(SameRow(hammer, Row("Item", "Old Boot")));
}

TEST_F(TableTest, ReloadMakesOldRowsStaleAndAnnouncesEveryUnloadOnce)
{
    const RowPtr before = Row("CurrencyBalance", "Cash");
    int unloads = 0;
    int objects = 0;
    // One listener serves all tables and columns, so its count must equal the number of objects it
    // was attached to.
    auto listener = std::make_shared<UnloadListener>([&] { ++unloads; });
    for (const auto& table : Database().Tables())
    {
        table->AttachUnload(listener);
        ++objects;
        for (const auto& column : table->Columns())
        {
            column->AttachUnload(listener);
            ++objects;
        }
    }
    // Kept from before the reload and used only as an address to compare, since the old table may
    // no longer exist.
    Table* oldTable = before->GetTable();
    Database().Reload();
    EXPECT_EQ(unloads, objects);
    EXPECT_TRUE(before->IsUnloaded());
    EXPECT_FALSE(before->IsValid());
    // A row from before the reload isn't redirected to the new data; it must be fetched again, as
    // below.
    EXPECT_EQ(ErrorOf([&] { before->Get<BigInteger>("Amount"); }), eDatabaseError::InvalidRow);

    const RowPtr after = Row("CurrencyBalance", "Cash");
    EXPECT_NE(after.get(), before.get());
    EXPECT_NE(after->GetTable(), oldTable);
    // The stale row still knows its id, so it can be matched with its successor although its
    // values can't be read.
    EXPECT_TRUE(SameRow(before, after));
    EXPECT_EQ(after->Get<BigInteger>("Amount"), 100);

    // Nothing is announced twice, also when the process instance goes.
    Db::GameDatabase::ResetInstance();
    // The old objects have already reported, and the listener was not attached to the new ones, so
    // the count stays the same.
    EXPECT_EQ(unloads, objects);
}

TEST_F(TableTest, ReloadFromAnUnreadableAssetLeavesTheDatabaseAsItWas)
{
    // Works on a copy, because the test overwrites the file and the asset is shared with the other
    // tests.
    const auto path = DbTest::TempPath("dbmodel-reload");
    std::filesystem::copy_file(DbTest::TestAssetPath(), path,
                               std::filesystem::copy_options::overwrite_existing);
    auto database = GameDatabase::Load(path);
    const RowPtr cash = database->FindTable("CurrencyBalance")->RowByName("Cash");
    // Cuts the JSON off in the middle. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before Reload reads it.
    std::ofstream(path) << "{ \"format\": 1, \"tables\": [";
    EXPECT_EQ(ErrorOf([&] { database->Reload(); }), eDatabaseError::BadAsset);
    // A failed reload must not touch what is loaded: rows fetched earlier stay valid and keep
    // their values.
    EXPECT_TRUE(cash->IsValid());
    EXPECT_EQ(cash->Get<BigInteger>("Amount"), 100);
    database.reset();
    // The handle outlives its database and can still be asked about its state.
    EXPECT_TRUE(cash->IsUnloaded());
    std::filesystem::remove(path);
}

TEST_F(TableTest, OperationsOffTheMainThreadAreRefused)
{
    std::optional<eDatabaseError> error;
    // The table is fetched on the main thread, so the only refused call is NewRow itself.
    Table& inventory = TableNamed("Inventory");
    std::thread worker(
        [&]
        {
            // The error must be caught on the worker: an exception that leaves a thread function
            // ends the process.
            try
            {
                inventory.NewRow();
            }
            catch (const DatabaseError& _error)
            {
                error = _error.Code();
            }
        });
    // Joining first makes the worker's write to error complete before it is read here.
    worker.join();
    // The refusal comes before any change, so the table is still empty afterwards.
    EXPECT_EQ(error, eDatabaseError::WrongThread);
    EXPECT_EQ(TableNamed("Inventory").Count(), 0);
}

TEST_F(TableTest, WritesRaiseTheValueChangedEvent)
{
    Table& balance = TableNamed("CurrencyBalance");
    auto& amount =
        balance.GetColumn<BigIntegerColumn>(balance.FindColumn("Amount")->Id(), eColumnKind::BigNumber);
    std::vector<int> changed;
    auto connection = Database().Events().OnValueChanged(
        [&](const Column& _column, int _index)
        {
            // The event covers the whole database, so the handler picks out its column by address.
            if (&_column == &amount)
                changed.push_back(_index);
        });
    amount.Set(2, BigInteger(7));
    EXPECT_EQ(changed, std::vector<int>{2});
    EXPECT_EQ(balance.RowAt(2)->Get<BigInteger>("Amount"), 7);
}

} // namespace

namespace
{

TEST_F(TableTest, SceneObjectColumnsFindLiveIdentifiedObjects)
{
    Engine::FrameLoop::Reset();
    const Db::RowPtr hammer = Row("Item", "Hammer");
    ASSERT_TRUE(hammer);
    EXPECT_EQ(hammer->Get<Engine::IdentifiedObject*>("Anchor"), nullptr); // nothing loaded carries the id
    Engine::GameObject* anchor = Engine::GameObject::Create("anchor");
    // The component carries the same id that the asset stores in Hammer's Anchor column, which is
    // what ties the two together.
    auto* identified = anchor->AddComponent<Engine::IdentifiedObject>(Engine::IdentifiedObject::Id{1, 0});
    EXPECT_EQ(hammer->Get<Engine::IdentifiedObject*>("Anchor"), identified);
    Engine::GameObject::Destroy(anchor);
    // The object is looked up again at the read, so it is gone right after Destroy, without a
    // frame having run in between.
    EXPECT_EQ(hammer->Get<Engine::IdentifiedObject*>("Anchor"), nullptr);
    Engine::FrameLoop::Reset();
}

} // namespace
