/*
 * Checks how a database asset in JSON is read: what makes it refused, what its schema holds, and
 * how an asset split over several files is put together. Except for the plain schema test, the
 * tests parse one valid test asset into a JSON tree, change the tree in memory and write it to a
 * temporary file for the reader. TableOf and ColumnOf find the place to change by name. The test
 * asset itself is not written to, so each test starts from the same state.
 */
#include "DbTestSupport.h"

#include "db/AssetReader.h"
#include "db/Errors.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace
{

using namespace Db;
using Json = nlohmann::json;

// Parses the file anew on each call, so edits to one result do not reach another case.
Json TestAsset()
{
    std::ifstream file(DbTest::TestAssetPath());
    return Json::parse(file);
}

// Returns a reference into `_asset`, so an edit through it changes the asset itself. A missing
// table throws: a case whose edit has nothing to change then fails, instead of going on with an
// intact asset.
Json& TableOf(Json& _asset, const std::string& _name)
{
    for (Json& table : _asset["tables"])
        if (table["name"] == _name)
            return table;
    throw std::runtime_error("no table " + _name);
}

// Like TableOf, one level down: the reference points into the table's columns, so it must not be
// used after columns are added or erased.
Json& ColumnOf(Json& _asset, const std::string& _table, const std::string& _column)
{
    for (Json& column : TableOf(_asset, _table)["columns"])
        if (column["name"] == _column)
            return column;
    throw std::runtime_error("no column " + _column);
}

using TestSupport::PrintTo;

struct BadAssetCase
{
    const char* Name;
    std::function<void(Json&)> Break;
    const char* Fault; // part of the message
};

class BadAssetTest : public ::testing::TestWithParam<BadAssetCase>
{
};

TEST_P(BadAssetTest, IsRefusedWithItsFault)
{
    Json asset = TestAsset();
    GetParam().Break(asset);
    const auto path = DbTest::TempPath("dbmodel-bad-asset");
    // The temporary stream closes at the end of the statement, so the loader sees the complete
    // file.
    std::ofstream(path) << asset.dump(2);
    try
    {
        GameDatabase::Load(path);
        // Neither throws nor returns, so the file is still removed below.
        ADD_FAILURE() << "loaded";
    }
    catch (const DatabaseError& _error)
    {
        // The code is the same for each case; the message part tells whether the asset was refused
        // for the fault put in and not for another.
        EXPECT_EQ(_error.Code(), eDatabaseError::BadAsset);
        EXPECT_NE(std::string(_error.what()).find(GetParam().Fault), std::string::npos) << _error.what();
    }
    std::filesystem::remove(path);
}

// Each case starts from the valid asset and makes one edit, so the expected fault is the one put
// in. RepeatedId copies Weight's id onto Level; FirstColumnNotName erases column 0, so the next
// column moves up. SlotColumnListedTwice counts on Amount being listed already in the first table
// of the first slot. Rows and slots are addressed by position, so reordering them in the test
// asset can turn a case into a different fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAssetTest,
    ::testing::Values(
        BadAssetCase{"UnknownTopLevelKey", [](Json& _a) { _a["tablez"] = Json::array(); },
                     "unknown key \"tablez\""},
        BadAssetCase{"WrongFormat", [](Json& _a) { _a["format"] = 2; }, "\"format\" must be 1"},
        BadAssetCase{"MissingId", [](Json& _a) { TableOf(_a, "Item")["rows"][0].erase("id"); },
                     "tools/db-ids"},
        BadAssetCase{"RepeatedId",
                     [](Json& _a)
                     { ColumnOf(_a, "Item", "Level")["id"] = ColumnOf(_a, "Item", "Weight")["id"]; },
                     "used twice"},
        BadAssetCase{"UnknownKind", [](Json& _a) { ColumnOf(_a, "Item", "Level")["kind"] = "integer"; },
                     "unknown kind"},
        BadAssetCase{"FirstColumnNotName", [](Json& _a) { TableOf(_a, "Item")["columns"].erase(0); },
                     "first column must be \"name\""},
        BadAssetCase{"RelationWithoutTarget",
                     [](Json& _a) { ColumnOf(_a, "Item", "PriceCurrency").erase("target"); },
                     "\"target\" is missing"},
        BadAssetCase{"NestedTableWithoutOwnerMarker",
                     [](Json& _a) { ColumnOf(_a, "ActiveBoost", "PlayerProgress").erase("owner"); },
                     "owner relation"},
        BadAssetCase{"ChildrenOfAnotherOwner",
                     [](Json& _a) { ColumnOf(_a, "Item", "Parts")["target"] = "ActiveBoost"; },
                     "not a nested table"},
        BadAssetCase{"CodedDateTime",
                     [](Json& _a) { ColumnOf(_a, "Item", "IsCheap")["valueType"] = "dateTime"; },
                     "no dateTime"},
        BadAssetCase{"UnknownEnumValue",
                     [](Json& _a) { TableOf(_a, "Item")["rows"][0]["values"]["Effect"] = "Luck"; },
                     "no value of eTestEffect"},
        BadAssetCase{"ValueOfWrongType",
                     [](Json& _a) { TableOf(_a, "Item")["rows"][0]["values"]["Level"] = "3"; },
                     "expected an integer"},
        BadAssetCase{"ValueForComputedColumn",
                     [](Json& _a) { TableOf(_a, "Item")["rows"][0]["values"]["IsCheap"] = true; },
                     "takes no value"},
        BadAssetCase{"RelationToAnotherTable",
                     [](Json& _a) {
                         // The id is that of an existing row, but a row of Item itself, so the
                         // value is refused for its table and not as an unknown id.
                         TableOf(_a, "Item")["rows"][1]["values"]["PriceCurrency"] =
                             TableOf(_a, "Item")["rows"][0]["id"];
                     },
                     "is of table Item"},
        BadAssetCase{"NamedRowWithoutRow",
                     [](Json& _a) { TableOf(_a, "Currency")["namedRows"].push_back("Ruby"); },
                     "named row \"Ruby\""},
        BadAssetCase{"SlotColumnListedTwice",
                     [](Json& _a) { _a["slots"][0]["tables"][0]["columns"].push_back("Amount"); },
                     "listed twice"},
        BadAssetCase{"SlotColumnNotStored",
                     [](Json& _a) { _a["slots"][1]["tables"][1]["columns"].push_back("IsCheap"); },
                     "not stored"},
        BadAssetCase{"SlotPolicyUnknown",
                     [](Json& _a) { _a["slots"][0]["tables"][2]["missingRows"] = "keep"; }, "missingRows"}),
    TestSupport::CaseName());

