/*
 * Checks which columns the save slots list for the item, loot box, vault and boost tables, and
 * that player state written to the "Default" slot can be rebuilt from its bytes. The first two
 * tests read the slot schemas: Entry gives a table's entry in a slot, or null when there is none,
 * and the column sets from Listed and StoredColumns are compared. The last test works on live
 * rows. It fills them, keeps their ids, saves and loads, then looks the rows up again, because
 * handles taken before the load must not be used after it.
 */
#include "support/GameWorldTest.h"
#include "support/PartSlots.h"

#include <DB_ActiveBoost.h>
#include <DB_Boost.h>
#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_LootBox.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_MainCharacterLootBoxInventory.h>
#include <DB_PlayerProgress.h>
#include <DB_VaultItem.h>
#include <db/Schema.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using ItemSaveSlotTest = GameWorldTest;
using PartSlots::Entry;
using PartSlots::Listed;
using PartSlots::StoredColumns;

// The tables of the character items, loot boxes, vault and boosts.
constexpr std::string_view kItemTables[] = {"Boost",
                                            "BoostOfferPopup",
                                            "BoostType",
                                            "CharacterItem",
                                            "CharacterItemBluePrint",
                                            "CharacterItemBuffType",
                                            "CharacterItemRarity",
                                            "CharacterItemType",
                                            "LootBox",
                                            "MainCharacterEquipment",
                                            "MainCharacterItemInventory",
                                            "MainCharacterLootBoxInventory",
                                            "VaultItem",
                                            "ActiveBoost",
                                            "CharacterItemCharacterBuffs",
                                            "CharacterItemRarityUpgrade",
                                            "CharacterItemWorkerBuffs",
                                            "LootBoxContent",
                                            "VaultItemUpgrade"};

// Rows of these three tables are made during play, so after a load they can come from the save
// alone. A stored column missing from the slot would be lost without any error, which is why the
// listed set must equal the stored set.
TEST_F(ItemSaveSlotTest, RunTimeTablesComeBackWithEveryStoredColumn)
{
    for (std::string_view table :
         {"ActiveBoost", "MainCharacterItemInventory", "MainCharacterLootBoxInventory"})
    {
        SCOPED_TRACE(table);
        const Db::SlotTableSchema* entry = Entry("Default", table);
        // A failed assertion ends the whole test, not just this pass, so the next line never reads
        // through a null entry.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->MissingRows, Db::eMissingRows::Create);
        EXPECT_EQ(Listed("Default", table), StoredColumns(table));
        EXPECT_EQ(Entry("Remote", table), nullptr);
    }
    // Rows of these two tables exist without being created, as the save test shows by using E_Head
    // and vault row 0 directly. The slot therefore lists just the one column that play changes.
    EXPECT_EQ(Listed("Default", "MainCharacterEquipment"), std::set<std::string>{"EquippedCharacterItem"});
    EXPECT_EQ(Listed("Default", "VaultItem"), std::set<std::string>{"CurrentUpgradeLevel"});
}

TEST_F(ItemSaveSlotTest, RemoteTunesDesignColumnsOnly)
{
    for (std::string_view table : kItemTables)
    {
        SCOPED_TRACE(table);
        const Db::SlotTableSchema* remote = Entry("Remote", table);
        // A table may be in both slots, as long as the two column sets do not meet.
        if (const Db::SlotTableSchema* state = Entry("Default", table))
        {
            // A remote value applied over the player's save must never touch the player's state.
            for (const std::string& column : Listed("Remote", table))
                EXPECT_EQ(Listed("Default", table).count(column), 0u) << column;
            EXPECT_TRUE(state->MissingRows == Db::eMissingRows::Create || table == "MainCharacterEquipment" ||
                        table == "VaultItem");
        }
        if (remote)
        {
            // Remote entries expect Drop where the run-time tables expect Create.
            EXPECT_EQ(remote->MissingRows, Db::eMissingRows::Drop);
            const std::set<std::string> stored = StoredColumns(table);
            for (const std::string& column : remote->Columns)
            {
                // A set's count is 0 or 1, so a listed column that the table does not store shows
                // up as 0.
                EXPECT_EQ(stored.count(column), 1u) << column;
                // Rows are looked up by name, as in GetEntity("Silver Crate") below, so a remote
                // value must not rename one.
                EXPECT_NE(column, "name");
            }
        }
    }
}

