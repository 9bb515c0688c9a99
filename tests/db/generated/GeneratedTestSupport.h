#pragma once

#include "db/DbTestSupport.h"

#include "GeneratedTables.h"

#include "db/Errors.h"
#include "db/RowFactory.h"

#include <engine/FrameLoop.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DbGenTest
{

// The test database with the generated row classes registered, so every row is its table's DB_ class.
// The engine is reset around each test for the row-binding components.
class GeneratedTest : public DbTest::DatabaseTest
{
protected:
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        GeneratedTables::RegisterRowFactories();
        DbTest::DatabaseTest::SetUp();
    }
    void TearDown() override
    {
        Engine::FrameLoop::Reset();
        DbTest::DatabaseTest::TearDown();
        for (const auto& entry : GeneratedTables::Tables())
            Db::RowFactories::Unregister(entry.Id);
    }
};

// The error code a call throws, or none when it returns.
inline std::optional<Db::eDatabaseError> ErrorOf(const std::function<void()>& _call)
{
    try
    {
        _call();
    }
    catch (const Db::DatabaseError& _error)
    {
        return _error.Code();
    }
    return std::nullopt;
}

// The row name of a generated row, a view or a plain row.
template <class TRow> std::string NameOf(const TRow& _row)
{
    if constexpr (requires { _row.name(); })
        return _row.name();
    else
        return _row.Name();
}

// The row names of a list of rows, in order; empty for none.
template <class TList> std::vector<std::string> NamesOf(const TList& _rows)
{
    std::vector<std::string> names;
    for (const auto& row : _rows)
        names.push_back(NameOf(*row));
    return names;
}

template <class TList> std::vector<std::string> NamesOf(const std::optional<TList>& _rows)
{
    return _rows ? NamesOf(*_rows) : std::vector<std::string>();
}

// The two ways the database replaces every table, column and row object: a reload from the asset, and a
// slot load with a rebuild (here of a "Default" slot saved with the Cash balance at 777).
struct RebuildCase
{
    const char* Name;
    std::function<void(Db::GameDatabase&)> Rebuild;
    int CashAfter; // the Cash balance afterwards
};

inline std::vector<RebuildCase> RebuildCases(const std::function<void(int)>& _setCash)
{
    return {
        {"Reload", [](Db::GameDatabase& _database) { _database.Reload(); }, 100},
        {"SlotLoadWithRebuild",
         [_setCash](Db::GameDatabase& _database)
         {
             _setCash(777);
             const auto bytes = _database.SaveSlot("Default");
             _setCash(5);
             ASSERT_TRUE(_database.LoadSlot("Default", bytes));
         },
         777},
    };
}

} // namespace DbGenTest