TEST(AssetSchemaTest, HoldsWhatTheGeneratorNeeds)
{
    const DatabaseSchema schema = ReadAssetSchema(DbTest::TestAssetPath());
    const TableSchema* boost = schema.FindTable("ActiveBoost");
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->Owner, "PlayerProgress");
    EXPECT_TRUE(boost->FindColumn("PlayerProgress")->IsOwnerRelation);
    const TableSchema* item = schema.FindTable("Item");
    EXPECT_EQ(item->Views, std::vector<std::string>{"ViewReward"});
    // Vectors compare in order, so this also fixes the order of the named rows.
    EXPECT_EQ(item->NamedRows, (std::vector<std::string>{"Hammer", "Golden Hammer", "Old Boot"}));
    EXPECT_EQ(item->FindColumn("Effect")->Enum, "eTestEffect");
    EXPECT_EQ(item->FindColumn("Reward")->View, "ViewReward");
    EXPECT_EQ(item->FindColumn("Multiplier")->Calculator, "Item.Multiplier");
    EXPECT_EQ(item->FindColumn("Multiplier")->ComputedType, eComputedType::Float);
    EXPECT_EQ(schema.FindEnum("eTestEffect")->Values.size(), 3u);
    const SlotSchema* slot = schema.FindSlot("Default");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Tables[2].Table, "ActiveBoost");
    EXPECT_EQ(slot->Tables[2].MissingRows, eMissingRows::Create);
    EXPECT_EQ(slot->Tables[0].MissingRows, eMissingRows::Drop);
}

} // namespace

