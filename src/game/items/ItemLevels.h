#pragma once

#include <db/TypedRows.h>

#include <cstdint>

class DB_CharacterItem;
class DB_CharacterItemRarityUpgrade;
class DB_MainCharacterItemInventory;

namespace QF::Game::Components::MainCharacterInventory
{

using LevelSteps = Db::TypedRowList<DB_CharacterItemRarityUpgrade>;

// Where an amount of experience stands on a rarity's level steps.
struct ItemLevel
{
    // 1 + the index of the last step reached; 1 when none is reached.
    std::int32_t Level = 1;
    // XP of that last step reached; 0 when none is reached.
    std::int32_t PrevLevelXP = 0;
    // XP of the first step above the experience; the last step's XP once every step is reached.
    std::int32_t NextLevelXP = 0;
};

// The level steps of what an inventory row holds: the steps of its character item's rarity (a
// blueprint's product's). None when the row holds neither kind, the item has no rarity or the rarity
// no steps.
Db::OptionalTypedRowList<DB_CharacterItemRarityUpgrade>
LevelStepsOf(const DB_MainCharacterItemInventory& _row);
// The steps of the item's rarity; none without a rarity or steps.
Db::OptionalTypedRowList<DB_CharacterItemRarityUpgrade> LevelStepsOf(const DB_CharacterItem& _item);

// `_experience` on `_steps` (not empty). Every step is scanned: with thresholds out of order the last one
// reached wins.
ItemLevel LevelOf(const LevelSteps& _steps, std::int32_t _experience);
// The row's level columns; {1, 0, 0} without usable steps.
ItemLevel LevelOf(const DB_MainCharacterItemInventory& _row);

} // namespace QF::Game::Components::MainCharacterInventory
