#pragma once

#include <db/Calculator.h>
#include <db/Value.h>

namespace QF::Game::Components::MainCharacterInventory
{

// CharacterItemBluePrint's coded rarity: the rarity row of the item the blueprint forges; none for a
// blueprint without an item and for any other row.
class CalculateCharacterItemBluePrintRarity final : public Db::ColumnCalculator<Db::Value>
{
public:
    Db::Value Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::MainCharacterInventory
