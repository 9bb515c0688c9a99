/*
 * Checks the code generator in three stages: the mapping from schema names to C++ names, the model
 * built from a schema, and the files emitted from that model. The name tests need no database,
 * while the other tests start from the schema read out of the test asset. Tests that need a
 * different schema change a copy and build a new model from it, so the loaded schema stays as the
 * reference. A schema that cannot become valid C++ has to stop with a GeneratorError before any
 * output exists. The last test follows the whole path, from schema through model and emitted text
 * to files on disk.
 */
#include "db/DbTestSupport.h"

#include "CodeWriter.h"
#include "CppNames.h"
#include "Emit.h"
#include "SchemaModel.h"

#include "db/AssetReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace DbGen;

// Columns and rows are repaired where possible, because their names are data, while a table name
// is either usable as it stands or refused. Both halves matter: a repair that changes its result
// renames members that calling code already uses.
TEST(GeneratorNames, SchemaNamesBecomeUsableCppNames)
{
    struct NameCase
    {
        const char* Kind;
        std::function<std::string(std::string_view)> Map;
        const char* Schema;
        const char* Cpp;
    };
    // Spaces vanish, so "Cash Packs" gives E_CashPacks, while other punctuation turns into an
    // underscore, so "a-b.c" gives E_a_b_c. Runs of underscores shrink to one because C++ reserves
    // names that contain two in a row: "x__y" gives E_x_y, and "_Hidden" gives E_Hidden rather
    // than E__Hidden. A keyword gets a trailing underscore, as in default_.
    const NameCase cases[] = {
        {.Kind = "row", .Map = CppNames::RowAccessor, .Schema = "Cash Packs", .Cpp = "E_CashPacks"},
        {.Kind = "row",
         .Map = CppNames::RowAccessor,
         .Schema = "Plane Speed x2 Forever",
         .Cpp = "E_PlaneSpeedx2Forever"},
        {.Kind = "row", .Map = CppNames::RowAccessor, .Schema = "Tool_Left", .Cpp = "E_Tool_Left"},
        {.Kind = "row", .Map = CppNames::RowAccessor, .Schema = "PlaneType1_1", .Cpp = "E_PlaneType1_1"},
        {.Kind = "row", .Map = CppNames::RowAccessor, .Schema = "a-b.c", .Cpp = "E_a_b_c"},
        {.Kind = "row", .Map = CppNames::RowAccessor, .Schema = "_Hidden", .Cpp = "E_Hidden"},
        {.Kind = "row", .Map = CppNames::RowAccessor, .Schema = "x__y", .Cpp = "E_x_y"},
        {.Kind = "column", .Map = CppNames::ColumnMember, .Schema = "Amount", .Cpp = "Amount"},
        {.Kind = "column", .Map = CppNames::ColumnMember, .Schema = "name", .Cpp = "name"},
        {.Kind = "column", .Map = CppNames::ColumnMember, .Schema = "_Amount", .Cpp = "Amount"},
        {.Kind = "column", .Map = CppNames::ColumnMember, .Schema = "__Names", .Cpp = "Names"},
        {.Kind = "column", .Map = CppNames::ColumnMember, .Schema = "A__B", .Cpp = "A_B"},
        {.Kind = "column", .Map = CppNames::ColumnMember, .Schema = "default", .Cpp = "default_"},
        {.Kind = "setter", .Map = CppNames::Setter, .Schema = "name", .Cpp = "SetName"},
        {.Kind = "setter", .Map = CppNames::Setter, .Schema = "Amount", .Cpp = "SetAmount"},
        {.Kind = "enum value",
         .Map = [](std::string_view _v) { return CppNames::EnumValue("e", _v); },
         .Schema = "delete",
         .Cpp = "delete_"},
        {.Kind = "type",
         .Map = [](std::string_view _v) { return CppNames::TypeName("table", _v); },
         .Schema = "CurrencyBalance",
         .Cpp = "CurrencyBalance"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Map(c.Schema), c.Cpp) << c.Kind << " \"" << c.Schema << "\"";

    // Map returns nothing here because the throw is the result under test; the lambdas drop the
    // mapped name.
    struct RefusedCase
    {
        const char* Name;
        std::function<void()> Map;
    };
    // The same flaw can be repaired in one kind of name and refused in another. A leading
    // underscore is stripped from the column "_Amount" above, but it is an error for a table or an
    // enum value. Names with nothing usable left, such as "__" or three spaces, are refused too.
    const RefusedCase refused[] = {
        {"table with a space", [] { CppNames::TypeName("table", "Currency Balance"); }},
        {"table with a leading underscore", [] { CppNames::TypeName("table", "_Currency"); }},
        {"table with two underscores", [] { CppNames::TypeName("table", "Currency__Balance"); }},
        {"keyword as table", [] { CppNames::TypeName("table", "class"); }},
        {"column starting with a digit", [] { CppNames::ColumnMember("2D"); }},
        {"column of underscores", [] { CppNames::ColumnMember("__"); }},
        {"reserved enum value", [] { CppNames::EnumValue("e", "_Value"); }},
        {"row name of spaces", [] { CppNames::RowAccessor("   "); }},
    };
    for (const auto& c : refused)
        EXPECT_THROW(c.Map(), GeneratorError) << c.Name;
}

// The model of the test asset.
class GeneratorModel : public ::testing::Test
{
protected:
    // Google Test builds a new fixture for each test, so every test reads the asset again and
    // starts from an unchanged schema.
    Db::DatabaseSchema m_Schema = Db::ReadAssetSchema(DbTest::TestAssetPath());
};

// Expects one query for each relation that can point at a table, compared as an ordered list, so a
// change in the order of generation fails as well as a missing query.
TEST_F(GeneratorModel, InboundQueriesComeFromRelationsToTheTableOrToItsViews)
{
    const SchemaModel model(m_Schema);
    struct InboundCase
    {
        const char* Table;
        std::vector<std::string> Queries;
    };
    // Owner relations (ActiveBoost.PlayerProgress, ItemPart.Item) and the any-table relation (Item.Anything)
    // give none; a view relation gives one on every member table.
    const InboundCase cases[] = {
        {"Currency",
         {"RelatedCurrencyBalanceListUsingCurrencyRelation", "RelatedItemListUsingPriceCurrencyRelation",
          "RelatedItemListUsingRewardRelation", "RelatedItemListUsingBundleRelation",
          "RelatedInventoryListUsingItemRelation"}},
        {"Item",
         {"RelatedActiveBoostListUsingBoostRelation", "RelatedItemListUsingRelatedRelation",
          "RelatedItemListUsingRewardRelation", "RelatedItemListUsingBundleRelation",
          "RelatedInventoryListUsingItemRelation"}},
        {"CurrencyBalance", {}},
        {"PlayerProgress", {}},
        {"ActiveBoost", {}},
        {"ItemPart", {}},
        {"Inventory", {}},
    };
    // A table added to the asset has to be given a case here; without this check it would go
    // untested.
    ASSERT_EQ(model.Tables().size(), std::size(cases));
    for (const auto& c : cases)
    {
        const TableModel* table = model.FindTable(c.Table);
        ASSERT_NE(table, nullptr) << c.Table;
        std::vector<std::string> queries;
        for (const auto& query : table->Inbound)
        {
            queries.push_back(query.Query.Name);
            // Each query comes with a form that fills a given list, and its name is the query name
            // behind "Fill".
            EXPECT_EQ(query.Fill.Name, "Fill" + query.Query.Name);
        }
        EXPECT_EQ(queries, c.Queries) << c.Table;
    }
}

// Two schema names can each be valid and still meet in one generated class or namespace. Such
// clashes must be reported while the model is built, not later by the C++ compiler.
TEST_F(GeneratorModel, CollidingOrUnknownNamesAreRefused)
{
    // Builds a column with just the parts the model needs for these cases. The target stays empty
    // except for relations.
    const auto column = [](std::string _name, Db::eColumnKind _kind, std::string _target = {})
    {
        Db::ColumnSchema schema;
        schema.Name = std::move(_name);
        schema.Kind = _kind;
        schema.Target = std::move(_target);
        return schema;
    };
    struct RefusedCase
    {
        const char* Name;
        std::function<void(Db::DatabaseSchema&)> Break;
    };
    const RefusedCase cases[] = {
        {"getter of one column is the setter of another",
         [&](Db::DatabaseSchema& _s)
         {
             // Level brings the getter Level and the setter SetLevel. The second column's getter
             // is also SetLevel, so the two columns clash although their schema names differ.
             _s.Tables[0].Columns.push_back(column("Level", Db::eColumnKind::Int32));
             _s.Tables[0].Columns.push_back(column("SetLevel", Db::eColumnKind::Int32));
         }},
        {"column named like a generated member", [&](Db::DatabaseSchema& _s)
         { _s.Tables[0].Columns.push_back(column("GetEntity", Db::eColumnKind::Bool)); }},
        {"column named like an inherited member", [&](Db::DatabaseSchema& _s)
         { _s.Tables[0].Columns.push_back(column("Index", Db::eColumnKind::Int32)); }},
        {"column named Meta", [&](Db::DatabaseSchema& _s)
         { _s.Tables[0].Columns.push_back(column("Meta", Db::eColumnKind::String)); }},
        {"column and named row give one name", [&](Db::DatabaseSchema& _s)
         { _s.Tables[0].Columns.push_back(column("E_Cash", Db::eColumnKind::Bool)); }},
        {"relation to an unknown table", [&](Db::DatabaseSchema& _s)
         { _s.Tables[0].Columns.push_back(column("Other", Db::eColumnKind::Relation, "Nowhere")); }},
        {"view named like a table", [](Db::DatabaseSchema& _s) { _s.Views[0].Name = "Currency"; }},
        {"enum named like the registration",
         [](Db::DatabaseSchema& _s) { _s.Enums[0].Name = "GeneratedTables"; }},
        {"two values of an enum with one name",
         [](Db::DatabaseSchema& _s) { _s.Enums[0].Values.push_back(_s.Enums[0].Values[0]); }},
    };
    // The cases change the first table by index, and the E_Cash case needs a table that has a row
    // named Cash, so the position of Currency is checked first.
    ASSERT_EQ(m_Schema.Tables[0].Name, "Currency");
    for (const auto& c : cases)
    {
        // Each case breaks its own copy, so one defect cannot cause the exception expected from
        // the next.
        Db::DatabaseSchema schema = m_Schema;
        c.Break(schema);
        EXPECT_THROW(SchemaModel model(schema), GeneratorError) << c.Name;
    }
    // The unbroken schema must pass; otherwise the cases above could throw for a reason unrelated
    // to their change.
    EXPECT_NO_THROW(SchemaModel model(m_Schema));
}

// Unchanged files must keep their timestamps, or each generator run would make the build recompile
// everything that includes them. WriteIfChanged tells by its result whether it wrote.
TEST_F(GeneratorModel, OnlyChangedFilesAreRewritten)
{
    const SchemaModel model(m_Schema);
    const auto files = EmitAll(model, "TestDatabase.json");
    const auto dir = std::filesystem::path(::testing::TempDir()) / "dbgen-rewrite";
    // Files left by an aborted earlier run would make the first writes report no change.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    // Four files a table, one a view and an enum, and the registration.
    EXPECT_EQ(files.size(), 4 * model.Tables().size() + model.Views().size() + model.Enums().size() + 2);
    for (const auto& file : files)
        EXPECT_TRUE(WriteIfChanged(dir / file.Name, file.Content)) << file.Name;
    // The same schema again: nothing to write, and the output does not depend on the run.
    const auto again = EmitAll(SchemaModel(m_Schema), "TestDatabase.json");
    // The loop below indexes both lists together, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(again.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(again[i].Content, files[i].Content) << files[i].Name;
        EXPECT_FALSE(WriteIfChanged(dir / again[i].Name, again[i].Content)) << again[i].Name;
    }

    // Renaming a stored column rewrites the files of its table only.
    Db::DatabaseSchema changed = m_Schema;
    // The rename goes by index, so both the column and its table are checked by name to be sure
    // the intended one is changed.
    ASSERT_EQ(changed.Tables[2].Columns[3].Name, "PlayTimeMinute");
    changed.Tables[2].Columns[3].Name = "PlayMinutes";
    ASSERT_EQ(changed.Tables[2].Name, "PlayerProgress");
    std::vector<std::string> rewritten;
    // The directory still holds the output of the original schema, so a write here means that the
    // rename changed that file's text.
    for (const auto& file : EmitAll(SchemaModel(changed), "TestDatabase.json"))
        if (WriteIfChanged(dir / file.Name, file.Content))
            rewritten.push_back(file.Name);
    // The expected names are in alphabetical order; sorting keeps the check independent of the
    // order in which files are emitted.
    std::sort(rewritten.begin(), rewritten.end());
    EXPECT_EQ(rewritten, (std::vector<std::string>{"DB_PlayerProgress.cpp", "DB_PlayerProgress.h",
                                                   "MB_PlayerProgress.cpp", "MB_PlayerProgress.h"}));
    std::filesystem::remove_all(dir);
}

} // namespace
