/*
 * Checks computed columns from two sides: through rows of the test database, whose values come
 * from calculators in the process-wide registry, and on a registry of its own. The fixture binds
 * the calculators before it loads the database and leaves Item.LastSeen without one, which the
 * warning and zero-value tests build on. Those tests count captured log lines, so what an earlier
 * load already reported affects their result.
 */
#include "DbTestSupport.h"

#include "db/ComputedColumn.h"
#include "db/Errors.h"
#include "db/StoredColumn.h"

#include <gtest/gtest.h>

namespace
{

using namespace Db;
using DbTest::DatabaseTest;

using CalculatorTest = DatabaseTest;

TEST_F(CalculatorTest, ComputedColumnsRunTheirCalculatorOnEveryRead)
{
    const RowPtr hammer = Row("Item", "Hammer");
    const RowPtr golden = Row("Item", "Golden Hammer");
    // Hammer's price has thirty digits, far above the calculator's limit of 1000.
    EXPECT_FALSE(hammer->Get<bool>("IsCheap"));
    EXPECT_TRUE(golden->Get<bool>("IsCheap"));
    // Weight 2.25 doubled gives 4.5, and level 3 times 0.5 gives the multiplier 1.5 below.
    EXPECT_FLOAT_EQ(hammer->Get<float>("DoubleWeight"), 4.5f);
    EXPECT_FLOAT_EQ(hammer->Get<float>("Multiplier"), 1.5f);

    // Nothing is cached: a changed input shows at the next read.
    Table& items = TableNamed("Item");
    auto& level = items.GetColumn<IntColumn>(items.FindColumn("Level")->Id(), eColumnKind::Int32);
    level.Set(hammer->Index(), 10);
    auto& multiplier =
        items.GetColumn<FormulaFloatColumn>(items.FindColumn("Multiplier")->Id(), eColumnKind::Formula);
    // Level 10 times 0.5 is 5.0, with no reload in between.
    EXPECT_FLOAT_EQ(multiplier.Get(hammer->Index()), 5.0f);

    const RowPtr progress = Row("PlayerProgress", "Default");
    EXPECT_EQ(progress->Get<std::int32_t>("CurrentDay"), 0);
    // An untyped calculator yields a row that readers take as such.
    const Value chapter = progress->GetValue("CurrentChapter");
    EXPECT_TRUE(SameRow(chapter.ToRow(), hammer));
}

// One warning names every unbound column; loads that would name the same columns again (a rebuild, a
// reload, another database of the process) stay silent, a different set is named once.
TEST_F(CalculatorTest, LoadNamesEveryUnboundColumnInOneWarningOncePerProcess)
{
    // The fixture has already loaded this asset, so the report may be used up. Forgetting it and
    // emptying the log lets the counts below start from zero.
    CalculatorRegistry::ForgetReportedUnbound();
    m_Log.Lines.clear();
    Database().Reload();
    EXPECT_EQ(m_Log.Count(Engine::LogType::Warning, "unbound calculators"), 1u);
    EXPECT_EQ(m_Log.Count(Engine::LogType::Warning, "Item.LastSeen (Item.LastSeen)"), 1u);

    Database().Reload();
    ASSERT_TRUE(Database().LoadSlot("Default", Database().SaveSlot("Default")));
    const auto other = GameDatabase::Load(DbTest::TestAssetPath());
    EXPECT_EQ(m_Log.Count(Engine::LogType::Warning, "unbound calculators"), 1u);

    // The unbound set grows from LastSeen alone to IsCheap and LastSeen. The first reload names
    // the new set and the second stays silent, so the count goes from 1 to 2.
    CalculatorRegistry::Global().Unregister("CalculateIsCheap");
    Database().Reload();
    Database().Reload();
    ASSERT_EQ(m_Log.Count(Engine::LogType::Warning, "unbound calculators"), 2u);
    EXPECT_EQ(m_Log.Count(Engine::LogType::Warning,
                          "Item.IsCheap (CalculateIsCheap), Item.LastSeen (Item.LastSeen)"),
              1u);
}

TEST_F(CalculatorTest, UnboundColumnsReadZeroUntilACalculatorIsRegistered)
{
    const RowPtr hammer = Row("Item", "Hammer");
    EXPECT_EQ(hammer->Get<DateTime>("LastSeen"), DateTime());
    EXPECT_EQ(hammer->Get<DateTime>("LastSeen"), DateTime());
    // Two reads share one error line.
    EXPECT_EQ(m_Log.Count(Engine::LogType::Error, "Item.LastSeen"), 1u);

    const DateTime seen = *DateTime::FromParts(2024, 2, 29, 8, 0, 0, eDateTimeKind::Local);
    CalculatorRegistry::Global().Register<DateTime>("Item.LastSeen",
                                                    [seen](const CalculatorContext&) { return seen; });
    // The row was fetched before the registration, so a late calculator takes effect without a
    // reload.
    EXPECT_EQ(hammer->Get<DateTime>("LastSeen"), seen);
}

TEST(CalculatorRegistryTest, FindsByNameAndValueType)
{
    CalculatorRegistry registry;
    registry.Register<float>("CalculateSpeed", [](const CalculatorContext&) { return 2.0f; });
    EXPECT_NE(registry.Find<float>("CalculateSpeed"), nullptr);
    // The value type must match as well as the name.
    EXPECT_EQ(registry.Find<std::int32_t>("CalculateSpeed"), nullptr);
    EXPECT_EQ(registry.Find<float>("CalculateOther"), nullptr);
    registry.Register<std::int32_t>("CalculateSpeed", [](const CalculatorContext&) { return 3; });
    // A name holds one calculator: registering the int version replaced the float one.
    EXPECT_EQ(registry.Find<float>("CalculateSpeed"), nullptr);
    EXPECT_NE(registry.Find<std::int32_t>("CalculateSpeed"), nullptr);
    registry.Unregister("CalculateSpeed");
    EXPECT_FALSE(registry.Contains("CalculateSpeed"));
}

} // namespace
