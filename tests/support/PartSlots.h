#pragma once

#include <db/ColumnKind.h>
#include <db/GameDatabase.h>
#include <db/Schema.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

// Save-slot checks shared by the tests of the structure and shop tables.
namespace PartSlots
{

inline const Db::SlotTableSchema* Entry(std::string_view _slot, std::string_view _table)
{
    const Db::SlotSchema* slot = Db::GameDatabase::Instance().Schema().FindSlot(_slot);
    if (!slot)
        return nullptr;
    const auto found =
        std::find_if(slot->Tables.begin(), slot->Tables.end(),
                     [&](const Db::SlotTableSchema& _entry) { return _entry.Table == _table; });
    return found == slot->Tables.end() ? nullptr : &*found;
}

inline std::set<std::string> Listed(std::string_view _slot, std::string_view _table)
{
    const Db::SlotTableSchema* entry = Entry(_slot, _table);
    return entry ? std::set<std::string>(entry->Columns.begin(), entry->Columns.end())
                 : std::set<std::string>{};
}

inline std::set<std::string> StoredColumns(std::string_view _table)
{
    std::set<std::string> names;
    const Db::TableSchema* table = Db::GameDatabase::Instance().Schema().FindTable(_table);
    EXPECT_NE(table, nullptr) << _table;
    if (table)
        for (const Db::ColumnSchema& column : table->Columns)
            if (Db::IsStoredKind(column.Kind))
                names.insert(column.Name);
    return names;
}

// What slot "Default" holds of one table: its player-state columns, and whether saved rows missing from the
// asset are created (run-time tables, which then list every stored column).
struct StateCase
{
    std::string_view Table;
    std::set<std::string> Columns;
    bool IsRunTime = false;
};

// Switches that a remote parameter must never reach.
constexpr std::array<std::string_view, 5> kNeverRemote = {"IsDebugEnabled", "FakeInAppPurchaseEnabled",
                                                          "FakeStoreUIMode", "IsRemoteConfigEnabled",
                                                          "IAPProductIDPrefix"};

// Default holds exactly the player state of each table; Remote only stored design columns of the tables.
template <std::size_t N> void ExpectSlotRules(const std::array<StateCase, N>& _cases)
{
    for (const StateCase& entry : _cases)
    {
        SCOPED_TRACE(entry.Table);
        const std::set<std::string> stored = StoredColumns(entry.Table);
        const Db::SlotTableSchema* state = Entry("Default", entry.Table);
        const std::set<std::string> expected = entry.IsRunTime ? stored : entry.Columns;
        EXPECT_EQ(Listed("Default", entry.Table), expected);
        if (state)
        {
            EXPECT_EQ(state->MissingRows,
                      entry.IsRunTime ? Db::eMissingRows::Create : Db::eMissingRows::Drop);
        }

        const Db::SlotTableSchema* remote = Entry("Remote", entry.Table);
        if (!remote)
            continue;
        EXPECT_FALSE(entry.IsRunTime);
        EXPECT_EQ(remote->MissingRows, Db::eMissingRows::Drop);
        for (const std::string& column : remote->Columns)
        {
            EXPECT_EQ(stored.count(column), 1U) << column;
            EXPECT_NE(column, "name");
            EXPECT_EQ(expected.count(column), 0U) << column << " is player state";
            EXPECT_EQ(std::count(kNeverRemote.begin(), kNeverRemote.end(), column), 0) << column;
        }
    }
}

} // namespace PartSlots
