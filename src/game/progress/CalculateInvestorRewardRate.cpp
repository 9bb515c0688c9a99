#include "game/progress/CalculateInvestorRewardRate.h"

#include "game/progress/DefaultRows.h"
#include "game/progress/VaultEffect.h"

#include <DB_StatsBase.h>

namespace QF::Game::Components::PlayerProgress
{

float CalculateInvestorRewardRate::Get(const Db::CalculatorContext& /*_context*/)
{
    const auto effect = VaultEffect(eVaultItemEffectType::InvestorRewardRate);
    const auto base = StatsBaseDefault().InvestorRewardRate();
    return effect ? base * static_cast<float>(*effect) : base;
}

} // namespace QF::Game::Components::PlayerProgress
