#pragma once

#include <eVaultItemEffectType.h>

#include <optional>

namespace QF::Game::Components::PlayerProgress
{

// The vault effect of a kind: the Effect of the current upgrade of the first unlocked vault item (table
// order) whose Effect is _kind. None when there is no such item or its current upgrade is no upgrade row;
// a later item of the same kind is not looked at.
std::optional<double> VaultEffect(eVaultItemEffectType _kind);

// _base times the vault effect of _kind (narrowed to float, a float product); _base without one.
float TimesVaultEffect(float _base, eVaultItemEffectType _kind);

} // namespace QF::Game::Components::PlayerProgress
