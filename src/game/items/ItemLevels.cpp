/*
 * Finds the level that an amount of experience reaches on the steps of an item's rarity. The
 * lookup goes from inventory row to character item to rarity to step list, and a missing link ends
 * it with none. LevelOf for a row turns that into the default ItemLevel, so its callers need no
 * check of their own.
 */
#include "game/items/ItemLevels.h"

#include "game/items/CharacterItems.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemRarity.h>
#include <DB_CharacterItemRarityUpgrade.h>
#include <DB_MainCharacterItemInventory.h>

namespace QF::Game::Components::MainCharacterInventory
{

Db::OptionalTypedRowList<DB_CharacterItemRarityUpgrade>
LevelStepsOf(const DB_MainCharacterItemInventory& _row)
{
    const auto item = CharacterItemOf(&_row);
    if (!item)
        return std::nullopt;
    return LevelStepsOf(*item);
}

Db::OptionalTypedRowList<DB_CharacterItemRarityUpgrade> LevelStepsOf(const DB_CharacterItem& _item)
{
    const auto rarity = _item.CharacterItemRarity();
    if (!rarity)
        return std::nullopt;
    return rarity->CharacterItemRarityUpgrade();
}

// With thresholds 0, 100 and 300, an experience of 150 gives Level 2, PrevLevelXP 100 and
// NextLevelXP 300.
ItemLevel LevelOf(const LevelSteps& _steps, std::int32_t _experience)
{
    ItemLevel level;
    bool above = false;
    for (std::size_t i = 0; i < _steps.size(); ++i)
    {
        const std::int32_t threshold = _steps[i]->XP();
        // Reaching a threshold exactly counts: 100 is already Level 2 in that example.
        if (_experience >= threshold)
        {
            level.Level = static_cast<std::int32_t>(i) + 1;
            level.PrevLevelXP = threshold;
        }
        else if (!above)
        {
            level.NextLevelXP = threshold;
            above = true;
        }
    }
    if (!above && !_steps.empty())
        level.NextLevelXP = _steps.back()->XP();
    return level;
}

ItemLevel LevelOf(const DB_MainCharacterItemInventory& _row)
{
    const auto steps = LevelStepsOf(_row);
    if (!steps || steps->empty())
        return {};
    return LevelOf(*steps, _row.CurrentXP());
}

} // namespace QF::Game::Components::MainCharacterInventory
