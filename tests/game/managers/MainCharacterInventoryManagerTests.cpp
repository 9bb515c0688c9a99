/*
 * Drives the inventory manager through equipping, adding, forging, upgrading and buff queries, and
 * checks it by its effects on the database tables, the events it raises, the log and the recorded
 * analytics. The shared fixture turns each event into a line of text, so a test can compare both
 * what happened and in which order. Tests own items under short labels, clear the event lines once
 * the preparation is done, make the call under test, then compare the lines, slots and bag. The
 * table-driven suites put their cases in structs whose defaults stand for "nothing expected". Buff
 * tests also compare the shared random generator with a reference of the same seed, which shows
 * how many rolls a call used.
 */
#include "support/CaseName.h"
#include "support/ManagerSceneTest.h"

#include "core/managers/AnalyticManager.h"
#include "game/managers/MainCharacterInventoryManager.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_CharacterItemBuffType.h>
#include <DB_CharacterItemCharacterBuffs.h>
#include <DB_CharacterItemRarity.h>
#include <DB_CharacterItemRarityUpgrade.h>
#include <DB_CharacterItemType.h>
#include <DB_CharacterItemWorkerBuffs.h>
#include <DB_Currency.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>
#include <engine/Random.h>
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using QF::Game::Managers::MainCharacterInventoryManager;
using TestSupport::PrintTo;
using Row = DB_MainCharacterItemInventory::Ptr;

// The manager in a scene with analytics, and every event it raises written down as a line:
// "equipped A in Head", "unequipped A from Head", "added", "removed", "forged", "upgraded 2".
// Inventory rows are named by the test (their row name), so that two copies of an item tell apart.
class InventoryTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Build(
            "InventoryScene",
            []
            {
                Engine::GameObject::Create("Analytics")->AddComponent<QF::Core::Managers::AnalyticManager>();
                Engine::GameObject::Create("Inventory")->AddComponent<MainCharacterInventoryManager>();
            });
        auto& manager = Manager();
        // Both slot events share this formatter. A null row is written as "nothing", while the
        // slot is dereferenced unconditionally, so the events must come with a valid slot.
        const auto line = [](const char* _what, const Row& _row, const char* _where,
                             const MainCharacterInventoryManager::SlotRow& _slot) {
            return fmt::format("{0} {1} {2} {3}", _what, _row ? _row->name() : "nothing", _where,
                               _slot->name());
        };
        // The handlers capture this and append to Events, so they must not run after the fixture
        // is gone. The connections are therefore collected in a member and not dropped here.
        m_Subscriptions += manager.ActionItemEquipped.Connect(
            [this, line](const Row& _row, const MainCharacterInventoryManager::SlotRow& _slot)
            { Events.push_back(line("equipped", _row, "in", _slot)); });
        m_Subscriptions += manager.ActionItemUnEquipped.Connect(
            [this, line](const Row& _row, const MainCharacterInventoryManager::SlotRow& _slot)
            {
                // This check runs inside the event, at the one moment when the order matters: a
                // handler that reads the slot must already find it empty. Looking after the call
                // could not tell a slot cleared before the event from one cleared after it.
                EXPECT_FALSE(_slot->EquippedCharacterItem()) << "the slot is cleared before the event";
                Events.push_back(line("unequipped", _row, "from", _slot));
            });
        // These events carry no row, so a line only tells that something was added, removed or
        // forged. Which rows were touched has to be checked through the bag or the analytics
        // records.
        m_Subscriptions += manager.ActionItemAdded.Connect([this] { Events.push_back("added"); });
        m_Subscriptions += manager.ActionItemRemoved.Connect([this] { Events.push_back("removed"); });
        m_Subscriptions += manager.ActionItemForged.Connect([this] { Events.push_back("forged"); });
        m_Subscriptions += manager.ActionItemUpgraded.Connect(
            [this](std::int32_t _level) { Events.push_back(fmt::format("upgraded {0}", _level)); });
    }

    static MainCharacterInventoryManager& Manager() { return *MainCharacterInventoryManager::Instance(); }

    // A new row of the item or blueprint named `_design`, named `_label`, added through the manager.
    Row Own(const std::string& _label, const std::string& _design, std::int32_t _experience = 0)
    {
        // Items are looked up before blueprints, so a name present in both tables would give the
        // item. Both kinds are handled through their common view type, which lets one helper own
        // either.
        const DB_ViewMainCharacterInventoryItem* held = DB_CharacterItem::GetEntity(_design).get();
        if (held == nullptr)
            held = DB_CharacterItemBluePrint::GetEntity(_design).get();
        EXPECT_NE(held, nullptr) << _design;
        return Own(_label, *held, _experience);
    }
    Row Own(const std::string& _label, const DB_ViewMainCharacterInventoryItem& _held,
            std::int32_t _experience = 0)
    {
        // The last argument decides whether the "added" event is raised. It is false here so that
        // preparing a bag leaves no lines in Events; the test of repeated adding passes true and
        // expects one line for each new row.
        Manager().AddItem(_held, "Test", _experience, false);
        // AddItem's result is not used here, so the new row is taken as the last one in the table.
        // This holds as long as an add appends exactly one row; if nothing were appended, the
        // previous row would be renamed instead.
        const Row row =
            DB_MainCharacterItemInventory::GetEntity(DB_MainCharacterItemInventory::CountEntities() - 1);
        // Rows made by the manager start without a name. Labelling each owned row here is what
        // later lets the forge test recognise the product as the one row whose name is still
        // empty.
        row->SetName(_label);
        // The map keeps its entry when the manager removes the row, so a test can still hand over
        // a row that is no longer in the table, as the upgrade case with a deleted row does.
        m_Rows[_label] = row;
        return row;
    }
    // An unknown label throws from at(), so a typing error in a case table stops the test instead
    // of passing a null row to the manager.
    Row Labelled(const std::string& _label) const { return m_Rows.at(_label); }

    // What each slot wears, by row name ("" when empty), in table order.
    static std::vector<std::string> Slots()
    {
        // An empty slot still adds an entry, so the result has one string for each slot and an
        // index means the same slot in every comparison.
        std::vector<std::string> worn;
        DB_MainCharacterEquipment::ForEachEntity(
            [&worn](DB_MainCharacterEquipment& _slot)
            {
                const auto row = _slot.EquippedCharacterItem();
                worn.push_back(row ? row->name() : "");
            });
        return worn;
    }
    // The row names of the bag, in table order.
    static std::vector<std::string> Bag()
    {
        std::vector<std::string> names;
        DB_MainCharacterItemInventory::ForEachEntity([&names](DB_MainCharacterItemInventory& _row)
                                                     { names.push_back(_row.name()); });
        return names;
    }
    static std::vector<std::string> DesignEvents()
    {
        // Collects the ids of all design events recorded so far, oldest to newest as the recorder
        // lists them. Preparation steps may have left records too, so callers look at back() for
        // the latest one. A record without an id adds an empty string and is not dropped.
        std::vector<std::string> ids;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("game-analytics"))
            if (record.Event == "design")
                ids.push_back(record.Fields.value("event_id", ""));
        return ids;
    }

    std::vector<std::string> Events;

