/*
 * Checks the generated row classes against the test asset: table and column handles, finders, row
 * creation, properties, relations, views and row references. The static handles find their table
 * and columns in the current database, and the finders and named accessors go through them to
 * typed rows. The properties then read and write the columns of one row. Replacing the database
 * makes rows held from before stale, while handles and row references find the new objects. Many
 * expectations rest on the asset's row order and on its two rows named Hammer, so a change to the
 * asset can affect several tests at once.
 */
#include "GeneratedTestSupport.h"

#include "DB_ActiveBoost.h"
#include "DB_Currency.h"
#include "DB_CurrencyBalance.h"
#include "DB_Inventory.h"
#include "DB_Item.h"
#include "DB_ItemPart.h"
#include "DB_PlayerProgress.h"
#include "DB_ViewReward.h"
#include "MB_Currency.h"
#include "MB_CurrencyBalance.h"
#include "MB_Inventory.h"

#include "db/EventHub.h"
#include "db/GameDatabase.h"
#include "db/Table.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{

using namespace DbGenTest;
using Db::DatabaseId;
using Db::eDatabaseError;

using RowClassTest = GeneratedTest;

// The ids tie the generated code to stored data, so they are written out here instead of being
// taken from the schema. A regenerated class with another id would compile and then fail to find
// its table or column.
TEST_F(RowClassTest, CurrencyTablesCarryTheFixedIds)
{
    struct IdCase
    {
        const char* Handle;
        DatabaseId Generated; // the constant of the DB_ class
        DatabaseId Resolved;  // the object its handle resolved to
        DatabaseId Binding;   // the handle of the MB_ class
        DatabaseId Expected;
    };
    // Each id is compared in three places: the constant, the object found through the DB_ handle,
    // and the object found through the MB_ handle. If only the last differs, the two generated
    // classes disagree with each other.
    const IdCase cases[] = {
        {.Handle = "DB_Currency.MetaDefault",
         .Generated = DB_Currency::Ids::Meta,
         .Resolved = DB_Currency::MetaDefault()->Id(),
         .Binding = MB_Currency::MetaDefault()->Id(),
         .Expected = {0x42231FF204F14D8E, 0x23808200EA7EA49C}},
        {.Handle = "DB_Currency._name",
         .Generated = DB_Currency::Ids::name,
         .Resolved = DB_Currency::Col_name().Id(),
         .Binding = MB_Currency::Col_name().Id(),
         .Expected = {0x4DC52612DCD0CC6B, 0xFD6734E1DE73C59B}},
        {.Handle = "DB_Currency._DefaultIcon",
         .Generated = DB_Currency::Ids::DefaultIcon,
         .Resolved = DB_Currency::Col_DefaultIcon().Id(),
         .Binding = MB_Currency::Col_DefaultIcon().Id(),
         .Expected = {0x4D4821A4A8E6637C, 0x43D0994024AE24A4}},
        {.Handle = "DB_Currency._ResourceBarIcon",
         .Generated = DB_Currency::Ids::ResourceBarIcon,
         .Resolved = DB_Currency::Col_ResourceBarIcon().Id(),
         .Binding = MB_Currency::Col_ResourceBarIcon().Id(),
         .Expected = {0x41530A3FF67AEFC5, 0x0E5DFCBC9DECC9A3}},
        {.Handle = "DB_Currency._ParticleImageIcon",
         .Generated = DB_Currency::Ids::ParticleImageIcon,
         .Resolved = DB_Currency::Col_ParticleImageIcon().Id(),
         .Binding = MB_Currency::Col_ParticleImageIcon().Id(),
         .Expected = {0x4F6ACB124EE20D98, 0x862B20752CB71D94}},
        {.Handle = "DB_CurrencyBalance.MetaDefault",
         .Generated = DB_CurrencyBalance::Ids::Meta,
         .Resolved = DB_CurrencyBalance::MetaDefault()->Id(),
         .Binding = MB_CurrencyBalance::MetaDefault()->Id(),
         .Expected = {0x49D152962B4DE583, 0x3980E9C40EB62DAD}},
        {.Handle = "DB_CurrencyBalance._name",
         .Generated = DB_CurrencyBalance::Ids::name,
         .Resolved = DB_CurrencyBalance::Col_name().Id(),
         .Binding = MB_CurrencyBalance::Col_name().Id(),
         .Expected = {0x47B4A5F00E7B22C4, 0xE3CC663E10A6F9A6}},
        {.Handle = "DB_CurrencyBalance._Currency",
         .Generated = DB_CurrencyBalance::Ids::Currency,
         .Resolved = DB_CurrencyBalance::Col_Currency().Id(),
         .Binding = MB_CurrencyBalance::Col_Currency().Id(),
         .Expected = {0x4F4F8401B465C6F5, 0xD6F06873C253E586}},
        {.Handle = "DB_CurrencyBalance._Amount",
         .Generated = DB_CurrencyBalance::Ids::Amount,
         .Resolved = DB_CurrencyBalance::Col_Amount().Id(),
         .Binding = MB_CurrencyBalance::Col_Amount().Id(),
         .Expected = {0x4421CD8A4140A813, 0x8D7F90779FFAFE9A}},
        {.Handle = "DB_CurrencyBalance._MaxAmount",
         .Generated = DB_CurrencyBalance::Ids::MaxAmount,
         .Resolved = DB_CurrencyBalance::Col_MaxAmount().Id(),
         .Binding = MB_CurrencyBalance::Col_MaxAmount().Id(),
         .Expected = {0x4B3A6E34A51EB84A, 0x3B4605E528944081}},
        {.Handle = "DB_CurrencyBalance._IsUnlimited",
         .Generated = DB_CurrencyBalance::Ids::IsUnlimited,
         .Resolved = DB_CurrencyBalance::Col_IsUnlimited().Id(),
         .Binding = MB_CurrencyBalance::Col_IsUnlimited().Id(),
         .Expected = {0x40FDC429AD171041, 0x487D23D43BA1FFB4}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.Generated, c.Expected) << c.Handle;
        EXPECT_EQ(c.Resolved, c.Expected) << c.Handle;
        EXPECT_EQ(c.Binding, c.Expected) << c.Handle;
    }
    // The text form is pinned as well, because ids are also parsed from this form and rows are
    // referenced by it. A change in its encoding would leave existing references without a row.
    EXPECT_EQ(DB_Currency::Ids::Meta.ToString(), "jk3xBPIfI0KcpH7qAIKAIw");
    EXPECT_EQ(DB_CurrencyBalance::Ids::Meta.ToString(), "g+VNK5ZS0UmtLbYOxOmAOQ");
    EXPECT_EQ(DB_CurrencyBalance::Ids::Amount.ToString(), "E6hAQYrNIUSa/vqfd5B/jQ");
    EXPECT_EQ(DB_CurrencyBalance::Names::Meta, "CurrencyBalance");
    EXPECT_EQ(DB_CurrencyBalance::Names::Amount, "Amount");
}

