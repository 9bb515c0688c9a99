/*
 * Picks the customers' walking speed from the vault effect or the base stats.
 */
#include "game/progress/CalculateCustomerWalkSpeed.h"

#include "game/progress/DefaultRows.h"
#include "game/progress/VaultEffect.h"

#include <DB_StatsBase.h>

namespace QF::Game::Components::PlayerProgress
{

float CalculateCustomerWalkSpeed::Get(const Db::CalculatorContext& /*_context*/)
{
    const auto effect = VaultEffect(eVaultItemEffectType::CustomerWalkSpeed);
    const auto base = StatsBaseDefault().CustomerWalkSpeed();
    // The effect replaces the base, it does not scale it: base 2 and effect 3 give 3.
    return effect ? static_cast<float>(*effect) : base;
}

} // namespace QF::Game::Components::PlayerProgress
