/*
 * Checks how a RowBinding turns its stored id text into a row. The result follows the table passed
 * in, so a binding survives a reload and yields null once its row is deleted. A null table lifts
 * the restriction to one table, and BindToFirstRow picks the current first row in place of an id.
 */
#include "DbTestSupport.h"

#include "db/RowBinding.h"

#include <gtest/gtest.h>

namespace
{

using namespace Db;
using DbTest::DatabaseTest;

using RowBindingTest = DatabaseTest;

TEST_F(RowBindingTest, FollowsItsRowThroughDeletionAndReload)
{
    Table* balances = Database().FindTable("CurrencyBalance");
    const RowPtr gem = balances->RowByName("Gem");
    RowBinding binding;
    binding.RowIdText = gem->Id().ToString();
    EXPECT_EQ(binding.BoundRow(balances), gem);

    Database().Reload();
    // Fetched again so that the binding is given the table as it stands after the reload.
    balances = Database().FindTable("CurrencyBalance");
    const RowPtr reloaded = binding.BoundRow(balances);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded.get(), gem.get());
    EXPECT_TRUE(SameRow(reloaded, gem));

    reloaded->Delete();
    EXPECT_EQ(binding.BoundRow(balances), nullptr);
    // The id still comes back after the row is gone, as it is stored in the text.
    EXPECT_EQ(binding.BoundRowId(balances), gem->Id());
}

TEST_F(RowBindingTest, RefusesRowsOfAnotherTable)
{
    Table* balances = Database().FindTable("CurrencyBalance");
    RowBinding binding;
    binding.RowIdText = Row("Currency", "Gem")->Id().ToString();
    EXPECT_EQ(binding.BoundRow(balances), nullptr);
    // Without a constraint the row is found in any table, and its table is remembered.
    EXPECT_EQ(binding.BoundRow(nullptr), Row("Currency", "Gem"));
    EXPECT_EQ(binding.TableIdText, Database().FindTable("Currency")->Id().ToString());
    EXPECT_EQ(binding.BoundTable(nullptr), Database().FindTable("Currency"));
}

TEST_F(RowBindingTest, FirstRowFlagFollowsTheTablesCurrentFirstRow)
{
    Table* inventory = Database().FindTable("Inventory");
    RowBinding binding;
    binding.BindToFirstRow = true;
    EXPECT_EQ(binding.BoundRow(inventory), nullptr);
    EXPECT_TRUE(binding.BoundRowId(inventory).IsEmpty());
    const RowPtr first = inventory->NewRow();
    const RowPtr second = inventory->NewRow();
    EXPECT_EQ(binding.BoundRow(inventory), first);
    // No id is stored here, so the answer moves on to second as soon as first is deleted.
    first->Delete();
    EXPECT_EQ(binding.BoundRow(inventory), second);
    EXPECT_EQ(binding.BoundRowId(inventory), second->Id());
}

TEST_F(RowBindingTest, AnEmptyOrMalformedIdIsUnbound)
{
    Table* balances = Database().FindTable("CurrencyBalance");
    // Empty, too short, one character too long, and the right length with a character no id
    // contains.
    for (const char* text : {"", "short", "g+VNK5ZS0UmtLbYOxOmAOQx", "g+VNK5ZS0UmtLbYOxOmAO!"})
    {
        RowBinding binding;
        binding.RowIdText = text;
        EXPECT_EQ(binding.BoundRow(balances), nullptr) << text;
        EXPECT_TRUE(binding.BoundRowId(balances).IsEmpty()) << text;
    }
}

} // namespace
