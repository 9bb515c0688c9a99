/*
 * Picks the tip chance from the vault effect or the base stats.
 */
#include "game/progress/CalculateTipChance.h"

#include "game/progress/DefaultRows.h"
#include "game/progress/VaultEffect.h"

#include <DB_StatsBase.h>

namespace QF::Game::Components::PlayerProgress
{

std::int32_t CalculateTipChance::Get(const Db::CalculatorContext& /*_context*/)
{
    const auto effect = VaultEffect(eVaultItemEffectType::TipChance);
    const auto base = StatsBaseDefault().TipChance();
    // The cast truncates, so an effect of 7.8 gives 7; an effect of 0 still replaces the base.
    return effect ? static_cast<std::int32_t>(*effect) : base;
}

} // namespace QF::Game::Components::PlayerProgress
