#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game::Components::MainCharacterInventory
{

// The coded columns of the inventory rows and the blueprints' rarity.
void RegisterItemCalculators(Db::CalculatorRegistry& _registry);

} // namespace QF::Game::Components::MainCharacterInventory