// Handles keep what they found, so a rebuild must make them look again; otherwise they would point
// at destroyed tables and columns. Both ways of rebuilding are run against the same checks.
TEST_F(RowClassTest, HandlesAreResolvedAgainAfterTheDatabaseIsReplaced)
{
    for (const auto& c : RebuildCases([](int _cash) { DB_CurrencyBalance::E_Cash()->SetAmount(_cash); }))
    {
        SCOPED_TRACE(c.Name);
        // First use resolves the table, then the column; later uses keep the same objects.
        const Db::RowPtr cash = DB_CurrencyBalance::E_Cash();
        ASSERT_NE(cash, nullptr);
        EXPECT_EQ(DB_CurrencyBalance::MetaDefault(), Database().FindTable(DB_CurrencyBalance::Ids::Meta));
        // Addresses are compared because an equal id would not show that the handle gives the very
        // column object of the current table.
        EXPECT_EQ(&DB_CurrencyBalance::Col_Amount(),
                  DB_CurrencyBalance::MetaDefault()->FindColumn(DB_CurrencyBalance::Ids::Amount));
        // This value must not survive. The reload goes back to the asset's 100; the slot case
        // saves 777, sets 5, and gets 777 back from the slot.
        DB_CurrencyBalance::E_Cash()->SetAmount(999);

        c.Rebuild(Database());

        // The handles now name the new objects, and reads see the new values.
        Db::Table* table = Database().FindTable(DB_CurrencyBalance::Ids::Meta);
        EXPECT_EQ(DB_CurrencyBalance::MetaDefault(), table);
        EXPECT_EQ(&DB_CurrencyBalance::Col_Amount(), table->FindColumn(DB_CurrencyBalance::Ids::Amount));
        // The binding class has handles of its own, which must follow the new database too.
        EXPECT_EQ(&MB_CurrencyBalance::Col_Amount(), table->FindColumn(DB_CurrencyBalance::Ids::Amount));
        EXPECT_EQ(DB_CurrencyBalance::E_Cash()->Amount(), c.CashAfter);
        // The row held from before is stale: it is not read through the new handles.
        EXPECT_TRUE(cash->IsUnloaded());
        // The cast is valid because the old object is still a DB_CurrencyBalance; holding the
        // pointer keeps it alive but not loaded. The read has to throw, as going on with a column
        // of the new table would return a value from unrelated storage. Which error code it throws
        // is left open.
        EXPECT_TRUE(ErrorOf([&] { static_cast<const DB_CurrencyBalance&>(*cash).Amount(); }).has_value());
    }
}

