/*
 * Checks that the generated registration agrees with the loaded database and with the registered
 * calculators. The first test goes from each registration entry to its table and compares the
 * class its factory makes with the class of the loaded and newly added rows. The second changes
 * the global calculator registry and compares the reported columns and the logged warnings. Since
 * that registry is shared state, it is filled again before each case and before the final check.
 */
#include "GeneratedTestSupport.h"

#include "db/GameDatabase.h"
#include "db/Table.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{

using namespace DbGenTest;

using RegistrationTest = GeneratedTest;

// A row of the plain base class would still load, but casts to its DB_ class would be invalid, so
// the exact dynamic type is compared.
TEST_F(RegistrationTest, EveryTableHasItsFactoryAndEveryRowIsOfItsClass)
{
    // Equal counts, together with the lookup of each entry below, show that no table is left
    // without a factory.
    ASSERT_EQ(GeneratedTables::Tables().size(), Database().Tables().size());
    for (const auto& entry : GeneratedTables::Tables())
    {
        SCOPED_TRACE(std::string(entry.Name));
        const Db::Table* table = Database().FindTable(entry.Id);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Name(), entry.Name);
        const auto sample = entry.Make();
        ASSERT_NE(sample, nullptr);
        EXPECT_FALSE(sample->IsValid()); // a made row belongs to no table
        // typeid gives the dynamic type only for an expression of a polymorphic class, hence the
        // references instead of the pointers.
        const Db::TableRow& made = *sample;
        const auto& rowClass = typeid(made);
        EXPECT_NE(rowClass, typeid(Db::TableRow));
        for (const auto& row : table->Rows())
        {
            const Db::TableRow& loaded = *row;
            EXPECT_EQ(typeid(loaded), rowClass) << row->Name();
        }
        // Rows made at run time come from the same factory.
        const Db::RowPtr added = Database().FindTable(entry.Id)->NewRow();
        const Db::TableRow& addedRow = *added;
        EXPECT_EQ(typeid(addedRow), rowClass);
    }
}

// A column counts as missing when its key has no calculator or has one of another value type. The
// text gives the column and then the key, which is a function name or, for columns such as
// Item.Multiplier, the column itself.
TEST_F(RegistrationTest, CheckCalculatorsNamesTheColumnsWithoutOne)
{
    struct CalculatorCase
    {
        const char* Name;
        std::function<void(Db::CalculatorRegistry&)> Prepare;
        std::vector<std::string> Missing;
    };
    const CalculatorCase cases[] = {
        {"the test calculators", [](Db::CalculatorRegistry&) {}, {"Item.LastSeen (Item.LastSeen)"}},
        {"none registered",
         [](Db::CalculatorRegistry& _registry) { _registry.Clear(); },
         {"PlayerProgress.CurrentDay (CalculateCurrentDay)",
          "PlayerProgress.CurrentChapter (CalculateCurrentChapter)", "Item.IsCheap (CalculateIsCheap)",
          "Item.DoubleWeight (CalculateDoubleWeight)", "Item.Multiplier (Item.Multiplier)",
          "Item.LastSeen (Item.LastSeen)"}},
        {"a calculator of another value type",
         [](Db::CalculatorRegistry& _registry)
         {
             // IsCheap is a bool, so a float calculator under its key does not serve it. LastSeen
             // gets the right type and drops out of the list.
             _registry.Register<float>("CalculateIsCheap", [](const Db::CalculatorContext&) { return 1.0f; });
             _registry.Register<Db::DateTime>("Item.LastSeen",
                                              [](const Db::CalculatorContext&) { return Db::DateTime(); });
         },
         {"Item.IsCheap (CalculateIsCheap)"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The case before may have emptied the global registry.
        DbTest::RegisterTestCalculators();
        auto& registry = Db::CalculatorRegistry::Global();
        c.Prepare(registry);
        // The log keeps the warnings of earlier cases, so the difference is compared. One check
        // logs one warning, whether it names one column or six.
        const std::size_t warnings = m_Log.Count(Engine::LogType::Warning, "GeneratedTables: no calculator");
        EXPECT_EQ(GeneratedTables::CheckCalculators(registry), c.Missing);
        EXPECT_EQ(m_Log.Count(Engine::LogType::Warning, "GeneratedTables: no calculator"), warnings + 1);
    }
    // With LastSeen added nothing is missing, so the list is empty and no warning may be logged.
    // The call without an argument has to see these global registrations.
    DbTest::RegisterTestCalculators();
    Db::CalculatorRegistry::Global().Register<Db::DateTime>("Item.LastSeen", [](const Db::CalculatorContext&)
                                                            { return Db::DateTime(); });
    const std::size_t warnings = m_Log.Count(Engine::LogType::Warning, "GeneratedTables: no calculator");
    EXPECT_TRUE(GeneratedTables::CheckCalculators().empty());
    EXPECT_EQ(m_Log.Count(Engine::LogType::Warning, "GeneratedTables: no calculator"), warnings);
}

} // namespace
