/*
 * Tests the calculated columns of an inventory row (level, thresholds, salvage experience, profit,
 * worn or not) and the rarity column of a blueprint. The parameterized test builds its own rarity,
 * steps and item, puts the item or a blueprint of it into a new row and reads the columns through
 * the normal getters, so its numbers do not depend on the shipped data. The other tests use
 * shipped items, or call the calculators directly with a row of the wrong table to reach their
 * fallbacks. The last one rebuilds the database and searches the log for columns that have no
 * calculator.
 */
#include "game/items/CalculateCharacterItemBluePrintRarity.h"
#include "game/items/MainCharacterItemColumns.h"
#include "support/CaseName.h"
#include "support/GameWorldTest.h"
#include "support/LogCapture.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_CharacterItemRarity.h>
#include <DB_CharacterItemRarityUpgrade.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{

using TestSupport::PrintTo;

// One level step: the experience at which it is reached and the profit fraction at that level.
struct Step
{
    // The threshold is inclusive: with a step at 100, an experience of 99 is still level 1 and 100
    // is level 2.
    std::int32_t XP;
    float Profit;
};

// The Parts' examples: four steps, and three steps.
const std::vector<Step> kFourSteps = {{0, 0.05f}, {100, 0.08f}, {300, 0.12f}, {600, 0.2f}};
// Ends at 250 with a different spacing, so a result tied to four steps or to the numbers above
// would show up.
const std::vector<Step> kThreeSteps = {{0, 0.1f}, {100, 0.2f}, {250, 0.35f}};

// What the inventory row under test holds; the test's switch turns it into a SetItem call, or into
// none for Nothing.
enum class eHeld
{
    Item,
    BluePrint,
    Nothing,
    ItemWithoutRarity,
};

// The defaults from Level on are the results for a row without usable steps: level 1, no
// thresholds, no salvage and a profit of 1. A case therefore names only the values that differ.
struct LevelCase
{
    const char* Name;
    std::vector<Step> Steps;
    std::int32_t XP = 0;
    eHeld Held = eHeld::Item;
    std::int32_t Level = 1;
    // Threshold of the level already reached; stays 0 when not even the first step is reached.
    std::int32_t Prev = 0;
    // First threshold above the experience in list order. When none is left it is that of the last
    // step, so at the top it equals Prev.
    std::int32_t Next = 0;
    // The row's own experience, or half of the next threshold when it has none: 0 of 100 gives 50,
    // but 10 of 50 gives 10.
    std::int32_t Salvage = 0;
    // The fraction of the current step. Without a step, and for a blueprint, it is 1.
    float Profit = 1.0f;
};

class ItemLevelColumnTest : public GameWorldTest, public ::testing::WithParamInterface<LevelCase>
{
protected:
    // An item of its own rarity whose steps are `_steps` (none at all when empty).
    static DB_CharacterItem::Ptr ItemWithSteps(const std::vector<Step>& _steps)
    {
        // A rarity of its own keeps the shipped steps out of the result and leaves the shipped
        // rarities unchanged.
        const auto rarity = DB_CharacterItemRarity::NewEntity();
        // The steps are added in the given order and not sorted, which the case with unordered
        // steps depends on.
        for (const Step& step : _steps)
            DB_CharacterItemRarityUpgrade::NewEntity(*rarity,
                                                     [&step](DB_CharacterItemRarityUpgrade& _row)
                                                     {
                                                         _row.SetXP(step.XP);
                                                         _row.SetProfitMultiplier(step.Profit);
                                                     });
        return DB_CharacterItem::NewEntity([&rarity](DB_CharacterItem& _row)
                                           { _row.SetCharacterItemRarity(rarity); });
    }
};

TEST_P(ItemLevelColumnTest, ColumnsFollowTheStepsOfTheRarity)
{
    const LevelCase& test = GetParam();
    // Built for each case, even where the row will not hold it; those cases then show that steps
    // which the row does not lead to have no effect.
    const auto item = ItemWithSteps(test.Steps);
    const auto row = DB_MainCharacterItemInventory::NewEntity();
    row->SetCurrentXP(test.XP);
    switch (test.Held)
    {
    case eHeld::Item:
        row->SetItem(item);
        break;
    case eHeld::BluePrint:
        // The row reaches the steps through one more link, from the blueprint to its product and
        // on to the product's rarity.
        row->SetItem(DB_CharacterItemBluePrint::NewEntity([&item](DB_CharacterItemBluePrint& _blueprint)
                                                          { _blueprint.SetCharacterItem(item); }));
        break;
    case eHeld::ItemWithoutRarity:
        // This item is new and has no rarity, so the chain breaks one link before the steps.
        row->SetItem(DB_CharacterItem::NewEntity());
        break;
    case eHeld::Nothing:
        break;
    }

    EXPECT_EQ(row->CurrentLevel(), test.Level);
    EXPECT_EQ(row->PrevLevelXP(), test.Prev);
    EXPECT_EQ(row->NextLevelXP(), test.Next);
    EXPECT_EQ(row->SalvageXP(), test.Salvage);
    EXPECT_FLOAT_EQ(row->CurrentAP(), test.Profit);
    // No case puts the row into an equipment slot, so holding an item alone must not count as
    // wearing it.
    EXPECT_FALSE(row->IsEquipped());
}

