/*
 * Fills the calculator registry with the columns that inventory rows and blueprints compute in
 * code. Kit::AddCalculator makes one shared instance of each class and takes the value type from
 * what its Get returns.
 */
#include "game/items/ItemCalculators.h"

#include "game/items/CalculateCharacterItemBluePrintRarity.h"
#include "game/items/MainCharacterItemColumns.h"
#include "game/kit/Calculators.h"

namespace QF::Game::Components::MainCharacterInventory
{

void RegisterItemCalculators(Db::CalculatorRegistry& _registry)
{
    // The text is the registered key, separate from the class name, so renaming a class must leave
    // its text as it is.
    Kit::AddCalculator<CalculateMainCharacterItemEquipped>(_registry, "CalculateMainCharacterItemEquipped");
    Kit::AddCalculator<CalculateMainCharacterItemLevel>(_registry, "CalculateMainCharacterItemLevel");
    Kit::AddCalculator<CalculateMainCharacterItemNextLevelXp>(_registry,
                                                              "CalculateMainCharacterItemNextLevelXp");
    Kit::AddCalculator<CalculateMainCharacterItemPrevLevelXp>(_registry,
                                                              "CalculateMainCharacterItemPrevLevelXp");
    Kit::AddCalculator<CalculateMainCharacterItemSalvageXp>(_registry, "CalculateMainCharacterItemSalvageXp");
    // Registered as float because this Get returns float; changing a Get's return type also
    // changes the type its column is registered for.
    Kit::AddCalculator<CalculateMainCharacterItemCurrentAP>(_registry, "CalculateMainCharacterItemCurrentAP");
    Kit::AddCalculator<CalculateCharacterItemBluePrintRarity>(_registry,
                                                              "CalculateCharacterItemBluePrintRarity");
}

} // namespace QF::Game::Components::MainCharacterInventory