private:
    std::map<std::string, Row> m_Rows;
    // Declared after Events and m_Rows, so it is destroyed before them: members go in reverse
    // order of declaration, and the handlers write to Events.
    Engine::Connections m_Subscriptions;
};

// ------------------------------------------------------------------------------------------ equipment

enum class eOp
{
    Equip,
    UnEquip,
    Remove,
    // Passes false as the event flag of RemoveItem. That silences only the "removed" line; a worn
    // row still reports leaving its slot, since listeners would otherwise keep showing an item
    // that is gone.
    RemoveQuietly,
};

struct Op
{
    eOp What;
    const char* Label;
};

// Before brings the slots into their starting state and its events are thrown away. Only the
// events of Act are compared, while Slots describes the state after both. The defaults let a case
// leave out the steps or events it does not have.
struct EquipCase
{
    const char* Name;
    std::vector<Op> Before = {};
    std::vector<Op> Act = {};
    std::vector<std::string> Events = {};
    // Head, Body, Tool_Left, Tool_Right.
    std::vector<std::string> Slots;
};

class EquipmentTest : public InventoryTest, public ::testing::WithParamInterface<EquipCase>
{
protected:
    // Three tools compete for two hands and two body items for one slot, which is the least needed
    // to force a replacement of each kind. The blueprint and the "Plane" item are there to be
    // refused. All of them start unworn, in the bag.
    void SetUp() override
    {
        InventoryTest::SetUp();
        Own("T1", "Feather Duster");
        Own("T2", "Room Key Ring");
        Own("T3", "Service Bell");
        Own("B1", "Housekeeping Apron");
        Own("B2", "Bellhop Jacket");
        Own("H1", "Bellhop Cap");
        Own("BP", "Concierge Hat Blueprint");
        // No slot takes a "Plane" item.
        Own("P1",
            *DB_CharacterItem::NewEntity([](DB_CharacterItem& _item)
                                         { _item.SetCharacterItemType(DB_CharacterItemType::E_Plane()); }));
    }

    void Run(const std::vector<Op>& _ops)
    {
        for (const Op& op : _ops)
        {
            const Row row = Labelled(op.Label);
            switch (op.What)
            {
            // The target slot is never named: the manager picks it from the kind of the item, and
            // the case checks the choice through the event line and Slots.
            case eOp::Equip:
                Manager().EquipItem(row);
                break;
            case eOp::UnEquip:
                Manager().UnEquipItem(row);
                break;
            case eOp::Remove:
                Manager().RemoveItem(row, "Test", true);
                break;
            case eOp::RemoveQuietly:
                Manager().RemoveItem(row, "Test", false);
                break;
            }
        }
    }
};

TEST_P(EquipmentTest, SlotsAndEventsFollowTheEquipRules)
{
    const EquipCase& test = GetParam();
    Run(test.Before);
    // Drops the lines written by Before, so that Events holds only what Act caused.
    Events.clear();
    Run(test.Act);
    EXPECT_EQ(Events, test.Events);
    EXPECT_EQ(Slots(), test.Slots);
}

