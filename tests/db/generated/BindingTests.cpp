/*
 * Tests components that stand for a database row by storing its id, or the wish for a table's
 * first row, and looking the row up when they are read. Reads and writes go through to the row, so
 * components and row classes bound to one row share its values. Because the id is what is stored,
 * a binding survives deletion, replacement of the database and cloning. A component made for one
 * table refuses rows of others, while the plain RowBindingComponent accepts a row of any table.
 */
#include "GeneratedTestSupport.h"

#include "DB_Currency.h"
#include "DB_CurrencyBalance.h"
#include "DB_Item.h"
#include "DB_ItemPart.h"
#include "MB_Currency.h"
#include "MB_CurrencyBalance.h"
#include "MB_Inventory.h"
#include "MB_Item.h"

#include "db/GameDatabase.h"
#include "db/Table.h"

#include <engine/GameObject.h>
#include <gtest/gtest.h>

namespace
{

using namespace DbGenTest;
using Db::DatabaseId;
using Db::eDatabaseError;

class BindingTest : public GeneratedTest
{
protected:
    // The component belongs to the new game object and starts without a binding, so the tests
    // receive a plain pointer that they do not delete.
    template <class T> T* Make(const std::string& _name = "bound")
    {
        return Engine::GameObject::Create(_name)->AddComponent<T>();
    }
    // Binds through an existing row. The other way, used by the binding mode cases, is SetBinding
    // with ids as text.
    template <class T> T* BoundTo(const Db::TableRow& _row)
    {
        T* component = Make<T>();
        component->BindTo(_row);
        return component;
    }
};

// Two components share the Cash row. A write through one of them, or through the row class, must
// be visible through the others at once, which rules out values cached in a component.
TEST_F(BindingTest, WritesAreSeenThroughTheRowClassAndEveryComponentOfTheRow)
{
    auto* wallet = BoundTo<MB_CurrencyBalance>(*DB_CurrencyBalance::E_Cash());
    auto* bar = BoundTo<MB_CurrencyBalance>(*DB_CurrencyBalance::E_Cash());
    EXPECT_EQ(wallet->Amount(), 100);

    wallet->SetAmount(250);
    EXPECT_EQ(DB_CurrencyBalance::E_Cash()->Amount(), 250);
    EXPECT_EQ(bar->Amount(), 250);

    DB_CurrencyBalance::E_Cash()->SetAmount(300);
    EXPECT_EQ(wallet->Amount(), 300);

    // Typed relation results, as on the row class.
    EXPECT_EQ(wallet->Currency(), DB_Currency::E_Cash());
    EXPECT_EQ(wallet->name(), "Cash");
    EXPECT_EQ(wallet->BoundRow(), DB_CurrencyBalance::E_Cash());
    bar->SetCurrency(DB_Currency::E_Gem());
    EXPECT_EQ(DB_CurrencyBalance::E_Cash()->Currency(), DB_Currency::E_Gem());
}

// A table of ways to bind, each with the row it must find and the id it must report. The two can
// differ: a refused row gives no row, yet the stored id is still reported.
TEST_F(BindingTest, BindingModesResolveTheirRow)
{
    const std::string cashBalance = DB_CurrencyBalance::E_Cash()->Id().ToString();
    const std::string cashCurrency = DB_Currency::E_Cash()->Id().ToString();
    const std::string balanceTable = DB_CurrencyBalance::Ids::Meta.ToString();
    struct BindingCase
    {
        const char* Name;
        // Runs inside the loop, so a failure while creating or binding is reported under the name
        // of its case.
        std::function<Db::RowBindingComponent*()> Make;
        const char* Row;        // name of the bound row, or nullptr for none
        std::string BoundRowId; // text form
    };
    const BindingCase cases[] = {
        {.Name = "row id",
         .Make =
             [&]
         {
             auto* c = Make<MB_CurrencyBalance>();
             c->SetBinding(cashBalance);
             return c;
         },
         .Row = "Cash",
         .BoundRowId = cashBalance},
        {.Name = "row id and table id",
         .Make =
             [&]
         {
             auto* c = Make<MB_CurrencyBalance>();
             c->SetBinding(cashBalance, balanceTable);
             return c;
         },
         .Row = "Cash",
         .BoundRowId = cashBalance},
        {.Name = "first row",
         .Make =
             [&]
         {
             auto* c = Make<MB_CurrencyBalance>();
             // The third argument asks for the first row. Both ids stay empty, because the table
             // is known from the component's class.
             c->SetBinding({}, {}, true);
             return c;
         },
         .Row = "Cash",
         .BoundRowId = cashBalance},
        {.Name = "row id of another table",
         .Make =
             [&]
         {
             auto* c = Make<MB_CurrencyBalance>();
             // The id is valid and its row exists, but in Currency. The component accepts rows of
             // its own table, so it finds none and keeps the id.
             c->SetBinding(cashCurrency);
             return c;
         },
         .Row = nullptr,
         .BoundRowId = cashCurrency},
        {.Name = "empty id",
         .Make = [&] { return Make<MB_CurrencyBalance>(); },
         .Row = nullptr,
         .BoundRowId = DatabaseId().ToString()},
        {.Name = "id of 21 characters",
         .Make =
             [&]
         {
             auto* c = Make<MB_CurrencyBalance>();
             // Dropping the first character leaves 21 of 22, which is no longer an id. The binding
             // then counts as empty, unlike a well-formed id whose row is refused.
             c->SetBinding(cashBalance.substr(1));
             return c;
         },
         .Row = nullptr,
         .BoundRowId = DatabaseId().ToString()},
        {.Name = "first row of an empty table",
         .Make =
             [&]
         {
             auto* c = Make<MB_Inventory>();
             // The Inventory table has no rows in this asset, so there is neither a row nor an id
             // to report.
             c->SetBinding({}, {}, true);
             return c;
         },
         .Row = nullptr,
         .BoundRowId = DatabaseId().ToString()},
        {.Name = "unrestricted component, first row of the table it names",
         .Make =
             [&]
         {
             auto* c = Make<Db::RowBindingComponent>();
             // This component has no table of its own, so the table whose first row it follows has
             // to be given.
             c->BindToFirstRow(DB_Currency::Ids::Meta);
             return c;
         },
         .Row = "Cash",
         .BoundRowId = cashCurrency},
        {.Name = "unrestricted component, row of any table",
         .Make =
             [&]
         {
             auto* c = Make<Db::RowBindingComponent>();
             // No table is given, so the id has to be searched for in all tables.
             c->SetBinding(cashCurrency);
             return c;
         },
         .Row = "Cash",
         .BoundRowId = cashCurrency},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Db::RowBindingComponent* component = c.Make();
        const Db::RowPtr row = component->BoundRow();
        EXPECT_EQ(row ? row->Name() : "<none>", c.Row ? c.Row : "<none>");
        EXPECT_EQ(component->BoundRowId().ToString(), c.BoundRowId);
    }
}

TEST_F(BindingTest, AnAcceptedLookupInAnyTableRecordsTheTable)
{
    const std::string cashCurrency = DB_Currency::E_Cash()->Id().ToString();
    auto* open = Make<Db::RowBindingComponent>();
    open->SetBinding(cashCurrency);
    // Must be checked before BoundRow is called: setting a row id does not tell the table, and it
    // is the successful lookup that records it.
    EXPECT_EQ(open->BoundTable(), nullptr);
    ASSERT_NE(open->BoundRow(), nullptr);
    EXPECT_EQ(open->TableIdText(), DB_Currency::Ids::Meta.ToString());
    EXPECT_EQ(open->BoundTable(), DB_Currency::MetaDefault());

    // A refused row leaves the stored table alone.
    auto* balance = Make<MB_CurrencyBalance>();
    balance->SetBinding(cashCurrency);
    // This call is the refused lookup. Afterwards the stored table text must still be empty, while
    // BoundTable answers with the table of the component's class.
    EXPECT_EQ(balance->BoundRow(), nullptr);
    EXPECT_EQ(balance->TableIdText(), "");
    EXPECT_EQ(balance->BoundTable(), DB_CurrencyBalance::MetaDefault());
}

// A first-row binding stores no row, so each read must give whatever row is first at that moment,
// through deletions, an empty table and a new row.
TEST_F(BindingTest, FirstRowBindingFollowsTheTable)
{
    auto* first = Make<MB_Item>();
    first->SetBinding({}, {}, true);
    EXPECT_EQ(first->name(), "Hammer");
    DB_Item::E_Hammer()->Delete();
    EXPECT_EQ(first->name(), "Golden Hammer");
    EXPECT_EQ(first->BoundRowId(), DB_Item::E_GoldenHammer()->Id());
    // Deletes at index 0 because the remaining rows move up. The count is asked again on each
    // pass, so the loop ends when the table is empty.
    while (DB_Item::CountEntities() > 0)
        DB_Item::GetEntity(0)->Delete();
    EXPECT_EQ(first->BoundRow(), nullptr);
    EXPECT_TRUE(first->BoundRowId().IsEmpty());
    const auto made = DB_Item::NewEntity();
    EXPECT_EQ(first->BoundRow(), made);
}

TEST_F(BindingTest, BoundRowIsFoundAgainAfterTheDatabaseIsReplaced)
{
    // Runs once for each way of replacing the database. The callback lets a case set the amount of
    // Cash, and CashAfter is the amount to expect afterwards.
    for (const auto& c : RebuildCases([](int _cash) { DB_CurrencyBalance::E_Cash()->SetAmount(_cash); }))
    {
        SCOPED_TRACE(c.Name);
        auto* wallet = BoundTo<MB_CurrencyBalance>(*DB_CurrencyBalance::E_Cash());
        // Holding the old row keeps its memory in use, so the new row cannot appear at the same
        // address and the inequality check below means something.
        const Db::RowPtr before = wallet->BoundRow();
        // A component that still read the old row would give 999 after the rebuild.
        wallet->SetAmount(999);

        c.Rebuild(Database());

        // No call on the component: its next read finds the row of the new database by the stored id.
        EXPECT_EQ(wallet->Amount(), c.CashAfter);
        EXPECT_NE(wallet->BoundRow(), before);
        EXPECT_EQ(wallet->BoundRow(), DB_CurrencyBalance::E_Cash());
        // Compares addresses: the static column accessor must also lead to the column of the new
        // database, not to the one it found before.
        EXPECT_EQ(&MB_CurrencyBalance::Col_Amount(),
                  DB_CurrencyBalance::MetaDefault()->FindColumn(DB_CurrencyBalance::Ids::Amount));
    }
}

TEST_F(BindingTest, EveryAccessWithoutABoundRowIsAnError)
{
    const DB_CurrencyBalance::Ptr gem = DB_CurrencyBalance::E_Gem();
    // The id is copied before the deletion, since it is needed afterwards to check what the
    // component stored and to create the row again.
    const DatabaseId gemId = gem->Id();
    auto* balance = BoundTo<MB_CurrencyBalance>(*gem);
    auto* boot = BoundTo<MB_Item>(*DB_Item::E_OldBoot());
    auto* unbound = Make<MB_Currency>();
    EXPECT_EQ(balance->Amount(), 5);

    gem->Delete();
    DB_Item::E_OldBoot()->Delete();
    EXPECT_EQ(balance->BoundRow(), nullptr);
    EXPECT_EQ(balance->BoundRowId(), gemId);

    // Pairs an access with the member name that its error must show, so a wrong name in one
    // accessor is noticed too.
    struct AccessCase
    {
        const char* Member; // as named in the error
        std::function<void()> Access;
    };
    // Covers reads, writes, lists and inbound queries, for two components whose rows were deleted
    // and for one that was not bound at all.
    const AccessCase cases[] = {
        {"MB_CurrencyBalance.Amount", [&] { balance->Amount(); }},
        {"MB_CurrencyBalance.SetAmount", [&] { balance->SetAmount(1); }},
        {"MB_CurrencyBalance.Currency", [&] { balance->Currency(); }},
        {"MB_CurrencyBalance.name", [&] { balance->name(); }},
        {"MB_Item.Parts", [&] { boot->Parts(); }},
        {"MB_Item.FillParts", [&] { boot->FillParts(); }},
        {"MB_Item.Related_Add", [&] { boot->Related_Add(*DB_Item::E_Hammer()); }},
        {"MB_Item.RelatedItemListUsingRelatedRelation", [&] { boot->RelatedItemListUsingRelatedRelation(); }},
        {"MB_Currency.DefaultIcon", [&] { unbound->DefaultIcon(); }},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ErrorOf(c.Access), eDatabaseError::InvalidRow) << c.Member;
        // A failed access does two things: it throws InvalidRow and writes one error to the log.
        // The exact count also catches an accessor that reports the same failure twice.
        EXPECT_EQ(m_Log.Count(Engine::LogType::Error, std::string(c.Member) + ": no row is bound"), 1u)
            << c.Member;
    }
    EXPECT_EQ(DB_CurrencyBalance::CountEntities(), 3); // nothing was written