// A table absent from the asset is a supported state: lookups and counts give nothing, and calls
// that must return a row or column throw. Generated code can therefore run against an asset that
// lacks one of its tables.
TEST_F(RowClassTest, MissingTableIsNoneAndLookedUpAgainOnEveryUse)
{
    // An asset without the Inventory table.
    nlohmann::json asset = nlohmann::json::parse(std::ifstream(DbTest::TestAssetPath()));
    auto& tables = asset["tables"];
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [](const auto& _t) { return _t["name"] == "Inventory"; }),
                 tables.end());
    // The slots store rows by table name as well, so the table is taken out of them too and the
    // asset stays consistent.
    for (auto& slot : asset["slots"])
    {
        auto& slotTables = slot["tables"];
        slotTables.erase(std::remove_if(slotTables.begin(), slotTables.end(),
                                        [](const auto& _t) { return _t["table"] == "Inventory"; }),
                         slotTables.end());
    }
    const auto path = std::filesystem::path(::testing::TempDir()) / "NoInventory.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the database reads it.
    std::ofstream(path) << asset.dump();
    // The path has to be set before the reset, so that the next database is loaded from the
    // reduced asset.
    Db::GameDatabase::SetAssetPath(path);
    Db::GameDatabase::ResetInstance();

    const std::string id = DB_Inventory::Ids::Meta.ToString();
    EXPECT_EQ(DB_Inventory::MetaDefault(), nullptr);
    // The repeated call is deliberate: a remembered miss would log once, while a new lookup on
    // each use logs the two warnings counted below.
    EXPECT_EQ(DB_Inventory::MetaDefault(), nullptr);
    EXPECT_EQ(m_Log.Count(Engine::LogType::Warning, id), 2u);
    // These forms have an answer for "nothing there": zero, an empty list or null. No table is
    // needed to give it.
    EXPECT_EQ(DB_Inventory::CountEntities(), 0);
    EXPECT_TRUE(DB_Inventory::FindEntities().empty());
    EXPECT_EQ(DB_Inventory::FindEntity([](const DB_Inventory&) { return true; }), nullptr);
    EXPECT_EQ(DB_Inventory::GetEntity("A"), nullptr);
    EXPECT_EQ(DB_Inventory::GetEntity(DatabaseId(1, 0)), nullptr);
    // An index promises a row, NewEntity a new row and Col_Count a column reference, so none of
    // them can answer with nothing. The index form reports the missing table and not an index out
    // of range.
    EXPECT_EQ(ErrorOf([] { DB_Inventory::GetEntity(0); }), eDatabaseError::MissingColumn);
    EXPECT_EQ(ErrorOf([] { DB_Inventory::NewEntity(); }), eDatabaseError::MissingColumn);
    EXPECT_EQ(ErrorOf([] { DB_Inventory::Col_Count(); }), eDatabaseError::MissingColumn);
    // One missing table does not disturb the others.
    EXPECT_EQ(DB_Currency::MetaDefault()->Name(), "Currency");

    // The miss was not cached: with the table back, the same handle finds it.
    Db::GameDatabase::SetAssetPath(DbTest::TestAssetPath());
    Db::GameDatabase::ResetInstance();
    ASSERT_NE(DB_Inventory::MetaDefault(), nullptr);
    EXPECT_EQ(DB_Inventory::MetaDefault()->Name(), "Inventory");
}

// Accessor names are fixed when the code is generated, but the row is looked up by its schema name
// on each call. The id text shows which row was found where the name alone cannot, as with the two
// rows named Hammer.
TEST_F(RowClassTest, NamedRowAccessorsFindTheirRowByName)
{
    struct NamedCase
    {
        const char* Accessor;
        // Filled while the array is built, so all the lookups are done before the first check
        // runs.
        Db::RowPtr Row;
        const char* Name;
        const char* IdText;
    };
    const NamedCase cases[] = {
        {.Accessor = "DB_Currency::E_Cash",
         .Row = DB_Currency::E_Cash(),
         .Name = "Cash",
         .IdText = "iMulFexHDztU00u2S4wBbA"},
        {.Accessor = "DB_Currency::E_RealMoney",
         .Row = DB_Currency::E_RealMoney(),
         .Name = "RealMoney",
         .IdText = "7zsHHv5tS465YCfyY6TvlQ"},
        {.Accessor = "DB_Currency::E_Star",
         .Row = DB_Currency::E_Star(),
         .Name = "Star",
         .IdText = "d25ACzGh+R/svSXxueRcqQ"},
        {.Accessor = "DB_CurrencyBalance::E_Cash",
         .Row = DB_CurrencyBalance::E_Cash(),
         .Name = "Cash",
         .IdText = "PaIieWoaGBhYno64FjgfBQ"},
        {.Accessor = "DB_PlayerProgress::E_Default",
         .Row = DB_PlayerProgress::E_Default(),
         .Name = "Default",
         .IdText = "XX5/xxaw4WldkeMHgvGFYQ"},
        // Spaces are dropped from the accessor, not from the name looked up.
        {.Accessor = "DB_Item::E_GoldenHammer",
         .Row = DB_Item::E_GoldenHammer(),
         .Name = "Golden Hammer",
         .IdText = "mwHop10Xti2/y4WxLbD/8w"},
        {.Accessor = "DB_Item::E_OldBoot",
         .Row = DB_Item::E_OldBoot(),
         .Name = "Old Boot",
         .IdText = "SgrreeNlKqe7pSsf6OwDhw"},
        // Two rows are named Hammer: the first in row order.
        {.Accessor = "DB_Item::E_Hammer",
         .Row = DB_Item::E_Hammer(),
         .Name = "Hammer",
         .IdText = "Mxds+U3u6HyXvuWM6kFw+Q"},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(c.Row, nullptr) << c.Accessor;
        EXPECT_EQ(c.Row->Name(), c.Name) << c.Accessor;
        EXPECT_EQ(c.Row->Id().ToString(), c.IdText) << c.Accessor;
    }

    // Nothing is cached: the accessor follows the row names.
    DB_Item::E_GoldenHammer()->SetName("Gilded Hammer");
    EXPECT_EQ(DB_Item::E_GoldenHammer(), nullptr);
    const auto made = DB_Item::NewEntity([](DB_Item& _row) { _row.SetName("Golden Hammer"); });
    EXPECT_EQ(DB_Item::E_GoldenHammer(), made);
}