// A tool goes to the left hand if it is free and otherwise to the right, replacing what is there.
// With T1 left and T2 right, T3 pushes out T2; if T1 is taken off first, T3 goes left and T2
// stays. A row already worn is turned away before a slot is chosen, or T1 would also land in the
// free right hand. In a replacement the old row's event comes before the new one's.
INSTANTIATE_TEST_SUITE_P(Rules, EquipmentTest,
                         ::testing::ValuesIn(std::vector<EquipCase>{
                             {.Name = "AToolFillsTheLeftHandFirst",
                              .Act = {{eOp::Equip, "T1"}},
                              .Events = {"equipped T1 in Tool_Left"},
                              .Slots = {"", "", "T1", ""}},
                             {.Name = "ASecondToolTakesTheRightHand",
                              .Before = {{eOp::Equip, "T1"}},
                              .Act = {{eOp::Equip, "T2"}},
                              .Events = {"equipped T2 in Tool_Right"},
                              .Slots = {"", "", "T1", "T2"}},
                             {.Name = "AThirdToolReplacesTheRightHand",
                              .Before = {{eOp::Equip, "T1"}, {eOp::Equip, "T2"}},
                              .Act = {{eOp::Equip, "T3"}},
                              .Events = {"unequipped T2 from Tool_Right", "equipped T3 in Tool_Right"},
                              .Slots = {"", "", "T1", "T3"}},
                             {.Name = "AFreeLeftHandTakesTheToolAndNothingLeaves",
                              .Before = {{eOp::Equip, "T1"}, {eOp::Equip, "T2"}, {eOp::UnEquip, "T1"}},
                              .Act = {{eOp::Equip, "T3"}},
                              .Events = {"equipped T3 in Tool_Left"},
                              .Slots = {"", "", "T3", "T2"}},
                             {.Name = "ABodyIsReplacedUnequipBeforeEquip",
                              .Before = {{eOp::Equip, "B1"}},
                              .Act = {{eOp::Equip, "B2"}},
                              .Events = {"unequipped B1 from Body", "equipped B2 in Body"},
                              .Slots = {"", "B2", "", ""}},
                             {.Name = "AWornBodyAgainDoesNothing",
                              .Before = {{eOp::Equip, "B1"}},
                              .Act = {{eOp::Equip, "B1"}},
                              .Events = {},
                              .Slots = {"", "B1", "", ""}},
                             {.Name = "AWornToolNeverTakesTheOtherHand",
                              .Before = {{eOp::Equip, "T1"}},
                              .Act = {{eOp::Equip, "T1"}},
                              .Events = {},
                              .Slots = {"", "", "T1", ""}},
                             {.Name = "ABluePrintIsNeverWorn",
                              .Act = {{eOp::Equip, "BP"}},
                              .Events = {},
                              .Slots = {"", "", "", ""}},
                             {.Name = "AKindNoSlotTakesIsNeverWorn",
                              .Act = {{eOp::Equip, "P1"}},
                              .Events = {},
                              .Slots = {"", "", "", ""}},
                             {.Name = "UnequipEmptiesTheSlot",
                              .Before = {{eOp::Equip, "H1"}, {eOp::Equip, "T1"}},
                              .Act = {{eOp::UnEquip, "H1"}},
                              .Events = {"unequipped H1 from Head"},
                              .Slots = {"", "", "T1", ""}},
                             {.Name = "UnequipOfARowNotWornDoesNothing",
                              .Act = {{eOp::UnEquip, "H1"}},
                              .Events = {},
                              .Slots = {"", "", "", ""}},
                             {.Name = "RemovingAWornRowEmptiesItsSlotFirst",
                              .Before = {{eOp::Equip, "H1"}},
                              .Act = {{eOp::Remove, "H1"}},
                              .Events = {"unequipped H1 from Head", "removed"},
                              .Slots = {"", "", "", ""}},
                             {.Name = "RemovingAWornRowQuietlyStillTellsTheSlot",
                              .Before = {{eOp::Equip, "H1"}},
                              .Act = {{eOp::RemoveQuietly, "H1"}},
                              .Events = {"unequipped H1 from Head"},
                              .Slots = {"", "", "", ""}},
                         }),
                         TestSupport::CaseName());

TEST_F(InventoryTest, AddingTheSameItemThreeTimesMakesThreeNewRows)
{
    const auto item = DB_CharacterItem::GetEntity("Bellhop Cap");
    EXPECT_FALSE(Manager().InventoryHasNewItem());
    // This overload takes no experience, so the rows start at 0. Equal items are not stacked:
    // three adds give three rows, each with its own experience and its own "new" mark.
    for (int i = 0; i < 3; ++i)
        Manager().AddItem(item.get(), "Tutorial_Free", true);
    // A reward can also be a rarity, a currency or null. None of these can be held by an inventory
    // row, so these three calls must leave the table, the events and the analytics untouched.
    Manager().AddItem(DB_CharacterItemRarity::E_Rare().get(), "Tutorial_Free", true);
    Manager().AddItem(DB_Currency::E_Gem().get(), "Tutorial_Free", true);
    Manager().AddItem(static_cast<const DB_ViewReward*>(nullptr), "Tutorial_Free", true);

    ASSERT_EQ(DB_MainCharacterItemInventory::CountEntities(), 3);
    DB_MainCharacterItemInventory::ForEachEntity(
        [&item](DB_MainCharacterItemInventory& _row)
        {
            // The row holds its item through a view, so the comparison goes down to the underlying
            // table row and not to the pointers of the views.
            EXPECT_TRUE(Db::SameRow(&_row.Item()->Row(), item.get()));
            EXPECT_EQ(_row.CurrentXP(), 0);
            EXPECT_FALSE(_row.IsUserClicked());
        });
    EXPECT_EQ(Events, (std::vector<std::string>{"added", "added", "added"}))
        << "a rarity or a currency adds nothing";
    EXPECT_TRUE(Manager().InventoryHasNewItem());
    // One report for each row added, with the source text passed through unchanged. The three
    // calls that added nothing must not show up here either.
    const auto added = NamedEvents("add_character_item");
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0]["character_item"], "Bellhop Cap");
    EXPECT_EQ(added[0]["source"], "Tutorial_Free");
}

