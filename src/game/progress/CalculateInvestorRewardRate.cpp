/*
 * Scales the base investor reward rate by the vault effect.
 */
#include "game/progress/CalculateInvestorRewardRate.h"

#include "game/progress/DefaultRows.h"
#include "game/progress/VaultEffect.h"

#include <DB_StatsBase.h>

namespace QF::Game::Components::PlayerProgress
{

float CalculateInvestorRewardRate::Get(const Db::CalculatorContext& /*_context*/)
{
    // Without an effect the base passes through unchanged; base 2 with effect 1.5 gives 3.
    return TimesVaultEffect(StatsBaseDefault().InvestorRewardRate(),
                            eVaultItemEffectType::InvestorRewardRate);
}

} // namespace QF::Game::Components::PlayerProgress
