/*
 * Scales the base tip rate by the vault effect.
 */
#include "game/progress/CalculateTipRate.h"

#include "game/progress/DefaultRows.h"
#include "game/progress/VaultEffect.h"

#include <DB_StatsBase.h>

namespace QF::Game::Components::PlayerProgress
{

float CalculateTipRate::Get(const Db::CalculatorContext& /*_context*/)
{
    // Base 0.5 with effect 3 gives 1.5; without an effect it stays 0.5.
    return TimesVaultEffect(StatsBaseDefault().TipRate(), eVaultItemEffectType::TipRate);
}

} // namespace QF::Game::Components::PlayerProgress