TEST_F(InventoryTest, ABluePrintIsNewUnderItsProductsKind)
{
    const Row blueprint = Own("BP", "Concierge Hat Blueprint");
    // This row holds neither an item nor a blueprint. It has not been clicked, so a check that
    // looked only at the click flag would call it new.
    const Row nothing = DB_MainCharacterItemInventory::NewEntity();
    EXPECT_TRUE(Manager().InventoryHasNewItem());
    // A blueprint has no kind of its own for this query; the kind of its product counts. The hat's
    // blueprint is therefore new under Head and not under Tool.
    EXPECT_TRUE(Manager().InventoryHasNewItem(DB_CharacterItemType::E_Head()));
    EXPECT_FALSE(Manager().InventoryHasNewItem(DB_CharacterItemType::E_Tool()));
    // Clicking the blueprint leaves the empty row as the only unclicked one, so the next check
    // isolates that case.
    blueprint->SetIsUserClicked(true);
    EXPECT_FALSE(Manager().InventoryHasNewItem()) << "a row holding nothing is never new";
    EXPECT_TRUE(NamedEvents("add_character_item").empty()) << "a blueprint's report sends nothing";

    // Owning a blueprint is not owning its product: the same bag answers yes for the hat's
    // blueprint and no for the hat.
    EXPECT_TRUE(Manager().IsItemExists(*DB_CharacterItemBluePrint::GetEntity("Concierge Hat Blueprint")));
    EXPECT_FALSE(Manager().IsItemExists(*DB_CharacterItem::GetEntity("Concierge Hat")));
}

// ------------------------------------------------------------------------------------------ forging

// A worn row of the first required item comes first in the bag, so a forge that took the first row it
// finds would take it.
struct OwnedRow
{
    const char* Label;
    const char* Item;
    std::int32_t XP = 0;
    bool Worn = false;
};

struct ForgeCase
{
    const char* Name;
    const char* BluePrint;
    std::vector<OwnedRow> Owned;
    // With false the case expects a refusal: XP is then not looked at, and Bag must list every
    // owned row plus "BP".
    bool Forged = true;
    // The product's experience.
    std::int32_t XP = 0;
    // The bag after the forge, by row name ("product" for the new row).
    std::vector<std::string> Bag;
};

class ForgeTest : public InventoryTest, public ::testing::WithParamInterface<ForgeCase>
{
};

TEST_P(ForgeTest, ConsumesOneUnwornRowPerRecipeEntryOrNothing)
{
    const ForgeCase& test = GetParam();
    for (const OwnedRow& owned : test.Owned)
    {
        // Rows are created in the order of the case, so that order is also the order of the bag. A
        // worn row stays in the bag and is only referred to by its slot.
        const Row row = Own(owned.Label, owned.Item, owned.XP);
        if (owned.Worn)
            Manager().EquipItem(row);
    }
    // The blueprint is added last, which is why "BP" closes the bag of the refused cases. Clearing
    // the events afterwards removes the "equipped" line of a worn row.
    const Row blueprint = Own("BP", test.BluePrint);
    Events.clear();

    Manager().ForgeItem(blueprint);

    // Each row prepared by the test has a label, so a row without a name can only come from the
    // forge. After a refusal there is none, and this loop changes nothing.
    DB_MainCharacterItemInventory::ForEachEntity(
        [](DB_MainCharacterItemInventory& _row)
        {
            if (_row.name().empty())
                _row.SetName("product");
        });
    EXPECT_EQ(Bag(), test.Bag);
    if (test.Forged)
    {
        // A forge raises a single event. The rows it consumes and the product it adds raise no
        // "removed" or "added", although both are still reported to analytics below.
        EXPECT_EQ(Events, std::vector<std::string>{"forged"});
        const auto product = DB_MainCharacterItemInventory::GetEntity("product");
        ASSERT_NE(product, nullptr);
        EXPECT_TRUE(Db::SameRow(&product->Item()->Row(),
                                DB_CharacterItemBluePrint::GetEntity(test.BluePrint)->CharacterItem().get()));
        // The product inherits the experience of the consumed rows, so forging loses no progress.
        EXPECT_EQ(product->CurrentXP(), test.XP);
        EXPECT_EQ(NamedEvents("add_character_item").back()["source"], "Forge");
        // The recipe lists an item once for each copy needed, so its length is the number of
        // removals expected: 3 for the Golden Tuxedo. The blueprint is used up as well but sends
        // no removal report.
        EXPECT_EQ(NamedEvents("remove_character_item").size(),
                  DB_CharacterItemBluePrint::GetEntity(test.BluePrint)->FillRequiredCharacterItems().size());
        // rfind with start position 0 matches only at the beginning, so this tests the prefix and
        // leaves the rest of the id open.
        EXPECT_EQ(DesignEvents().back().rfind("Inventory:Character_Item_Blue_Print:Forge:", 0), 0u);
    }
    else
    {
        // A refusal has to be complete: the recipe is checked before the first row is taken, as a
        // forge that stopped halfway would already have sent removal reports.
        EXPECT_TRUE(Events.empty());
        EXPECT_EQ(LinesWith("refused").size(), 1u);
        EXPECT_TRUE(NamedEvents("remove_character_item").empty());
    }
    for (const OwnedRow& owned : test.Owned)
    {
        if (owned.Worn)
        {
            // Holds for both outcomes: a worn row is neither consumed nor taken off. Validity is
            // tested first because IsEquipped needs a row that still exists.
            EXPECT_TRUE(Labelled(owned.Label)->IsValid() && Labelled(owned.Label)->IsEquipped())
                << owned.Label;
        }
    }
}

