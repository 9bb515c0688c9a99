#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game::Components::Vault
{

// Stand-in until the vault is built: VaultItem.IsUnlocked (CurrentUpgradeLevel 0 or more) and
// VaultItem.UnlockCost (the Cost of the first upgrade step as a big integer, the integer 0 without steps).
void RegisterVaultCalculators(Db::CalculatorRegistry& _registry);

} // namespace QF::Game::Components::Vault