// With steps 0/100/250 and 120 experience, the first two are reached: level 2, previous 100, next
// 250, salvage 120, profit 0.2. Below a first step of 50, an experience of 10 still gives level 1
// and that step's profit, but a previous threshold of 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, ItemLevelColumnTest,
    ::testing::ValuesIn(std::vector<LevelCase>{
        // Four steps 0/100/300/600.
        {.Name = "NewItem", .Steps = kFourSteps, .Next = 100, .Salvage = 50, .Profit = 0.05f},
        {.Name = "JustBelowLevel2",
         .Steps = kFourSteps,
         .XP = 99,
         .Next = 100,
         .Salvage = 99,
         .Profit = 0.05f},
        {.Name = "AtLevel2",
         .Steps = kFourSteps,
         .XP = 100,
         .Level = 2,
         .Prev = 100,
         .Next = 300,
         .Salvage = 100,
         .Profit = 0.08f},
        {.Name = "AtTheTop",
         .Steps = kFourSteps,
         .XP = 600,
         .Level = 4,
         .Prev = 600,
         .Next = 600,
         .Salvage = 600,
         .Profit = 0.2f},
        {.Name = "BeyondTheTop",
         .Steps = kFourSteps,
         .XP = 5000,
         .Level = 4,
         .Prev = 600,
         .Next = 600,
         .Salvage = 5000,
         .Profit = 0.2f},
        {.Name = "BluePrintFollowsItsProductButGivesProfit1",
         .Steps = kFourSteps,
         .Held = eHeld::BluePrint,
         .Next = 100,
         .Salvage = 50,
         .Profit = 1.0f},
        // Three steps 0/100/250.
        {.Name = "ThreeStepsNewItem", .Steps = kThreeSteps, .Next = 100, .Salvage = 50, .Profit = 0.1f},
        {.Name = "ThreeStepsAt120",
         .Steps = kThreeSteps,
         .XP = 120,
         .Level = 2,
         .Prev = 100,
         .Next = 250,
         .Salvage = 120,
         .Profit = 0.2f},
        {.Name = "ThreeStepsBeyondTheTop",
         .Steps = kThreeSteps,
         .XP = 300,
         .Level = 3,
         .Prev = 250,
         .Next = 250,
         .Salvage = 300,
         .Profit = 0.35f},
        {.Name = "HalfOfAnOddStepRoundsDown",
         .Steps = {{0, 0.1f}, {101, 0.2f}},
         .Next = 101,
         .Salvage = 50,
         .Profit = 0.1f},
        {.Name = "BelowTheFirstStep",
         .Steps = {{50, 0.1f}, {100, 0.2f}},
         .XP = 10,
         .Next = 50,
         .Salvage = 10,
         .Profit = 0.1f},
        // 150 reaches steps 0 and 2 but not 1: the scan runs on past the first step it misses.
        {.Name = "UnorderedStepsTakeTheLastReached",
         .Steps = {{0, 0.1f}, {300, 0.2f}, {100, 0.3f}},
         .XP = 150,
         .Level = 3,
         .Prev = 100,
         .Next = 300,
         .Salvage = 150,
         .Profit = 0.3f},
        {.Name = "NoSteps", .Steps = {}, .Profit = 1.0f},
        {.Name = "NoStepsWithExperience", .Steps = {}, .XP = 40, .Salvage = 40, .Profit = 1.0f},
        {.Name = "ItemWithoutRarity", .Steps = kFourSteps, .Held = eHeld::ItemWithoutRarity, .Profit = 1.0f},
        {.Name = "RowHoldingNothing", .Steps = kFourSteps, .Held = eHeld::Nothing, .Profit = 1.0f},
    }),
    TestSupport::CaseName());

using ItemColumnTest = GameWorldTest;