    // A row with the stored id is bound again as soon as it exists.
    DB_CurrencyBalance::NewEntity(gemId);
    // The new row has the same id but not the old contents, so the amount is 0 and not the former
    // 5.
    EXPECT_EQ(balance->Amount(), 0);
}

TEST_F(BindingTest, InboundQueriesAndListsApplyToTheBoundRow)
{
    auto* cash = BoundTo<MB_Currency>(*DB_Currency::E_Cash());
    auto* realMoney = BoundTo<MB_Currency>(*DB_Currency::E_RealMoney());
    EXPECT_EQ(NamesOf(cash->RelatedCurrencyBalanceListUsingCurrencyRelation()),
              std::vector<std::string>{"Cash"});
    // The two forms differ when nothing matches: the query returns an empty optional, while the
    // Fill form clears the list it is given.
    EXPECT_FALSE(realMoney->RelatedCurrencyBalanceListUsingCurrencyRelation().has_value());
    // The list starts with one row in it, so being empty afterwards proves that old entries are
    // removed and not kept in front of the results.
    DB_CurrencyBalance::List list = {DB_CurrencyBalance::E_Gem()};
    EXPECT_EQ(&realMoney->FillRelatedCurrencyBalanceListUsingCurrencyRelation(list), &list);
    EXPECT_TRUE(list.empty());

    auto* hammer = BoundTo<MB_Item>(*DB_Item::E_Hammer());
    auto* boot = BoundTo<MB_Item>(*DB_Item::E_OldBoot());
    EXPECT_EQ(NamesOf(hammer->Parts()), (std::vector<std::string>{"Handle", "Head"}));
    EXPECT_FALSE(boot->Parts().has_value());
    // The relation is returned as a general row, so it has to be cast before it can be compared
    // with a Currency row.
    EXPECT_EQ(std::dynamic_pointer_cast<DB_Currency>(hammer->Reward()), DB_Currency::E_Gem());
    boot->SetBundle({DB_Currency::E_Star()});
    EXPECT_EQ(NamesOf(DB_Item::E_OldBoot()->Bundle()), std::vector<std::string>{"Star"});
}

