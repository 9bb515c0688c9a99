/*
 * Checks the functions that find the character item behind a row, order rows by its rarity and
 * write its buffs as text. Items, blueprints, inventory rows and currencies all go through the
 * same calls, so the tests mix the kinds and also pass rows that lead to no item. Some rows are
 * made on the spot, while others come from the design data by name, so the expected lists depend
 * on the rarities and buffs stored there.
 */
#include "game/items/CharacterItems.h"
#include "support/CaseName.h"
#include "support/GameWorldTest.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_CharacterItemBuffType.h>
#include <DB_CharacterItemCharacterBuffs.h>
#include <DB_CharacterItemRarity.h>
#include <DB_CharacterItemWorkerBuffs.h>
#include <DB_Currency.h>
#include <DB_MainCharacterItemInventory.h>

#include <string>
#include <vector>

namespace
{

using namespace QF::Game::Components::MainCharacterInventory;
using TestSupport::PrintTo;

// ------------------------------------------------------------------------------------------ rarity order

struct OrderCase
{
    const char* Name;
    // Design rows by name; "bag:" + a name is an inventory row holding it, "plain" an item without rarity,
    // "Gem" a currency.
    std::vector<std::string> Rows;
    std::vector<std::string> Sorted;
};

class RarityOrderTest : public GameWorldTest, public ::testing::WithParamInterface<OrderCase>
{
protected:
    // Tries the prefixes and the currency first, then the items, and falls back to the blueprints.
    // "Chef Toque Blueprint" is no item's name and so reaches the last return; a name found
    // nowhere comes back null, which the test asserts against.
    static Db::RowPtr RowNamed(const std::string& _name)
    {
        if (_name.starts_with("bag:"))
        {
            const auto row = DB_MainCharacterItemInventory::NewEntity();
            // Cuts off the four characters of "bag:" to find the item. The row itself keeps the
            // full text as its name, so the sorted result can be compared with the table.
            row->SetItem(DB_CharacterItem::GetEntity(_name.substr(4)));
            row->SetName(_name);
            return row;
        }
        if (_name.starts_with("plain"))
            return DB_CharacterItem::NewEntity([&_name](DB_CharacterItem& _item) { _item.SetName(_name); });
        if (_name == "Gem")
            return DB_Currency::E_Gem();
        if (const auto item = DB_CharacterItem::GetEntity(_name))
            return item;
        return DB_CharacterItemBluePrint::GetEntity(_name);
    }
};

TEST_P(RarityOrderTest, RarestFirstStableAndWithoutRarityLast)
{
    std::vector<Db::RowPtr> rows;
    for (const std::string& name : GetParam().Rows)
    {
        rows.push_back(RowNamed(name));
        // An assertion rather than an expectation, because the names are read through these
        // pointers further down.
        ASSERT_NE(rows.back(), nullptr) << name;
    }
    // Sorts in place and must be stable. Service Bell, Housekeeping Apron, Concierge Hat, Bellhop
    // Cap are Rare, Common, Rare, Common; they become Service Bell, Concierge Hat, Housekeeping
    // Apron, Bellhop Cap, with each pair in its old order.
    SortByRarity(rows);
    std::vector<std::string> names;
    for (const Db::RowPtr& row : rows)
        names.push_back(row->Name());
    EXPECT_EQ(names, GetParam().Sorted);
}

// Bellhop Cap and Housekeeping Apron are Common, Concierge Hat and Service Bell Rare, Chef Toque Epic,
// Penthouse Crown Mythic.
INSTANTIATE_TEST_SUITE_P(Lists, RarityOrderTest,
                         ::testing::ValuesIn(std::vector<OrderCase>{
                             {.Name = "HighestRowIndexFirst",
                              .Rows = {"Bellhop Cap", "Penthouse Crown", "Concierge Hat", "Chef Toque"},
                              .Sorted = {"Penthouse Crown", "Chef Toque", "Concierge Hat", "Bellhop Cap"}},
                             {.Name = "EqualRaritiesKeepTheirOrder",
                              .Rows = {"Service Bell", "Housekeeping Apron", "Concierge Hat", "Bellhop Cap"},
                              .Sorted = {"Service Bell", "Concierge Hat", "Housekeeping Apron",
                                         "Bellhop Cap"}},
                             {.Name = "WithoutRarityLastInTheirOrder",
                              .Rows = {"plain 1", "Gem", "Bellhop Cap", "plain 2"},
                              .Sorted = {"Bellhop Cap", "plain 1", "Gem", "plain 2"}},
                             {.Name = "ABluePrintCountsByItsProduct",
                              .Rows = {"Bellhop Cap", "Concierge Hat", "Chef Toque Blueprint"},
                              .Sorted = {"Chef Toque Blueprint", "Concierge Hat", "Bellhop Cap"}},
                             {.Name = "InventoryRowsByWhatTheyHold",
                              .Rows = {"bag:Bellhop Cap", "bag:Penthouse Crown", "bag:Service Bell"},
                              .Sorted = {"bag:Penthouse Crown", "bag:Service Bell", "bag:Bellhop Cap"}},
                             {.Name = "Empty", .Rows = {}, .Sorted = {}},
                         }),
                         TestSupport::CaseName());

// ------------------------------------------------------------------------------------------ buff lines

using CharacterItemFunctionsTest = GameWorldTest;

TEST_F(CharacterItemFunctionsTest, ABuffLineWritesTheValueByKindAndHolder)
{
    // Makes a fresh buff type for a case. The square brackets in the descriptions mark where the
    // text put in for {0} starts and ends.
    const auto kind = [](eEffectType _effect, const char* _description)
    {
        return DB_CharacterItemBuffType::NewEntity(
            [&](DB_CharacterItemBuffType& _row)
            {
                _row.SetEffectType(_effect);
                _row.SetDescription(_description);
            });
    };
    const auto item = DB_CharacterItem::NewEntity();
    // This and the next lambda differ only in the table that the buff row belongs to, and that
    // table decides whether the line speaks of the character or of all workers.
    const auto mine = [&item](const DB_CharacterItemBuffType::Ptr& _type, float _value)
    {
        return BuffLine(*DB_CharacterItemCharacterBuffs::NewEntity(*item,
                                                                   [&](DB_CharacterItemCharacterBuffs& _buff)
                                                                   {
                                                                       _buff.SetBuffType(_type);
                                                                       _buff.SetBuffValue(_value);
                                                                   }));
    };
    const auto workers = [&item](const DB_CharacterItemBuffType::Ptr& _type, float _value)
    {
        return BuffLine(*DB_CharacterItemWorkerBuffs::NewEntity(*item,
                                                                [&](DB_CharacterItemWorkerBuffs& _buff)
                                                                {
                                                                    _buff.SetBuffType(_type);
                                                                    _buff.SetBuffValue(_value);
                                                                }));
    };
    const auto multiply = kind(eEffectType::Multiply, "[{0}]");
    const auto chance = kind(eEffectType::Chance, "[{0}]");

    // Every line is built while the array is initialised, before the first comparison. "All
    // Workers" stands inside the brackets, so it is part of the value's text and not of the
    // description. A multiplier of 15 reads +15% for the character but x15 for workers, a chance
    // reads +15% for both, and currency and time kinds give the bare number. Only {0} is replaced;
    // other braces pass through as they are.
    const struct
    {
        const char* Name;
        std::string Line;
        const char* Expected;
    } cases[] = {
        {"own multiply", mine(multiply, 15.0f), "[+15%]"},
        {"workers multiply", workers(multiply, 15.0f), "[All Workers x15]"},
        {"own chance", mine(chance, 15.0f), "[+15%]"},
        {"workers chance", workers(chance, 15.0f), "[All Workers +15%]"},
        {"currency writes the bare value", mine(kind(eEffectType::Currency, "[{0}]"), 15.0f), "[15]"},
        {"seconds", workers(kind(eEffectType::Seconds, "[{0}]"), 15.0f), "[15]"},
        {"minutes", mine(kind(eEffectType::Minutes, "[{0}]"), 15.0f), "[15]"},
        {"hours", workers(kind(eEffectType::Hours, "[{0}]"), 15.0f), "[15]"},
        {"a fraction", mine(multiply, 2.5f), "[+2.5%]"},
        {"the shipped walk speed", mine(DB_CharacterItemBuffType::E_WalkSpeed(), 10.0f), "+10% Walk Speed"},
        {"the shipped double cash for workers", workers(DB_CharacterItemBuffType::E_DoubleCash(), 5.0f),
         "All Workers +5% Double Cash Chance"},
        {"stray braces stay", mine(kind(eEffectType::Multiply, "{0} {1} }{"), 3.0f), "+3% {1} }{"},
        {"no buff type", mine(nullptr, 3.0f), ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.Line, test.Expected) << test.Name;
}

TEST_F(CharacterItemFunctionsTest, AnItemListsItsOwnBuffsBeforeTheWorkersBuffs)
{
    // Silver Tray: walk 10 and tap 10 for the own worker; Master Key: walk 15, and walk 10 for workers.
    EXPECT_EQ(BuffLines(*DB_CharacterItem::GetEntity("Silver Tray")),
              (std::vector<std::string>{"+10% Walk Speed", "+10% Tap Speed-Up"}));
    // The same buff type reads differently by holder: 15 for the character gives +15%, 10 for the
    // workers gives x10.
    EXPECT_EQ(BuffLines(*DB_CharacterItem::GetEntity("Master Key")),
              (std::vector<std::string>{"+15% Walk Speed", "All Workers x10 Walk Speed"}));
    // An item without buffs gives an empty list, not a list with an empty line.
    EXPECT_TRUE(BuffLines(*DB_CharacterItem::GetEntity("Bellhop Cap")).empty());
}

TEST_F(CharacterItemFunctionsTest, TheCharacterItemOfARowOrReward)
{
    const auto hat = DB_CharacterItem::GetEntity("Concierge Hat");
    const auto blueprint = DB_CharacterItemBluePrint::GetEntity("Concierge Hat Blueprint");
    const auto row = DB_MainCharacterItemInventory::NewEntity();
    EXPECT_EQ(CharacterItemOf(row), nullptr) << "a row holding nothing";
    // The row now leads to the hat in two steps, from the row to the blueprint it holds and from
    // there to the blueprint's product.
    row->SetItem(blueprint);
    // The same blueprint through a plain pointer to its base type, to show that the item is found
    // from the actual row and not from the declared type.
    const DB_ViewReward* reward = blueprint.get();

    EXPECT_EQ(CharacterItemOf(hat), hat);
    EXPECT_EQ(CharacterItemOf(blueprint), hat);
    EXPECT_EQ(CharacterItemOf(reward), hat);
    EXPECT_EQ(CharacterItemOf(row), hat);
    EXPECT_EQ(CharacterItemOf(DB_Currency::E_Gem()), nullptr);
    // The cast gives the null a static type, so the call goes to the overload for plain row
    // pointers.
    EXPECT_EQ(CharacterItemOf(static_cast<const Db::TableRow*>(nullptr)), nullptr);
    // The hat is Rare, and its rarity is found through both the inventory row and the blueprint.
    EXPECT_TRUE(Db::SameRow(RarityOf(row), DB_CharacterItemRarity::E_Rare()));
    // Deleted last, because the checks above need the live row. The local pointer still refers to
    // it and it held a blueprint until now, yet the answer has to be null.
    row->Delete();
    EXPECT_EQ(CharacterItemOf(row), nullptr) << "a deleted row";
}

} // namespace