// Calls the calculators directly, since a getter of the inventory row could not hand them a row of
// another table.
TEST_F(ItemColumnTest, AContextWithoutAnInventoryRowGivesOneZeroOrFalse)
{
    using namespace QF::Game::Components::MainCharacterInventory;
    const auto other = DB_CharacterItem::GetEntity(0);
    // One context serves all six calls although it names the level column: the fallback depends on
    // the row's type.
    const Db::CalculatorContext context{DB_MainCharacterItemInventory::Col_CurrentLevel(), *other};
    EXPECT_EQ(CalculateMainCharacterItemLevel().Get(context), 1);
    EXPECT_EQ(CalculateMainCharacterItemPrevLevelXp().Get(context), 0);
    EXPECT_EQ(CalculateMainCharacterItemNextLevelXp().Get(context), 0);
    EXPECT_EQ(CalculateMainCharacterItemSalvageXp().Get(context), 0);
    EXPECT_FLOAT_EQ(CalculateMainCharacterItemCurrentAP().Get(context), 1.0f);
    EXPECT_FALSE(CalculateMainCharacterItemEquipped().Get(context));
}

TEST_F(ItemColumnTest, IsEquippedFollowsTheSlotsAtEveryRead)
{
    // Two rows hold the same item, so the test can tell a comparison of inventory rows from one of
    // items.
    const auto row = DB_MainCharacterItemInventory::NewEntity();
    row->SetItem(DB_CharacterItem::GetEntity("Service Bell"));
    const auto other = DB_MainCharacterItemInventory::NewEntity();
    other->SetItem(DB_CharacterItem::GetEntity("Service Bell"));
    EXPECT_FALSE(row->IsEquipped());

    DB_MainCharacterEquipment::E_Tool_Right()->SetEquippedCharacterItem(row);
    EXPECT_TRUE(row->IsEquipped());
    EXPECT_FALSE(other->IsEquipped()) << "the same item in another row is not worn";
    // Clearing the slot must show at the next read, with no change to the inventory row itself.
    DB_MainCharacterEquipment::E_Tool_Right()->SetEquippedCharacterItem(nullptr);
    EXPECT_FALSE(row->IsEquipped());
}

TEST_F(ItemColumnTest, ABluePrintsRarityIsItsProductsRarity)
{
    // Turns the column's value into a row pointer, which is null when the column has no rarity to
    // give.
    const auto rarity = [](const DB_CharacterItemBluePrint::Ptr& _blueprint)
    { return _blueprint->CharacterItemRarity().ToRow(); };
    const auto hat = DB_CharacterItemBluePrint::GetEntity("Concierge Hat Blueprint");
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(Db::SameRow(rarity(hat), DB_CharacterItemRarity::E_Rare()));

    const auto empty = DB_CharacterItemBluePrint::NewEntity();
    EXPECT_EQ(rarity(empty), nullptr) << "a blueprint without an item";
    // The same blueprint now gets past its missing item and fails one link later, at the item's
    // missing rarity.
    empty->SetCharacterItem(DB_CharacterItem::NewEntity());
    EXPECT_EQ(rarity(empty), nullptr) << "an item without a rarity";

    using QF::Game::Components::MainCharacterInventory::CalculateCharacterItemBluePrintRarity;
    const Db::CalculatorContext context{DB_MainCharacterItemInventory::Col_CurrentLevel(),
                                        *DB_CharacterItem::GetEntity("Concierge Hat")};
    // Uses the item and not the blueprint of that name: even a row that has a rarity gives none
    // here, as it is of the wrong table.
    EXPECT_TRUE(CalculateCharacterItemBluePrintRarity().Get(context).IsNone()) << "not a blueprint";
}

TEST_F(ItemColumnTest, NoItemOrBluePrintColumnIsLeftWithoutItsCalculator)
{
    // Has to exist before the database is rebuilt, or the messages written during the rebuild
    // would be missed.
    QF::Tests::LogCapture log;
    // Columns reported earlier in the same process would otherwise stay silent, and the test would
    // pass without proof.
    Db::CalculatorRegistry::ForgetReportedUnbound();
    Db::GameDatabase::ResetInstance();
    Db::GameDatabase::Instance();
    for (const auto& [type, line] : log.Lines)
    {
        // The trailing dot ties the match to a column of this table. Other log lines are ignored,
        // so unrelated messages do not fail the test.
        EXPECT_EQ(line.find("MainCharacterItemInventory."), std::string::npos) << line;
        EXPECT_EQ(line.find("CharacterItemBluePrint."), std::string::npos) << line;
    }
}

} // namespace