TEST_F(ItemSaveSlotTest, PlayerStateSurvivesASaveAndALoad)
{
    const auto progress = DB_PlayerProgress::E_Default();
    ASSERT_NE(progress, nullptr);
    // A fixed moment, not the clock, lets the loaded times be compared for equality.
    const Db::DateTime start = *Db::DateTime::FromParts(2026, 3, 1, 12, 0, 0, Db::eDateTimeKind::Local);

    const auto boost = DB_ActiveBoost::NewEntity(*progress);
    boost->SetBoost(DB_Boost::E_AdBoost());
    boost->SetStartTime(start);
    boost->SetEndTime(start.AddMinutes(5));
    // This boost gets parameters and no times, the first one times and no parameters, so together
    // they cover the optional columns.
    const auto oneTime = DB_ActiveBoost::NewEntity(*progress);
    oneTime->SetBoost(DB_Boost::E_Investor());
    oneTime->SetParameters(Db::Hashtable{{"Currency", std::string("Gem")}, {"Amount", std::int64_t{3}}});

    const auto hat = DB_MainCharacterItemInventory::NewEntity();
    hat->SetItem(DB_CharacterItem::GetEntity("Balcony Watcher"));
    hat->SetCurrentXP(120);
    hat->SetIsUserClicked(true);
    // A blueprint goes into the same Item column as the hat, so the load has to bring back the
    // right derived type. Its XP and click flag are left at their defaults.
    const auto blueprint = DB_MainCharacterItemInventory::NewEntity();
    blueprint->SetItem(DB_CharacterItemBluePrint::GetEntity("Concierge Hat Blueprint"));
    // Equipping is written on the equipment row alone; the hat's own IsEquipped is expected to
    // follow from it after the load.
    DB_MainCharacterEquipment::E_Head()->SetEquippedCharacterItem(hat);

    const auto box = DB_MainCharacterLootBoxInventory::NewEntity();
    box->SetLootBox(DB_LootBox::GetEntity("Silver Crate"));
    DB_VaultItem::GetEntity(0)->SetCurrentUpgradeLevel(2);

    // The ids are copied before the load because the row handles do not outlive it.
    const Db::DatabaseId boostId = boost->Id(), hatId = hat->Id(), blueprintId = blueprint->Id(),
                         boxId = box->Id();
    const std::vector<std::uint8_t> bytes = Db::GameDatabase::Instance().SaveSlot("Default");

    // The load rebuilds from the asset first, so everything below comes from the bytes.
    ASSERT_TRUE(Db::GameDatabase::Instance().LoadSlot("Default", bytes));
    EXPECT_FALSE(hat->IsValid());

    const auto boosts = DB_PlayerProgress::E_Default()->FillActiveBoost();
    ASSERT_EQ(boosts.size(), 2u);
    EXPECT_EQ(boosts[0]->Id(), boostId);
    EXPECT_EQ(boosts[0]->Boost()->name(), "AdBoost");
    EXPECT_EQ(boosts[0]->StartTime(), start);
    EXPECT_EQ(boosts[0]->EndTime(), start.AddMinutes(5));
    EXPECT_EQ(boosts[1]->Boost()->name(), "Investor");
    EXPECT_EQ(boosts[1]->Parameters().at("Amount"), Db::HashtableValue{std::int64_t{3}});

    // An exact count catches a row that was loaded twice as well as one that was lost.
    ASSERT_EQ(DB_MainCharacterItemInventory::CountEntities(), 2);
    const auto loadedHat = DB_MainCharacterItemInventory::GetEntity(hatId);
    ASSERT_NE(loadedHat, nullptr);
    ASSERT_NE(loadedHat->Item(), nullptr);
    EXPECT_EQ(loadedHat->Item()->name(), "Balcony Watcher");
    EXPECT_EQ(loadedHat->CurrentXP(), 120);
    EXPECT_TRUE(loadedHat->IsUserClicked());
    // The level columns are computed again from the loaded rows: 120 XP is level 2 of Common (0, 100, 300).
    EXPECT_TRUE(loadedHat->IsEquipped());
    EXPECT_EQ(loadedHat->CurrentLevel(), 2);
    const auto loadedBlueprint = DB_MainCharacterItemInventory::GetEntity(blueprintId);
    ASSERT_NE(loadedBlueprint, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<DB_CharacterItemBluePrint>(loadedBlueprint->Item()), nullptr);
    EXPECT_FALSE(loadedBlueprint->IsUserClicked());
    EXPECT_FALSE(loadedBlueprint->IsEquipped());
    EXPECT_EQ(loadedBlueprint->CurrentLevel(), 1);

    ASSERT_NE(DB_MainCharacterEquipment::E_Head()->EquippedCharacterItem(), nullptr);
    EXPECT_EQ(DB_MainCharacterEquipment::E_Head()->EquippedCharacterItem()->Id(), hatId);
    // The body slot was never filled, so its empty reference must come back as null.
    EXPECT_EQ(DB_MainCharacterEquipment::E_Body()->EquippedCharacterItem(), nullptr);

    ASSERT_EQ(DB_MainCharacterLootBoxInventory::CountEntities(), 1);
    EXPECT_EQ(DB_MainCharacterLootBoxInventory::GetEntity(0)->Id(), boxId);
    EXPECT_EQ(DB_MainCharacterLootBoxInventory::GetEntity(0)->LootBox()->name(), "Silver Crate");
    EXPECT_EQ(DB_VaultItem::GetEntity(0)->CurrentUpgradeLevel(), 2);
    // The untouched neighbour keeps -1, which shows that the saved level 2 went to row 0 alone.
    EXPECT_EQ(DB_VaultItem::GetEntity(1)->CurrentUpgradeLevel(), -1);
}

} // namespace
