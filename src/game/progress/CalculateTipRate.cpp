#include "game/progress/CalculateTipRate.h"

#include "game/progress/DefaultRows.h"
#include "game/progress/VaultEffect.h"

#include <DB_StatsBase.h>

namespace QF::Game::Components::PlayerProgress
{

float CalculateTipRate::Get(const Db::CalculatorContext& /*_context*/)
{
    const auto effect = VaultEffect(eVaultItemEffectType::TipRate);
    const auto base = StatsBaseDefault().TipRate();
    return effect ? base * static_cast<float>(*effect) : base;
}

} // namespace QF::Game::Components::PlayerProgress