// In the first case A0 is worn and passed over, so A1, A2 and B1 are consumed and give 20 + 40 + 7
// = 67; the unrelated C1 stays. The second case lacks A2: two suits are in the bag, but the worn
// one does not count, so one of two is found and nothing is taken. The third has both suits and no
// vest.
INSTANTIATE_TEST_SUITE_P(Recipes, ForgeTest,
                         ::testing::ValuesIn(std::vector<ForgeCase>{
                             // Golden Tuxedo: Manager Suit, Manager Suit, Concierge Vest.
                             {.Name = "TwoOfOneAndOneOfAnotherNeverTheWornOne",
                              .BluePrint = "Golden Tuxedo Blueprint",
                              .Owned = {{.Label = "A0", .Item = "Manager Suit", .XP = 10, .Worn = true},
                                        {.Label = "A1", .Item = "Manager Suit", .XP = 20},
                                        {.Label = "A2", .Item = "Manager Suit", .XP = 40},
                                        {.Label = "B1", .Item = "Concierge Vest", .XP = 7},
                                        {.Label = "C1", .Item = "Bellhop Cap", .XP = 3}},
                              .XP = 67,
                              .Bag = {"A0", "C1", "product"}},
                             {.Name = "ACopyTooFewRefusesAndKeepsEverything",
                              .BluePrint = "Golden Tuxedo Blueprint",
                              .Owned = {{.Label = "A0", .Item = "Manager Suit", .XP = 10, .Worn = true},
                                        {.Label = "A1", .Item = "Manager Suit", .XP = 20},
                                        {.Label = "B1", .Item = "Concierge Vest", .XP = 7}},
                              .Forged = false,
                              .Bag = {"A0", "A1", "B1", "BP"}},
                             {.Name = "AMissingItemRefuses",
                              .BluePrint = "Golden Tuxedo Blueprint",
                              .Owned = {{.Label = "A1", .Item = "Manager Suit"},
                                        {.Label = "A2", .Item = "Manager Suit"}},
                              .Forged = false,
                              .Bag = {"A1", "A2", "BP"}},
                         }),
                         TestSupport::CaseName());

TEST_F(InventoryTest, AForgeOfAnItemRowOrOfABluePrintWithoutProductChangesNothing)
{
    const Row item = Own("I", "Bellhop Cap");
    // An item row is simply ignored, while a blueprint without a product is logged as refused.
    // That is why exactly one such line is expected after two calls, with both rows still in the
    // bag.
    Manager().ForgeItem(item);
    Manager().ForgeItem(Own("BP", *DB_CharacterItemBluePrint::NewEntity()));
    EXPECT_EQ(DB_MainCharacterItemInventory::CountEntities(), 2);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(LinesWith("refused").size(), 1u) << "the blueprint without product";
}

TEST_F(InventoryTest, RequiredItemsGroupTheRecipeAndListEveryUnwornCopy)
{
    const auto tuxedo = DB_CharacterItemBluePrint::GetEntity("Golden Tuxedo Blueprint");
    // Repeated recipe entries are merged into pairs of item and count, in the order in which each
    // item first appears in the recipe.
    const auto groups = Manager().GetRequiredItems(*tuxedo);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first->name(), "Manager Suit");
    EXPECT_EQ(groups[0].second, 2);
    EXPECT_EQ(groups[1].first->name(), "Concierge Vest");
    EXPECT_EQ(groups[1].second, 1);

    // The vest is owned before the suits, so the bag order and the recipe order differ. The result
    // follows the recipe: suits first, B1 last. A0 is left out because it is worn, and A3 is
    // listed although two suits would do, since the list offers all candidates and not a
    // selection.
    Own("B1", "Concierge Vest");
    Manager().EquipItem(Own("A0", "Manager Suit"));
    Own("A1", "Manager Suit");
    Own("A2", "Manager Suit");
    Own("A3", "Manager Suit");
    std::vector<std::string> names;
    for (const Row& row : Manager().GetRequiredItemsInInventory(*tuxedo))
        names.push_back(row->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "A2", "A3", "B1"}));
}

