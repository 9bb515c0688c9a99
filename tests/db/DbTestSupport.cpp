/*
 * Prepares the process-wide state that the database tests share: the calculator registry, the
 * asset path and the database instance. The calculators compute from other columns of the row they
 * are given, read at the time of the call. Teardown drops the instance and empties the registry,
 * so a test can change both freely.
 */
#include "DbTestSupport.h"

#include "db/Value.h"

namespace DbTest
{

void RegisterTestCalculators()
{
    auto& registry = Db::CalculatorRegistry::Global();
    // Starting from an empty registry drops whatever an earlier test registered or replaced.
    registry.Clear();
    registry.Register<std::int32_t>("CalculateCurrentDay", [](const Db::CalculatorContext& _context)
                                    { return _context.Row.Get<std::int32_t>("CurrentChapterIndex") * 10; });
    // Looks the row up through the column's own database, so a second database loaded beside the
    // process instance yields its own Hammer.
    registry.Register<Db::Value>(
        "CalculateCurrentChapter", [](const Db::CalculatorContext& _context)
        { return Db::Value(_context.Column.GetTable().Database().FindTable("Item")->RowByName("Hammer")); });
    registry.Register<bool>("CalculateIsCheap", [](const Db::CalculatorContext& _context)
                            { return _context.Row.Get<Db::BigInteger>("Price") < 1000; });
    registry.Register<float>("CalculateDoubleWeight", [](const Db::CalculatorContext& _context)
                             { return _context.Row.Get<float>("Weight") * 2.0f; });
    registry.Register<float>("Item.Multiplier", [](const Db::CalculatorContext& _context)
                             { return static_cast<float>(_context.Row.Get<std::int32_t>("Level")) * 0.5f; });
}

void DatabaseTest::SetUp()
{
    // The calculators must be there before the load, which warns about columns it finds unbound.
    RegisterTestCalculators();
    Db::GameDatabase::SetAssetPath(TestAssetPath());
    Db::GameDatabase::ResetInstance();
    Db::GameDatabase::Instance();
}

void DatabaseTest::TearDown()
{
    Db::GameDatabase::ResetInstance();
    Db::CalculatorRegistry::Global().Clear();
}

Db::Table& DatabaseTest::TableNamed(const std::string& _name)
{
    Db::Table* table = Database().FindTable(_name);
    EXPECT_NE(table, nullptr) << _name;
    return *table;
}

Db::RowPtr DatabaseTest::Row(const std::string& _table, const std::string& _name)
{
    return TableNamed(_table).RowByName(_name);
}

} // namespace DbTest