// A clone copies the stored id and so binds to the same row as its template. That is why the
// amount of 6 set through the clone is read through the original.
TEST_F(BindingTest, ClonesOfATemplateKeepTheBinding)
{
    Engine::GameObject* original = Engine::GameObject::CreateTemplate("balance");
    original->AddComponent<MB_CurrencyBalance>()->BindTo(*DB_CurrencyBalance::E_Gem());
    Engine::GameObject* clone = Engine::GameObject::Instantiate(*original);
    auto* balance = clone->GetComponent<MB_CurrencyBalance>();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->RowIdText(), DB_CurrencyBalance::E_Gem()->Id().ToString());
    balance->SetAmount(6);
    EXPECT_EQ(original->GetComponent<MB_CurrencyBalance>()->Amount(), 6);
}

TEST_F(BindingTest, FindBoundComponentTakesTheFirstMatch)
{
    auto* cash = BoundTo<MB_CurrencyBalance>(*DB_CurrencyBalance::E_Cash());
    auto* gem = BoundTo<MB_CurrencyBalance>(*DB_CurrencyBalance::E_Gem());
    auto* cashAgain = BoundTo<MB_CurrencyBalance>(*DB_CurrencyBalance::E_Cash());
    // The leading null must be skipped, and the second component bound to Cash must lose to the
    // one before it in the list.
    const std::vector<MB_CurrencyBalance*> list = {nullptr, cash, gem, cashAgain};
    const auto star = DB_CurrencyBalance::E_Star();

    // The three forms, by id, by id text and by row, have to agree, both on a match and on Star,
    // to which no component in the list is bound.
    EXPECT_EQ(Db::FindBoundComponent(list, DB_CurrencyBalance::E_Cash()->Id()), cash);
    EXPECT_EQ(Db::FindBoundComponent(list, DB_CurrencyBalance::E_Gem()->Id().ToString()), gem);
    EXPECT_EQ(Db::FindBoundComponent(list, *DB_CurrencyBalance::E_Cash()), cash);
    EXPECT_EQ(Db::FindBoundComponent(list, star->Id()), nullptr);
    EXPECT_EQ(Db::FindBoundComponent(list, star->Id().ToString()), nullptr);
    EXPECT_EQ(Db::FindBoundComponent(list, *star), nullptr);
}

} // namespace