// ------------------------------------------------------------------------------------------ upgrades

struct UpgradeCase
{
    const char* Name;
    // Rows of the bag: "S1" (unlevelled: salvage 50), "S2" (experience 120), "T" the item upgraded.
    std::vector<const char*> Salvage = {};
    bool DeleteS1First = false;
    bool WearS2 = false;
    // The sum over accepted rows only. A row gives its own experience, or 50 if it has none: S1
    // and S2 together give 50 + 120 = 170.
    std::int32_t SalvageXP = 0;
    std::vector<std::string> Events = {};
    // Rows that are listed but not salvaged. Each leaves one log line and does not stop the rest
    // of the list.
    std::int32_t Skipped = 0;
};

class UpgradeTest : public InventoryTest, public ::testing::WithParamInterface<UpgradeCase>
{
};

TEST_P(UpgradeTest, AddsTheSalvageExperienceAndSkipsWhatCannotBeSalvaged)
{
    // The target starts at 50, halfway to the second step at 100. Salvaging S1 alone then lands
    // exactly on 100, which already counts as level 2, so the step value itself is part of the
    // higher level.
    const UpgradeCase& test = GetParam();
    // Common steps: 0, 100, 300, 600, 1000.
    const Row target = Own("T", "Feather Duster", 50);
    Own("S1", "Room Key Ring");
    const Row s2 = Own("S2", "Service Bell", 120);
    if (test.WearS2)
        Manager().EquipItem(s2);
    // Done before the list is built, so the manager receives a row that has already left the
    // table. The label still leads to it through the fixture's map.
    if (test.DeleteS1First)
        Manager().RemoveItem(Labelled("S1"), "Test", false);
    std::vector<Row> salvage;
    for (const char* label : test.Salvage)
        salvage.push_back(Labelled(label));
    // Needed after the optional equip, whose "equipped" line would otherwise come before the
    // upgrade's own lines.
    Events.clear();

    Manager().UpgradeItem(target, salvage);

    EXPECT_EQ(target->CurrentXP(), 50 + test.SalvageXP);
    EXPECT_EQ(Events, test.Events);
    // The first log line counts the rows as passed in, skipped ones included, while the second
    // gives only the experience really added. For the list T, S1 they read 2 and 50.
    EXPECT_EQ(LinesWith("Salvage Items: "),
              std::vector<std::string>{fmt::format("Salvage Items: {0}", test.Salvage.size())});
    EXPECT_EQ(LinesWith("Salvage XP: "),
              std::vector<std::string>{fmt::format("Salvage XP: {0}", test.SalvageXP)});
    EXPECT_EQ(LinesWith("Salvage row skipped").size(), static_cast<std::size_t>(test.Skipped));
    EXPECT_TRUE(target->IsValid());
    // The target began at level 1, so any level above that means this upgrade raised it. The
    // analytics id ends differently for the two outcomes, and the spaces of the item name become
    // underscores.
    const bool levelUp = target->CurrentLevel() > 1;
    EXPECT_EQ(DesignEvents().back(), std::string("Inventory:Character_Item:Upgrade:Feather_Duster:") +
                                         (levelUp ? "Level_Up" : "Upgrade"));
}

// Each salvaged row raises "removed", and "upgraded" follows once at the end with the level
// reached, even when the list was empty. With S1 listed twice, the first entry gives 50 and the
// second is skipped, so the target ends at 100 and not at 150. A worn S2 first leaves Tool_Left,
// then is removed.
INSTANTIATE_TEST_SUITE_P(Salvage, UpgradeTest,
                         ::testing::ValuesIn(std::vector<UpgradeCase>{
                             {.Name = "NothingToSalvage", .Events = {"upgraded 1"}},
                             {.Name = "TwoRows",
                              .Salvage = {"S1", "S2"},
                              .SalvageXP = 170,
                              .Events = {"removed", "removed", "upgraded 2"}},
                             {.Name = "AWornRowIsTakenOffFirst",
                              .Salvage = {"S2"},
                              .WearS2 = true,
                              .SalvageXP = 120,
                              .Events = {"unequipped S2 from Tool_Left", "removed", "upgraded 2"}},
                             {.Name = "TheItemItselfIsSkipped",
                              .Salvage = {"T", "S1"},
                              .SalvageXP = 50,
                              .Events = {"removed", "upgraded 2"},
                              .Skipped = 1},
                             {.Name = "ARowListedTwiceCountsOnce",
                              .Salvage = {"S1", "S1"},
                              .SalvageXP = 50,
                              .Events = {"removed", "upgraded 2"},
                              .Skipped = 1},
                             {.Name = "ARowGoneIsSkipped",
                              .Salvage = {"S1", "S2"},
                              .DeleteS1First = true,
                              .SalvageXP = 120,
                              .Events = {"removed", "upgraded 2"},
                              .Skipped = 1},
                         }),
                         TestSupport::CaseName());

