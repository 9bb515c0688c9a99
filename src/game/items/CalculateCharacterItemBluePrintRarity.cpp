/*
 * Follows two links, from blueprint to item to rarity, and carries a null through each step, so a
 * single test at the end covers a row of another type, a missing item and a missing rarity.
 */
#include "game/items/CalculateCharacterItemBluePrintRarity.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_CharacterItemRarity.h>

namespace QF::Game::Components::MainCharacterInventory
{

Db::Value CalculateCharacterItemBluePrintRarity::Get(const Db::CalculatorContext& _context)
{
    const auto* blueprint = dynamic_cast<const DB_CharacterItemBluePrint*>(&_context.Row);
    const auto item = blueprint != nullptr ? blueprint->CharacterItem() : nullptr;
    const auto rarity = item ? item->CharacterItemRarity() : nullptr;
    if (!rarity)
        return {};
    return Db::RowPtr(rarity);
}

} // namespace QF::Game::Components::MainCharacterInventory
