/*
 * Registers two calculators that work out a vault item's values from the row in their context.
 */
#include "game/vault/VaultCalculators.h"

#include <DB_VaultItem.h>
#include <DB_VaultItemUpgrade.h>
#include <db/Calculator.h>

#include <cstdint>

namespace QF::Game::Components::Vault
{

void RegisterVaultCalculators(Db::CalculatorRegistry& _registry)
{
    // The cast is to a reference, so a row of another type throws instead of giving false.
    _registry.Register<bool>(
        "CalculateIsUnlocked", [](const Db::CalculatorContext& _context)
        { return dynamic_cast<const DB_VaultItem&>(_context.Row).CurrentUpgradeLevel() >= 0; });
    _registry.Register<Db::Value>("CalculateUnlockCost",
                                  [](const Db::CalculatorContext& _context) -> Db::Value
                                  {
                                      const auto steps =
                                          dynamic_cast<const DB_VaultItem&>(_context.Row).ItemUpgrade();
                                      // The order matters: the list must exist before it is asked
                                      // for its size, and hold an entry before the first is read.
                                      if (!steps || steps->empty() || !steps->front())
                                          return std::int32_t{0};
                                      return steps->front()->Cost();
                                  });
}

} // namespace QF::Game::Components::Vault