TEST_F(InventoryTest, ExperienceRunsPastTheLastStepAndStopsAtTheColumnsLimit)
{
    const Row target = Own("T", "Feather Duster", 900);
    const Row big = Own("S", "Room Key Ring", 2'000'000'000);
    const Row bigger = Own("S2", "Room Key Ring", 2'000'000'000);
    // 900 + 2,000,000,000 still fits a signed 32-bit column. Experience is not cut at the last
    // step of 1000; only the level stops there.
    Manager().UpgradeItem(target, {big});
    EXPECT_EQ(target->CurrentXP(), 2'000'000'900);
    EXPECT_EQ(target->CurrentLevel(), 5) << "the top of five Common steps";
    // The exact sum would be 4,000,000,900, above the limit of 2,147,483,647. The result must stay
    // at that limit, as a wrapped sum would turn negative and drop the level.
    Manager().UpgradeItem(target, {bigger});
    EXPECT_EQ(target->CurrentXP(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Events.back(), "upgraded 5");
}

// ------------------------------------------------------------------------------------------ buffs

class BuffTest : public InventoryTest
{
protected:
    // A new item of `_kind` with the given character and worker buffs, owned and worn.
    void Wear(const DB_CharacterItemType::Ptr& _kind,
              std::vector<std::pair<DB_CharacterItemBuffType::Ptr, float>> _mine,
              std::vector<std::pair<DB_CharacterItemBuffType::Ptr, float>> _workers = {})
    {
        // The item is built from scratch, so its buffs are exactly those given and no values of
        // the real item table enter the sums. Buff rows are created under the item as their
        // parent.
        const auto item = DB_CharacterItem::NewEntity([&_kind](DB_CharacterItem& _row)
                                                      { _row.SetCharacterItemType(_kind); });
        for (const auto& [type, value] : _mine)
            DB_CharacterItemCharacterBuffs::NewEntity(*item,
                                                      [&](DB_CharacterItemCharacterBuffs& _buff)
                                                      {
                                                          _buff.SetBuffType(type);
                                                          _buff.SetBuffValue(value);
                                                      });
        for (const auto& [type, value] : _workers)
            DB_CharacterItemWorkerBuffs::NewEntity(*item,
                                                   [&](DB_CharacterItemWorkerBuffs& _buff)
                                                   {
                                                       _buff.SetBuffType(type);
                                                       _buff.SetBuffValue(value);
                                                   });
        // The number of rows in the bag makes each label different, as nothing is removed in these
        // tests. The item has no name to look up, so it is passed directly.
        Manager().EquipItem(
            Own(fmt::format("worn {0}", DB_MainCharacterItemInventory::CountEntities()), *item));
    }

    // The shared generator draws as it would after `_rolls` rolls of 0..99 from its seed of this test.
    static void ExpectDrawnAfter(int _rolls, Engine::RandomGenerator _reference)
    {
        // The reference comes in by value, so the caller's copy stays at its seed and can be used
        // for several checks. The wide range makes it very unlikely that two generators at
        // different positions draw the same number.
        for (int i = 0; i < _rolls; ++i)
            _reference.Range(0, 100);
        EXPECT_EQ(Engine::Random::Range(0, 1 << 30), _reference.Range(0, 1 << 30)) << _rolls << " rolls";
    }
};

TEST_F(BuffTest, MultipliersSumTheWornBuffsOfTheirHolder)
{
    const auto walk = DB_CharacterItemBuffType::E_WalkSpeed();
    const auto tap = DB_CharacterItemBuffType::E_ClickWalkSpeed();
    EXPECT_EQ(Manager().GetBuffMultiplier(true, walk), 1.0f);
    Wear(DB_CharacterItemType::E_Head(), {{walk, 10.0f}}, {{walk, 40.0f}});
    Wear(DB_CharacterItemType::E_Tool(), {{walk, 15.0f}, {tap, 30.0f}});
    // A blueprint row in a slot is no item: it adds nothing.
    DB_MainCharacterEquipment::E_Body()->SetEquippedCharacterItem(Own("BP", "Concierge Hat Blueprint"));

    // Percentages are added before they are applied: 10 + 15 = 25 gives 1.25, whereas multiplying
    // the two would give 1.265. The 40 for workers must not leak in.
    EXPECT_FLOAT_EQ(Manager().GetBuffMultiplier(true, walk), 1.25f);
    EXPECT_FLOAT_EQ(Manager().GetBuffMultiplier(false, walk), 1.4f) << "worker buffs for the other workers";
    EXPECT_FLOAT_EQ(Manager().GetBuffMultiplier(true, tap), 1.3f);
    EXPECT_EQ(Manager().GetBuffMultiplier(false, tap), 1.0f);
    // A buff type that no worn item has, and a null type, both give the neutral factor of exactly
    // 1, so callers can multiply without a check.
    EXPECT_EQ(Manager().GetBuffMultiplier(true, DB_CharacterItemBuffType::E_WorkSpeed()), 1.0f);
    EXPECT_EQ(Manager().GetBuffMultiplier(true, nullptr), 1.0f);
}

TEST_F(BuffTest, ChanceRollsDrawOncePerMatchingBuffUntilTheItemSucceeds)
{
    const auto chance = DB_CharacterItemBuffType::E_DoubleCash();
    const auto walk = DB_CharacterItemBuffType::E_WalkSpeed();
    const struct
    {
        const char* Name;
        // The chance buffs of the head and of the left tool (none: not worn).
        std::vector<float> Head;
        std::vector<float> Tool;
        // The exact number of draws expected, which tells apart cases with the same result. After
        // {100, 0} on one item a single roll is made, because a success ends that item; with 100
        // on the head and 0 on the tool there are two, because the next item rolls regardless.
        int Rolls;
        // -1: decided by the one roll against 25.
        int Result;
    } cases[] = {
        {"nothing matches", {}, {}, 0, 0},
        {"0 never succeeds", {0.0f}, {}, 1, 0},
        {"100 always succeeds", {100.0f}, {}, 1, 1},
        {"25 succeeds on rolls 0 to 24", {25.0f}, {}, 1, -1},
        {"a success ends that item's rolls", {100.0f, 0.0f}, {}, 1, 1},
        {"a failure rolls the next buff", {0.0f, 100.0f}, {}, 2, 1},
        {"later items still roll", {100.0f}, {0.0f}, 2, 1},
        {"every item fails", {0.0f}, {0.0f, 0.0f}, 3, 0},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Name);
        // Empties the slots between cases. The items of earlier cases remain in the bag, where
        // they have no influence because only worn items roll.
        DB_MainCharacterEquipment::ForEachEntity([](DB_MainCharacterEquipment& _slot)
                                                 { _slot.SetEquippedCharacterItem(nullptr); });
        const auto buffs = [&](const std::vector<float>& _values)
        {
            // Each worn item starts with a buff of another type. It must be passed over without a
            // draw, or the roll counts of all cases with a worn item would be too high.
            std::vector<std::pair<DB_CharacterItemBuffType::Ptr, float>> list{{walk, 50.0f}};
            for (const float value : _values)
                list.emplace_back(chance, value);
            return list;
        };
        if (!test.Head.empty())
            Wear(DB_CharacterItemType::E_Head(), buffs(test.Head));
        if (!test.Tool.empty())
            Wear(DB_CharacterItemType::E_Tool(), buffs(test.Tool));
        // Both generators start from the same seed, so after the call the shared one should stand
        // exactly as many draws further as the case says.
        Engine::Random::InitState(7);
        Engine::RandomGenerator reference(7);
        // A fixed result is used where the chance is 0 or 100. For 25 the outcome depends on the
        // seed, so a fresh generator repeats the first roll and applies the rule: success if 25 is
        // greater than a roll from 0 to 99.
        const bool expected = test.Result >= 0
                                  ? test.Result == 1
                                  : 25.0f > static_cast<float>(Engine::RandomGenerator(7).Range(0, 100));

        EXPECT_EQ(Manager().RollBuffChance(true, chance), expected);
        ExpectDrawnAfter(test.Rolls, reference);
        // The check above has drawn from the shared generator, so it is seeded again. Without
        // matching worker buffs the call must fail and use no roll at all, leaving later random
        // results unchanged.
        Engine::Random::InitState(7);
        EXPECT_FALSE(Manager().RollBuffChance(false, chance)) << "no worker buffs: no success";
        ExpectDrawnAfter(0, reference);
    }
}

TEST_F(BuffTest, TwentyFiveSucceedsExactlyOnTheRollsBelowIt)
{
    Wear(DB_CharacterItemType::E_Head(), {{DB_CharacterItemBuffType::E_DoubleCash(), 25.0f}});
    Engine::RandomGenerator reference(3);
    Engine::Random::InitState(3);
    // Both generators advance one roll per pass, so a single extra or missing draw would shift the
    // rest of the sequence. Comparing 200 rolls tests the boundary far better than the one roll of
    // the table above.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(Manager().RollBuffChance(true, DB_CharacterItemBuffType::E_DoubleCash()),
                  reference.Range(0, 100) < 25);
}

TEST_F(InventoryTest, EquipmentProfitIsOnePlusTheWornProfits)
{
    // With nothing worn the profit is the neutral 1, so it can be used as a factor directly.
    EXPECT_EQ(Manager().GetEquipmentProfit(), 1.0f);
    // First steps of 0.1 and 0.25; the items start at level 1.
    (*DB_CharacterItemRarity::E_Common()->CharacterItemRarityUpgrade())[0]->SetProfitMultiplier(0.1f);
    (*DB_CharacterItemRarity::E_Rare()->CharacterItemRarityUpgrade())[0]->SetProfitMultiplier(0.25f);
    // The two worn items give 1 + 0.1 + 0.25 = 1.35: their profits are added, not multiplied,
    // which would give 1.375. The jacket is owned but not worn and must not raise the result.
    Manager().EquipItem(Own("H", "Bellhop Cap"));
    Manager().EquipItem(Own("T", "Service Bell"));
    Own("B", "Bellhop Jacket");
    EXPECT_FLOAT_EQ(Manager().GetEquipmentProfit(), 1.35f);
}

} // namespace
