/*
 * Computes the coded columns of an inventory row each time one is read. Each Get first casts the
 * context's row and falls back to a fixed value if it is of another type. The level and XP columns
 * then take their number from LevelOf, CurrentAP picks a step's multiplier, and IsEquipped
 * searches the equipment slots. No calculator keeps state between reads.
 */
#include "game/items/MainCharacterItemColumns.h"

#include "game/items/ItemLevels.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemRarityUpgrade.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>

namespace QF::Game::Components::MainCharacterInventory
{

namespace
{

const DB_MainCharacterItemInventory* InventoryRowOf(const Db::CalculatorContext& _context)
{
    return dynamic_cast<const DB_MainCharacterItemInventory*>(&_context.Row);
}

constexpr float kProfitWithoutSteps = 1.0f;

} // namespace

std::int32_t CalculateMainCharacterItemLevel::Get(const Db::CalculatorContext& _context)
{
    const auto* row = InventoryRowOf(_context);
    return row != nullptr ? LevelOf(*row).Level : 1;
}

std::int32_t CalculateMainCharacterItemPrevLevelXp::Get(const Db::CalculatorContext& _context)
{
    const auto* row = InventoryRowOf(_context);
    return row != nullptr ? LevelOf(*row).PrevLevelXP : 0;
}

std::int32_t CalculateMainCharacterItemNextLevelXp::Get(const Db::CalculatorContext& _context)
{
    const auto* row = InventoryRowOf(_context);
    return row != nullptr ? LevelOf(*row).NextLevelXP : 0;
}

std::int32_t CalculateMainCharacterItemSalvageXp::Get(const Db::CalculatorContext& _context)
{
    const auto* row = InventoryRowOf(_context);
    if (row == nullptr)
        return 0;
    const std::int32_t experience = row->CurrentXP();
    // A row with no experience and a NextLevelXP of 125 gives 62; without usable steps that
    // becomes 0.
    return experience != 0 ? experience : LevelOf(*row).NextLevelXP / 2;
}

float CalculateMainCharacterItemCurrentAP::Get(const Db::CalculatorContext& _context)
{
    const auto* row = InventoryRowOf(_context);
    // The cast is made on the held item itself, not through CharacterItemOf, so a blueprint ends
    // up null here and does not take its product's multiplier.
    const auto item = row != nullptr ? std::dynamic_pointer_cast<DB_CharacterItem>(row->Item()) : nullptr;
    if (!item)
        return kProfitWithoutSteps;
    const auto steps = LevelStepsOf(*item);
    if (!steps || steps->empty())
        return kProfitWithoutSteps;
    const ItemLevel level = LevelOf(*steps, row->CurrentXP());
    // The index is in range because the steps are not empty and Level lies between 1 and their
    // count. An experience below the first threshold also has Level 1 and so uses the first step.
    return (*steps)[static_cast<std::size_t>(level.Level - 1)]->ProfitMultiplier();
}

bool CalculateMainCharacterItemEquipped::Get(const Db::CalculatorContext& _context)
{
    const auto* row = InventoryRowOf(_context);
    if (row == nullptr)
        return false;
    return DB_MainCharacterEquipment::FindEntity(
               [row](const DB_MainCharacterEquipment& _slot)
               { return Db::SameRow(_slot.EquippedCharacterItem().get(), row); }) != nullptr;
}

} // namespace QF::Game::Components::MainCharacterInventory
