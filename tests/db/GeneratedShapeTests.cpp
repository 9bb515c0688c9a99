// The calls a generated DB_ class makes, written out by hand for one table.
#include "DbTestSupport.h"

#include "db/ColumnHandle.h"
#include "db/RowFactory.h"
#include "db/RowReference.h"
#include "db/StoredColumn.h"
#include "db/TableHandle.h"
#include "db/TypedRows.h"

#include <gtest/gtest.h>

namespace
{

using namespace Db;
using DbTest::DatabaseTest;

// Row type whose static accessors tie it to one table and one column by id. An object holds no
// amount of its own; it reads and writes the column at its own Index().
class BalanceRow : public TableRow
{
public:
    static TableHandle& Meta()
    {
        // A function-local static is built on the first call and then shared by every caller in
        // the process, so it outlives single tests and database reloads.
        static TableHandle handle(0x49D152962B4DE583, 0x3980E9C40EB62DAD);
        return handle;
    }
    static ColumnHandle<BigIntegerColumn>& AmountColumn()
    {
        static ColumnHandle<BigIntegerColumn> handle(Meta(), 0x4421CD8A4140A813, 0x8D7F90779FFAFE9A,
                                                     eColumnKind::BigNumber);
        return handle;
    }
    static std::shared_ptr<BalanceRow> E_Cash()
    {
        // Looks the row up by name on each call and keeps no pointer, which is why a call after a
        // reload gives the new row object.
        return RowAs<BalanceRow>(Meta().Require().RowByName("Cash"));
    }

    const BigInteger& Amount() const { return AmountColumn().Get().Get(Index()); }
    void SetAmount(BigInteger _value) { AmountColumn().Get().Set(Index(), std::move(_value)); }
};

// Carries a table id that the test database does not hold, so its handle has nothing to resolve
// to.
class MissingRow : public TableRow
{
public:
    static TableHandle& Meta()
    {
        static TableHandle handle(0xDEAD, 0xBEEF);
        return handle;
    }
};

class BalanceReference : public RowReference<BalanceRow>
{
public:
    DatabaseId TargetTableId() const override { return BalanceRow::Meta().Id(); }
};

class GeneratedShapeTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // Registered before the base set-up so that balance rows made there can already come from
        // this factory; TearDown undoes the two steps in reverse order.
        RowFactories::Register(BalanceRow::Meta().Id(), [] { return std::make_shared<BalanceRow>(); });
        DatabaseTest::SetUp();
    }
    void TearDown() override
    {
        DatabaseTest::TearDown();
        RowFactories::Unregister(BalanceRow::Meta().Id());
    }
};

TEST_F(GeneratedShapeTest, HandlesResolveOnceAndAgainAfterAReload)
{
    // The handles are statics, so this also shows that nothing resolved by an earlier test is
    // still cached.
    EXPECT_FALSE(BalanceRow::Meta().IsCached());
    EXPECT_FALSE(BalanceRow::AmountColumn().IsCached());
    const auto cash = BalanceRow::E_Cash();
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->Amount(), 100);
    EXPECT_TRUE(BalanceRow::Meta().IsCached());
    EXPECT_TRUE(BalanceRow::AmountColumn().IsCached());
    cash->SetAmount(250);
    const std::vector<std::uint8_t> saved = Database().SaveSlot("Default");
    // Changed after saving, so the 250 read below can only come from the saved bytes.
    cash->SetAmount(1);

    ASSERT_TRUE(Database().LoadSlot("Default", saved));
    EXPECT_FALSE(BalanceRow::Meta().IsCached());
    EXPECT_FALSE(BalanceRow::AmountColumn().IsCached());
    const auto loaded = BalanceRow::E_Cash();
    EXPECT_NE(loaded.get(), cash.get());
    EXPECT_EQ(loaded->Amount(), 250);
    EXPECT_TRUE(cash->IsUnloaded());
}

TEST_F(GeneratedShapeTest, RowsAreMadeByTheRegisteredFactory)
{
    const Table& balances = BalanceRow::Meta().Require();
    for (const RowPtr& row : balances.Rows())
        EXPECT_NE(RowAs<BalanceRow>(row), nullptr);
    EXPECT_EQ(RowAs<BalanceRow>(TableNamed("Currency").RowAt(0)), nullptr);

    TypedRowList<BalanceRow> rich{nullptr};
    // Cash holds 100 and Gem 5, so these two rows pass the filter.
    FindAllAs<BalanceRow>(&balances, rich, [](const BalanceRow& _row) { return _row.Amount() > 1; });
    ASSERT_EQ(rich.size(), 2u);
    EXPECT_EQ(rich[0]->Name(), "Cash");
    EXPECT_EQ(FindFirstAs<BalanceRow>(&balances, [](const BalanceRow& _row) { return _row.Name() == "Gem"; })
                  ->Amount(),
              5);
    int visited = 0;
    ForEachAs<BalanceRow>(&balances, [&](BalanceRow&) { ++visited; });
    EXPECT_EQ(visited, balances.Count());
}

TEST_F(GeneratedShapeTest, AMissingTableIsNoneAndRetriedWithALogLineEachTime)
{
    EXPECT_EQ(MissingRow::Meta().Get(), nullptr);
    EXPECT_EQ(MissingRow::Meta().Get(), nullptr);
    // Two calls so far, two warnings: a failed lookup is not cached. The count is taken before the
    // Get calls below, which would add to it.
    EXPECT_EQ(m_Log.Count(Engine::LogType::Warning, DatabaseId(0xDEAD, 0xBEEF).ToString()), 2u);
    TypedRowList<MissingRow> rows{nullptr};
    EXPECT_TRUE(FindAllAs<MissingRow>(MissingRow::Meta().Get(), rows).empty());
    EXPECT_THROW(NewRowAs<MissingRow>(MissingRow::Meta().Get()), DatabaseError);
}

TEST_F(GeneratedShapeTest, RowReferenceFollowsItsRow)
{
    BalanceReference reference;
    EXPECT_EQ(reference.ReferencedRow(), nullptr);
    const auto gem = RowAs<BalanceRow>(TableNamed("CurrencyBalance").RowByName("Gem"));
    reference.RowIdText = gem->Id().ToString();
    EXPECT_EQ(reference.ReferencedRow(), gem);
    // A valid id, but of a row in Currency, so the reference's target table rules it out.
    reference.RowIdText = Row("Currency", "Gem")->Id().ToString();
    EXPECT_EQ(reference.ReferencedRow(), nullptr);
    reference.RowIdText = gem->Id().ToString();
    gem->Delete();
    EXPECT_EQ(reference.ReferencedRow(), nullptr);
}

} // namespace