namespace
{

// The test asset split into a root and two included parts must read as the whole.
class AssetIncludeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() / ("db-include-" + std::to_string(::getpid()));
        // Makes the subfolder as well, since a file stream in Write does not create folders.
        std::filesystem::create_directories(m_Dir / "parts");
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    void Write(const std::string& _name, const Json& _json) { std::ofstream(m_Dir / _name) << _json.dump(1); }

    std::filesystem::path m_Dir;
};

TEST_F(AssetIncludeTest, PartsMergeIntoOneAsset)
{
    Json whole = TestAsset();
    const auto tables = whole["tables"];
    // With 5 tables, half is 2: tables 0 and 1 go to the first part, 2 to 4 to the second. The
    // order is kept, which the comparison by index below relies on.
    const std::size_t half = tables.size() / 2;
    Json root = whole;
    Json first = Json::object();
    Json second = Json::object();
    root["tables"] = Json::array();
    first["tables"] = Json::array();
    second["tables"] = Json::array();
    for (std::size_t i = 0; i < tables.size(); ++i)
        (i < half ? first : second)["tables"].push_back(tables[i]);
    // A slot split over the root and a part keeps every table.
    Json slots = whole["slots"];
    ASSERT_FALSE(slots.empty());
    Json& slot = slots[0];
    Json moved = slot["tables"].back();
    slot["tables"].erase(slot["tables"].size() - 1);
    root["slots"] = slots;
    // Carries the same name as the slot left in the root, so the reader has to join the two: with
    // 3 tables in the slot, the root keeps 2 and this part brings 1.
    second["slots"] = Json::array({Json{{"name", slot["name"]}, {"tables", Json::array({moved})}}});
    root["include"] = Json::array({"parts/first.json", "parts/second.json"});
    Write("root.json", root);
    Write("parts/first.json", first);
    Write("parts/second.json", second);

    const DatabaseSchema merged = ReadAssetSchema(m_Dir / "root.json");
    const DatabaseSchema expected = ReadAssetSchema(DbTest::TestAssetPath());
    // The sizes come first, since the loop indexes both lists.
    ASSERT_EQ(merged.Tables.size(), expected.Tables.size());
    for (std::size_t i = 0; i < merged.Tables.size(); ++i)
        EXPECT_EQ(merged.Tables[i].Name, expected.Tables[i].Name);
    ASSERT_EQ(merged.Slots.size(), expected.Slots.size());
    EXPECT_EQ(merged.Slots[0].Tables.size(), expected.Slots[0].Tables.size());
}

TEST_F(AssetIncludeTest, IncludesOutsideTheFolderAreRefused)
{
    // Among these are a path that climbs out of the folder, an absolute path, a wrong extension
    // and a leading "./".
    for (const char* bad : {"../escape.json", "/etc/passwd.json", "parts/notes.txt", "./x.json", ""})
    {
        Json root = TestAsset();
        root["include"] = Json::array({bad});
        Write("root.json", root);
        EXPECT_THROW(ReadAssetSchema(m_Dir / "root.json"), DatabaseError) << bad;
    }
    // This name has the same form as the includes that are accepted above, but the file was not
    // written, and that is refused too.
    Json root = TestAsset();
    root["include"] = Json::array({"parts/missing.json"});
    Write("root.json", root);
    EXPECT_THROW(ReadAssetSchema(m_Dir / "root.json"), DatabaseError);
}

} // namespace