// Without a sort order the finders keep the row order, which is Hammer, Golden Hammer, Old Boot,
// Hammer at indexes 0 to 3. Filter and order are separate arguments, and an empty filter lets all
// rows through.
TEST_F(RowClassTest, FindersGiveTypedRowsInRowOrderOrSorted)
{
    const auto byName = [](const DB_Item& _a, const DB_Item& _b) { return _a.name() < _b.name(); };
    const auto byNameDown = [](const DB_Item& _a, const DB_Item& _b) { return _a.name() > _b.name(); };
    const auto levelOne = [](const DB_Item& _row) { return _row.Level() == 1; };
    // Turns a single result into a list of names, so null becomes an empty list and finders of one
    // row fit the same table of cases as those of many.
    const auto single = [](const DB_Item::Ptr& _row)
    { return _row ? std::vector<std::string>{_row->name()} : std::vector<std::string>(); };
    struct FinderCase
    {
        const char* Name;
        std::function<std::vector<std::string>()> Run;
        std::vector<std::string> Expected;
    };
    // The first Hammer has level 3 and the other three rows have level 1. FindEntity with levelOne
    // therefore skips index 0 and gives Golden Hammer, while ForEachEntity with the descending
    // order visits Old Boot, Hammer and Golden Hammer.
    const FinderCase cases[] = {
        {"FindEntities all",
         [] { return NamesOf(DB_Item::FindEntities()); },
         {"Hammer", "Golden Hammer", "Old Boot", "Hammer"}},
        {"FindEntities filtered",
         [] { return NamesOf(DB_Item::FindEntities([](const DB_Item& _r) { return _r.IsRare(); })); },
         {"Golden Hammer"}},
        {"FindEntities sorted",
         [&] { return NamesOf(DB_Item::FindEntities({}, byName)); },
         {"Golden Hammer", "Hammer", "Hammer", "Old Boot"}},
        {"FindEntity first match", [&] { return single(DB_Item::FindEntity(levelOne)); }, {"Golden Hammer"}},
        {"FindEntity no match",
         [&] { return single(DB_Item::FindEntity([](const DB_Item&) { return false; })); },
         {}},
        {"ForEachEntity filtered and sorted",
         [&]
         {
             // ForEachEntity hands out rows instead of returning them, so the visits are recorded
             // to check their order.
             std::vector<std::string> seen;
             DB_Item::ForEachEntity([&](DB_Item& _row) { seen.push_back(_row.name()); }, levelOne,
                                    byNameDown);
             return seen;
         },
         {"Old Boot", "Hammer", "Golden Hammer"}},
        {"GetEntity by name", [&] { return single(DB_Item::GetEntity("Old Boot")); }, {"Old Boot"}},
        {"GetEntity by index", [&] { return single(DB_Item::GetEntity(2)); }, {"Old Boot"}},
        {"GetEntity by id",
         [&] { return single(DB_Item::GetEntity(DatabaseId::Parse("SgrreeNlKqe7pSsf6OwDhw"))); },
         {"Old Boot"}},
        {"GetEntity unknown name", [&] { return single(DB_Item::GetEntity("Boot")); }, {}},
        {"GetEntity unknown id", [&] { return single(DB_Item::GetEntity(DatabaseId(1, 0))); }, {}},
        {"GetEntity id of another table",
         [&] { return single(DB_Item::GetEntity(DB_Currency::E_Cash()->Id())); },
         {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Run(), c.Expected) << c.Name;

    // With four rows the valid indexes are 0 to 3, so 4 and -1 lie just outside. A bad index
    // throws, unlike an unknown name or id, which gives null.
    EXPECT_EQ(DB_Item::CountEntities(), 4);
    EXPECT_EQ(ErrorOf([] { DB_Item::GetEntity(4); }), eDatabaseError::RowIndexOutOfRange);
    EXPECT_EQ(ErrorOf([] { DB_Item::GetEntity(-1); }), eDatabaseError::RowIndexOutOfRange);

    // With a list of its own, FindEntities clears, fills and returns that list.
    DB_Item::List list = {DB_Item::E_OldBoot(), DB_Item::E_OldBoot()};
    DB_Item::List& same = DB_Item::FindEntities(list, [](const DB_Item& _r) { return _r.IsRare(); });
    // The address shows that the caller's own list came back and not a copy.
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(NamesOf(list), std::vector<std::string>{"Golden Hammer"});
}

// Each form appends one row and announces it after its id, owner and callback have been applied.
// Listeners thus see a finished row and do not have to wait for a later change.
TEST_F(RowClassTest, NewEntityFormsAppendATypedRowSeenByItsCallbackFirst)
{
    // The same id goes to an Item row and to an ItemPart row, and both keep it.
    const DatabaseId given(0x1234, 0x5678);
    const DB_Item::Ptr hammer = DB_Item::E_Hammer();
    // What the row-added announcement saw of each new row.
    std::vector<std::string> announced;
    // The subscription is made through DB_Item, yet it also hears of new ItemPart rows, whose
    // table is nested in Item. The casts tell the two apart and record what was already set: the
    // title of an item, or the owner of a part.
    const auto connection = DB_Item::Events().OnRowAdded(
        [&](Db::TableRow& _row)
        {
            if (const auto* item = dynamic_cast<const DB_Item*>(&_row))
                announced.push_back(item->Title());
            else if (const auto* part = dynamic_cast<const DB_ItemPart*>(&_row))
                announced.push_back(part->Item() ? "owned by " + part->Item()->name() : "no owner");
        });
    // Sets a value the listener records, so "made" in the announcement proves that the callback
    // ran first. Without a callback the recorded title is empty.
    const auto titled = [](DB_Item& _row) { _row.SetTitle("made"); };

    struct NewCase
    {
        const char* Name;
        std::function<Db::RowPtr()> Make;
        std::optional<DatabaseId> Id;
        const char* Announced;
    };
    const NewCase cases[] = {
        {.Name = "NewEntity()",
         .Make = [] { return DB_Item::NewEntity(); },
         .Id = std::nullopt,
         .Announced = ""},
        {.Name = "NewEntity(id)",
         .Make = [&] { return DB_Item::NewEntity(given); },
         .Id = given,
         .Announced = ""},
        {.Name = "NewEntity(init)",
         .Make = [&] { return DB_Item::NewEntity(titled); },
         .Id = std::nullopt,
         .Announced = "made"},
        {.Name = "NewEntity(owner)",
         .Make = [&] { return DB_ItemPart::NewEntity(*hammer); },
         .Id = std::nullopt,
         .Announced = "owned by Hammer"},
        {.Name = "NewEntity(owner, id)",
         .Make = [&] { return DB_ItemPart::NewEntity(*hammer, given); },
         .Id = given,
         .Announced = "owned by Hammer"},
        {.Name = "NewEntity(owner, init)",
         .Make = [&] { return DB_ItemPart::NewEntity(*hammer, [](DB_ItemPart& _row) { _row.SetCount(7); }); },
         .Id = std::nullopt,
         .Announced = "owned by Hammer"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each case must see just its own announcement.
        announced.clear();
        const Db::RowPtr row = c.Make();
        ASSERT_NE(row, nullptr);
        const Db::Table& table = *row->GetTable();
        // A new row goes to the end of its table, so its index is the row count less one, and the
        // table returns the same object there.
        EXPECT_EQ(row->Index(), table.Count() - 1);
        EXPECT_EQ(table.RowAt(table.Count() - 1), row);
        EXPECT_FALSE(row->Id().IsEmpty());
        // Without a given id the row still gets one, as checked above, but its value cannot be
        // predicted.
        if (c.Id)
        {
            EXPECT_EQ(row->Id(), *c.Id);
        }
        // The list has one entry, so a second announcement for the same row would fail as well as
        // a wrong one.
        EXPECT_EQ(announced, std::vector<std::string>{c.Announced});
        // RowAs gives null for the item rows, so the owner checks run for the parts alone. Both
        // directions are checked: the part knows its owner, and the owner lists the part last.
        if (const auto part = Db::RowAs<DB_ItemPart>(row))
        {
            EXPECT_EQ(part->Item(), hammer);
            EXPECT_EQ(hammer->Parts()->back(), part);
        }
    }
    // The last case made its part with a count of 7, and that part is now the last of the Hammer's
    // parts.
    EXPECT_EQ(hammer->FillParts().back()->Count(), 7);
}

// A nested row may exist for a time without an owner. It then appears in no owner's list, and
// setting the owner is enough to add it there, with no second call on the owner's side.
TEST_F(RowClassTest, NestedRowWithoutOwnerJoinsTheOwnerWhenAttached)
{
    const DB_Item::Ptr boot = DB_Item::E_OldBoot();
    const DB_ItemPart::Ptr part = DB_ItemPart::NewEntity();
    EXPECT_EQ(part->Item(), nullptr);
    // Old Boot has no parts of its own, so the part found after SetItem can only be the new one.
    EXPECT_FALSE(boot->Parts().has_value());

    part->SetItem(boot);
    EXPECT_EQ(part->Item(), boot);
    EXPECT_EQ(NamesOf(boot->Parts()), std::vector<std::string>{part->name()});

    // Typed owner forms of the other nested table.
    const auto boost = DB_ActiveBoost::NewEntity(*DB_PlayerProgress::E_Default());
    EXPECT_EQ(DB_PlayerProgress::E_Default()->ActiveBoost()->back(), boost);
}

// One row has a value in the columns of the different kinds, so a getter bound to the wrong column
// or type shows as a wrong value. The expectations are the asset's own values, read before
// anything is written.
TEST_F(RowClassTest, PropertiesReadTheDesignValueOfEveryKind)
{
    const DB_Item::Ptr hammer = DB_Item::E_Hammer();
    EXPECT_EQ(hammer->name(), "Hammer");
    EXPECT_FALSE(hammer->IsRare());
    EXPECT_EQ(hammer->Level(), 3);
    EXPECT_FLOAT_EQ(hammer->Weight(), 2.25f);
    EXPECT_DOUBLE_EQ(hammer->Precise(), 0.1);
    // This column can be empty, so the getter gives an optional. Old Boot below shows the empty
    // state, which differs from a stored zero.
    EXPECT_EQ(hammer->Discount(), std::optional<float>(0.5f));
    EXPECT_EQ(hammer->Title(), "Hammer");
    EXPECT_EQ(hammer->Description(), "A hammer.\nHeavy.");
    EXPECT_EQ(hammer->Released().Kind(), Db::eDateTimeKind::Utc);
    EXPECT_EQ(hammer->Released().ToIsoString(), "2023-06-15T10:30:00.25Z");
    EXPECT_EQ(hammer->Effect(), eTestEffect::Profit);
    EXPECT_EQ(hammer->Offset(), (Db::Vector2{1.5f, -2.0f}));
    EXPECT_EQ(hammer->Tint(), (Db::Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(hammer->Extra().at("b"), Db::HashtableValue(std::string("text")));
    // Thirty digits exceed any 64-bit integer, so a conversion to a built-in number on the way
    // would change the value.
    EXPECT_EQ(hammer->Price(), Db::BigInteger("123456789012345678901234567890"));
    EXPECT_EQ(hammer->PriceCurrency(), DB_Currency::E_Cash());
    EXPECT_EQ(NamesOf(hammer->Related()), (std::vector<std::string>{"Golden Hammer", "Old Boot"}));
    // Reward points into a view, so the result is a view row. Its name is read through the view
    // without knowing that it is a Currency row.
    EXPECT_EQ(hammer->Reward()->name(), "Gem");
    EXPECT_EQ(NamesOf(hammer->Bundle()), (std::vector<std::string>{"Star", "Old Boot"}));
    // An any-table relation can mix rows of different tables in one list, and it keeps their
    // order.
    EXPECT_EQ(NamesOf(hammer->Anything()), (std::vector<std::string>{"Default", "Cash"}));
    EXPECT_EQ(hammer->Icon().Path, "Icons/Hammer.png");
    EXPECT_EQ(hammer->Prefab().Path, "Prefabs/Hammer");
    EXPECT_EQ(hammer->Anchor(), nullptr); // no scene object carries the id
    // The next three values are computed by the registered calculators and are not stored.
    // DoubleWeight gives 4.5 for the stored weight of 2.25.
    EXPECT_FALSE(hammer->IsCheap());
    EXPECT_FLOAT_EQ(hammer->DoubleWeight(), 4.5f);
    EXPECT_FLOAT_EQ(hammer->Multiplier(), 1.5f);
    EXPECT_EQ(hammer->LastSeen(), Db::DateTime()); // no formula function registered
    EXPECT_EQ(NamesOf(hammer->Parts()), (std::vector<std::string>{"Handle", "Head"}));

    // Column defaults and typed relation results of the other tables.
    const DB_Item::Ptr boot = DB_Item::E_OldBoot();
    EXPECT_EQ(boot->Level(), 1);
    EXPECT_FLOAT_EQ(boot->Weight(), 1.5f);
    EXPECT_EQ(boot->Effect(), eTestEffect::Speed);
    EXPECT_FALSE(boot->Discount().has_value());
    // An unset relation reads as null for a table target and for a view target alike.
    EXPECT_EQ(boot->PriceCurrency(), nullptr);
    EXPECT_EQ(boot->Reward(), nullptr);
    EXPECT_EQ(DB_CurrencyBalance::E_Gem()->Currency(), DB_Currency::E_Gem());
    EXPECT_EQ(DB_CurrencyBalance::E_Gem()->MaxAmount(), Db::BigInteger("1000000000000000000000000000000"));
    EXPECT_EQ(DB_PlayerProgress::E_Default()->CurrentDay(), 0);
    // The calculated chapter is a reference value, and ToRow turns it into the row.
    EXPECT_EQ(DB_PlayerProgress::E_Default()->CurrentChapter().ToRow(), hammer);
}

// Old Boot starts with defaults and empty relations, so the values written here differ from what
// was there before. Reading back through the typed getters would miss a getter and setter that
// share the same wrong column.
TEST_F(RowClassTest, SettersWriteTheirOwnColumn)
{
    const DB_Item::Ptr boot = DB_Item::E_OldBoot();
    boot->SetName("New Boot");
    boot->SetIsRare(true);
    boot->SetLevel(9);
    boot->SetWeight(0.75f);
    boot->SetPrecise(2.5);
    boot->SetDiscount(0.25f);
    boot->SetTitle("Boot");
    boot->SetDescription("Worn.");
    boot->SetReleased(Db::DateTime(42, Db::eDateTimeKind::Local));
    boot->SetEffect(eTestEffect::Profit);
    boot->SetOffset({3.0f, 4.0f});
    boot->SetTint({0.0f, 1.0f, 0.0f, 0.5f});
    boot->SetExtra({{"k", Db::HashtableValue(std::int64_t{5})}});
    // The sign has to survive too, hence a negative price.
    boot->SetPrice(Db::BigInteger(-7));
    // Row arguments by reference and by pointer (here into a view); shared ones are used elsewhere.
    boot->SetPriceCurrency(*DB_Currency::E_Gem());
    boot->SetReward(DB_Item::E_Hammer().get());
    boot->SetRelated({DB_Item::E_Hammer()});
    // The view list takes rows of two member tables in one call.
    boot->SetBundle({DB_Currency::E_Cash(), DB_Item::E_Hammer()});
    boot->SetAnything({DB_CurrencyBalance::E_Star()});

    // Read back by column name, so that each setter is known to have written its own column.
    EXPECT_EQ(boot->Get<std::string>("name"), "New Boot");
    EXPECT_EQ(boot->Get<bool>("IsRare"), true);
    EXPECT_EQ(boot->Get<std::int32_t>("Level"), 9);
    EXPECT_FLOAT_EQ(boot->Get<float>("Weight"), 0.75f);
    EXPECT_DOUBLE_EQ(boot->Get<double>("Precise"), 2.5);
    EXPECT_EQ(boot->Get<std::optional<float>>("Discount"), std::optional<float>(0.25f));
    EXPECT_EQ(boot->Get<std::string>("Title"), "Boot");
    EXPECT_EQ(boot->Get<std::string>("Description"), "Worn.");
    EXPECT_EQ(boot->Get<Db::DateTime>("Released"), Db::DateTime(42, Db::eDateTimeKind::Local));
    EXPECT_EQ(boot->Get<eTestEffect>("Effect"), eTestEffect::Profit);
    EXPECT_EQ(boot->Get<Db::Vector2>("Offset"), (Db::Vector2{3.0f, 4.0f}));
    EXPECT_EQ(boot->Get<Db::Color>("Tint"), (Db::Color{0.0f, 1.0f, 0.0f, 0.5f}));
    EXPECT_EQ(boot->Get<Db::Hashtable>("Extra").size(), 1u);
    EXPECT_EQ(boot->Get<Db::BigInteger>("Price"), -7);
    EXPECT_EQ(boot->Get<Db::RowPtr>("PriceCurrency"), DB_Currency::E_Gem());
    // The list is optional and is dereferenced directly, because the setter above put a row in it.
    EXPECT_EQ(NamesOf(*boot->Get<Db::OptionalRowList>("Related")), std::vector<std::string>{"Hammer"});
    EXPECT_EQ(boot->Get<Db::RowPtr>("Reward"), DB_Item::E_Hammer());
    EXPECT_EQ(NamesOf(*boot->Get<Db::OptionalRowList>("Bundle")),
              (std::vector<std::string>{"Cash", "Hammer"}));
    // This Star is the CurrencyBalance row; the Currency table has a row of the same name, and the
    // name alone does not tell them apart.
    EXPECT_EQ(NamesOf(*boot->Get<Db::OptionalRowList>("Anything")), std::vector<std::string>{"Star"});

    // none clears a relation; an empty list reads back as none.
    boot->SetPriceCurrency(nullptr);
    boot->SetReward(nullptr);
    boot->SetRelated({});
    EXPECT_EQ(boot->PriceCurrency(), nullptr);
    EXPECT_EQ(boot->Reward(), nullptr);
    EXPECT_FALSE(boot->Related().has_value());
}

// A list column has two forms with different answers for "no rows": the getter gives none, and the
// fill form gives an empty list. Callers of the getter have to test the optional before they use
// it.
TEST_F(RowClassTest, ListColumnsReadNoneWhenEmptyAndFillTheGivenList)
{
    const DB_Item::Ptr boot = DB_Item::E_OldBoot();
    EXPECT_FALSE(boot->Related().has_value());
    EXPECT_FALSE(boot->Bundle().has_value());
    EXPECT_FALSE(boot->Anything().has_value());
    EXPECT_FALSE(boot->Parts().has_value());

    // Fill clears the given list and returns it, empty rather than none.
    DB_ItemPart::List parts = *DB_Item::E_Hammer()->Parts();
    EXPECT_EQ(&boot->FillParts(parts), &parts);
    EXPECT_TRUE(parts.empty());
    Db::RowList anything = {DB_Item::E_Hammer()};
    EXPECT_EQ(&boot->FillAnything(anything), &anything);
    EXPECT_TRUE(anything.empty());
    EXPECT_TRUE(boot->FillBundle().empty());

    // Every read is a new list.
    auto first = DB_Item::E_Hammer()->Parts();
    first->clear();
    EXPECT_EQ(DB_Item::E_Hammer()->Parts()->size(), 2u);

    // Add and remove of a multiple relation to one table.
    boot->Related_Add(*DB_Item::E_GoldenHammer());
    boot->Related_Add(*DB_Item::E_Hammer());
    EXPECT_EQ(NamesOf(boot->Related()), (std::vector<std::string>{"Golden Hammer", "Hammer"}));
    EXPECT_TRUE(boot->Related_Remove(*DB_Item::E_GoldenHammer()));
    // The second removal finds no link and returns false instead of throwing. Once the last link
    // is gone the relation reads as none again.
    EXPECT_FALSE(boot->Related_Remove(*DB_Item::E_GoldenHammer()));
    EXPECT_TRUE(boot->Related_Remove(*DB_Item::E_Hammer()));
    EXPECT_FALSE(boot->Related().has_value());
}

// The answers come from the rows that hold the relation; the row pointed at stores nothing about
// them. The fixture's rows give each query a known source, and RealMoney serves as the row nobody
// points at.
TEST_F(RowClassTest, InboundQueriesListTheRowsPointingHereOrNone)
{
    const auto cash = DB_Currency::E_Cash();
    const auto star = DB_Currency::E_Star();
    const auto realMoney = DB_Currency::E_RealMoney();
    const auto hammer = DB_Item::E_Hammer();
    const auto boot = DB_Item::E_OldBoot();
    using Names = std::vector<std::string>;
    struct InboundCase
    {
        const char* Query;
        std::function<Names()> Run;
        Names Expected;
    };
    // Each label names the target and then the relation searched. For example, the Bundle of
    // Hammer holds Star and Old Boot, so the query from either of them gives Hammer, although one
    // is a Currency row and the other an Item row.
    const InboundCase cases[] = {
        {"Cash <- CurrencyBalance.Currency",
         [&] { return NamesOf(cash->RelatedCurrencyBalanceListUsingCurrencyRelation()); },
         {"Cash"}},
        {"Cash <- Item.PriceCurrency",
         [&] { return NamesOf(cash->RelatedItemListUsingPriceCurrencyRelation()); },
         {"Hammer"}},
        // A view relation counts for every member table of the view.
        {"Gem <- Item.Reward",
         [&] { return NamesOf(DB_Currency::E_Gem()->RelatedItemListUsingRewardRelation()); },
         {"Hammer"}},
        {"Hammer <- Item.Reward",
         [&] { return NamesOf(hammer->RelatedItemListUsingRewardRelation()); },
         {"Golden Hammer"}},
        {"Star <- Item.Bundle",
         [&] { return NamesOf(star->RelatedItemListUsingBundleRelation()); },
         {"Hammer"}},
        {"Old Boot <- Item.Bundle",
         [&] { return NamesOf(boot->RelatedItemListUsingBundleRelation()); },
         {"Hammer"}},
        {"Old Boot <- Item.Related",
         [&] { return NamesOf(boot->RelatedItemListUsingRelatedRelation()); },
         {"Hammer"}},
        {"Fill: Golden Hammer <- Item.Related",
         [&]
         {
             // The list starts with Old Boot, which is not expected in the result, so the fill
             // form must have cleared it.
             DB_Item::List list = {boot};
             return NamesOf(DB_Item::E_GoldenHammer()->FillRelatedItemListUsingRelatedRelation(list));
         },
         {"Hammer"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Run(), c.Expected) << c.Query;

    // Nothing points at RealMoney: none, and the fill form gives the list back empty.
    EXPECT_FALSE(realMoney->RelatedCurrencyBalanceListUsingCurrencyRelation().has_value());
    EXPECT_FALSE(realMoney->RelatedItemListUsingPriceCurrencyRelation().has_value());
    EXPECT_FALSE(realMoney->RelatedItemListUsingRewardRelation().has_value());
    EXPECT_FALSE(realMoney->RelatedItemListUsingBundleRelation().has_value());
    EXPECT_FALSE(realMoney->RelatedInventoryListUsingItemRelation().has_value());
    DB_Item::List list = {hammer};
    EXPECT_TRUE(realMoney->FillRelatedItemListUsingBundleRelation(list).empty());

    // A row added later is found by the next query.
    DB_Inventory::NewEntity([&](DB_Inventory& _row) { _row.SetItem(realMoney); });
    EXPECT_EQ(realMoney->RelatedInventoryListUsingItemRelation()->size(), 1u);
}

// A view row is the member table's own row seen through a common base, not a copy. It can be asked
// for its table, cast back to its class, and written through.
TEST_F(RowClassTest, ViewRowsTellTheirTable)
{
    const std::shared_ptr<DB_ViewReward> gem = DB_Item::E_Hammer()->Reward();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->Row().GetTable()->Id(), DB_Currency::Ids::Meta);
    // The cast from the view succeeds just for the class the row really has. A wrong guess gives
    // null, so it can be used to tell the member tables apart.
    EXPECT_EQ(std::dynamic_pointer_cast<DB_Currency>(gem), DB_Currency::E_Gem());
    EXPECT_EQ(std::dynamic_pointer_cast<DB_Item>(gem), nullptr);

    const std::shared_ptr<DB_ViewReward> hammer = DB_Item::E_GoldenHammer()->Reward();
    EXPECT_EQ(hammer->Row().GetTable()->Id(), DB_Item::Ids::Meta);
    EXPECT_EQ(hammer->name(), "Hammer");

    // The view writes the row name of the member row.
    gem->SetName("Jewel");
    // The renamed currency is the same object that the view pointed at. E_Gem still looks for the
    // name Gem, so it now gives null.
    EXPECT_EQ(DB_Currency::GetEntity("Jewel"), std::dynamic_pointer_cast<DB_Currency>(gem));
    EXPECT_EQ(DB_Currency::E_Gem(), nullptr);
}

// A reference stores the id as text and looks the row up on each call, so it can be kept across
// deletion and reload, unlike a row pointer.
TEST_F(RowClassTest, RowReferenceFindsItsRowAgainAfterEveryChange)
{
    struct ReferenceCase
    {
        const char* Name;
        std::string IdText;
        const char* Expected; // row name, or nullptr for none
    };
    // A valid id text has 22 characters, so lengths of 21 and 23 test both sides of that limit.
    // Malformed text, a well-formed id that no row has, and the id of a Currency row all give null
    // and do not throw.
    const ReferenceCase cases[] = {
        {"row of the table", "SgrreeNlKqe7pSsf6OwDhw", "Old Boot"},
        {"empty", "", nullptr},
        {"21 characters", "SgrreeNlKqe7pSsf6OwDh", nullptr},
        {"23 characters", "SgrreeNlKqe7pSsf6OwDhwA", nullptr},
        {"row of another table", "iMulFexHDztU00u2S4wBbA", nullptr},
        {"no such row", "AQAAAAAAAAAAAAAAAAAAAA", nullptr},
    };
    for (const auto& c : cases)
    {
        DB_Item_RC reference;
        reference.RowIdText = c.IdText;
        const DB_Item::Ptr row = reference.ReferencedRow();
        EXPECT_EQ(row ? row->name() : "<none>", c.Expected ? c.Expected : "<none>") << c.Name;
    }

    DB_Item_RC reference;
    reference.RowIdText = "SgrreeNlKqe7pSsf6OwDhw";
    EXPECT_EQ(reference.TargetTableId(), DB_Item::Ids::Meta);
    ASSERT_EQ(reference.ReferencedRow(), DB_Item::E_OldBoot());
    // After the deletion the id text no longer finds a row. A new row made with the same id is
    // found by the unchanged reference, since the id alone decides and not the object or its name.
    DB_Item::E_OldBoot()->Delete();
    EXPECT_EQ(reference.ReferencedRow(), nullptr);
    const auto again = DB_Item::NewEntity(DatabaseId::Parse("SgrreeNlKqe7pSsf6OwDhw"));
    EXPECT_EQ(reference.ReferencedRow(), again);
    // The reload discards the row made above and brings back the Old Boot of the asset under the
    // same id, and the reference follows it without being set again.
    Database().Reload();
    EXPECT_EQ(reference.ReferencedRow(), DB_Item::E_OldBoot());
}

} // namespace
