/*
 * Checks the game database's schema for consistency without looking at the rows' values. The first
 * test walks the tables, columns and views and resolves each name they refer to; the others cover
 * the calculators of selected tables and the two save slots. Table and column names are compared
 * as plain strings, so renaming one in the schema means changing the lists here too.
 */
#include "support/GameWorldTest.h"

#include <db/Schema.h>
#include <db/Table.h>

#include <set>
#include <string>

namespace
{

// The tables whose coded and formula columns must already be bound (the player-state and hotel tables).
const std::set<std::string> kBoundNow = {"AdSettings",
                                         "Currency",
                                         "CurrencyBalance",
                                         "GameCamera",
                                         "GameSettings",
                                         "MainPlaneStats",
                                         "PlayerLevel",
                                         "PlayerProfile",
                                         "PlayerProgress",
                                         "PlayerSettings",
                                         "PushNotificationSettings",
                                         "SharedPrefabs",
                                         "StatsBase",
                                         "StatsPlayer",
                                         "IconFrames",
                                         "PlayerLevelExtraRewards",
                                         "PlayerLevelRewards",
                                         "Chapter",
                                         "PlaneType",
                                         "Stage",
                                         "CentralAirport",
                                         "CompleteReward",
                                         "Customer",
                                         "Plane",
                                         "Airport",
                                         "Incremental",
                                         "MileStoneRewards",
                                         "DailyEvent",
                                         "DailyChallenge"};

// Settings that would switch on a debug console or a fake store if a remote parameter could set them.
const std::set<std::string> kNeverRemote = {"IsDebugEnabled", "FakeInAppPurchaseEnabled", "FakeStoreUIMode",
                                            "IsRemoteConfigEnabled", "IAPProductIDPrefix"};

TEST_F(GameWorldTest, EveryTableOfTheCatalogueHoldsTogether)
{
    const Db::DatabaseSchema& schema = Db::GameDatabase::Instance().Schema();
    // The fixed totals here and at the end of the test make an added or lost table or named row
    // show up; a deliberate change to the schema has to update them.
    ASSERT_EQ(schema.Tables.size(), 85u);

    std::set<std::string> names;
    // One set for tables and columns together: an id may not be used twice even between a table
    // and a column.
    std::set<Db::DatabaseId> ids;
    std::size_t nested = 0;
    std::size_t namedRows = 0;
    for (const Db::TableSchema& table : schema.Tables)
    {
        SCOPED_TRACE(table.Name);
        EXPECT_TRUE(names.insert(table.Name).second) << "table name repeated";
        EXPECT_TRUE(ids.insert(table.Id).second) << "table id repeated";
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(table.Columns.empty());
        EXPECT_EQ(table.Columns.front().Name, "name");
        nested += table.IsNested() ? 1 : 0;
        if (table.IsNested())
        {
            EXPECT_NE(schema.FindTable(table.Owner), nullptr) << "owner " << table.Owner;
        }

        std::set<std::string> columnNames;
        for (const Db::ColumnSchema& column : table.Columns)
        {
            SCOPED_TRACE(column.Name);
            EXPECT_TRUE(columnNames.insert(column.Name).second) << "column name repeated";
            EXPECT_TRUE(ids.insert(column.Id).second) << "column id repeated";
            // Target, View and Enum are optional. An empty string means the column has no such
            // reference, and only a filled one has to resolve.
            if (!column.Target.empty())
            {
                EXPECT_NE(schema.FindTable(column.Target), nullptr) << "target " << column.Target;
            }
            if (!column.View.empty())
            {
                EXPECT_NE(schema.FindView(column.View), nullptr) << "view " << column.View;
            }
            if (!column.Enum.empty())
            {
                EXPECT_NE(schema.FindEnum(column.Enum), nullptr) << "enum " << column.Enum;
            }
        }

        // Looks up the table that holds the rows, beside its schema, to see that the named rows
        // really exist in it.
        const Db::Table* live = Db::GameDatabase::Instance().FindTable(table.Name);
        ASSERT_NE(live, nullptr);
        for (const std::string& row : table.NamedRows)
            EXPECT_TRUE(live->RowByName(row)) << "named row " << row;
        namedRows += table.NamedRows.size();
    }
    EXPECT_EQ(nested, 35u);
    EXPECT_EQ(namedRows, 123u);

    for (const Db::ViewSchema& view : schema.Views)
        for (const std::string& member : view.Members)
            EXPECT_NE(schema.FindTable(member), nullptr) << view.Name << " member " << member;
}

TEST_F(GameWorldTest, CodedColumnsOfThePlayerAndHotelTablesAreBound)
{
    std::vector<std::string> unbound;
    // Entries have the form table.column, and the part before the dot picks the table: an entry
    // "Stage.X" is kept because Stage is in kBoundNow. Unbound columns of tables outside that list
    // are passed over.
    for (const std::string& column : GeneratedTables::CheckCalculators())
        if (kBoundNow.contains(column.substr(0, column.find('.'))))
            unbound.push_back(column);
    // Comparing with an empty list, not just testing for emptiness, prints the names of the
    // unbound columns on failure.
    EXPECT_EQ(unbound, std::vector<std::string>{});
}

TEST_F(GameWorldTest, SaveSlotsResolveAndAreDisjoint)
{
    const Db::DatabaseSchema& schema = Db::GameDatabase::Instance().Schema();
    const Db::SlotSchema* local = schema.FindSlot("Default");
    const Db::SlotSchema* remote = schema.FindSlot("Remote");
    ASSERT_NE(local, nullptr);
    ASSERT_NE(remote, nullptr);

    // Pairs of table and column, filled across both slots. A column name may recur in different
    // tables, but the same pair may appear once in total.
    std::set<std::pair<std::string, std::string>> seen;
    for (const Db::SlotSchema* slot : {local, remote})
        for (const Db::SlotTableSchema& entry : slot->Tables)
        {
            const Db::TableSchema* table = schema.FindTable(entry.Table);
            // Fatal, since the table is dereferenced for its columns below.
            ASSERT_NE(table, nullptr) << slot->Name << ": " << entry.Table;
            for (const std::string& column : entry.Columns)
            {
                EXPECT_NE(table->FindColumn(column), nullptr)
                    << slot->Name << ": " << entry.Table << "." << column;
                EXPECT_TRUE(seen.insert({entry.Table, column}).second)
                    << entry.Table << "." << column << " is in both slots (or twice)";
                if (slot == remote)
                {
                    // Matched by column name alone, so the ban applies in whichever table the
                    // column stands.
                    EXPECT_FALSE(kNeverRemote.contains(column)) << column << " must not be remotely set";
                }
            }
        }

    // Collects the local slot's tables whose missing rows are to be created on load. The
    // comparison is exact, so giving another table this mode, or taking it from one of these,
    // fails the test.
    std::set<std::string> created;
    for (const Db::SlotTableSchema& entry : local->Tables)
        if (entry.MissingRows == Db::eMissingRows::Create)
            created.insert(entry.Table);
    EXPECT_EQ(created,
              (std::set<std::string>{"ActiveBoost", "ActiveStructureBoost", "PurchasedShopItem",
                                     "MainCharacterItemInventory", "MainCharacterLootBoxInventory"}));
}

} // namespace
