#include "game/progress/CalculateOfflineEarningMaxMinute.h"

#include "game/progress/DefaultRows.h"
#include "game/progress/VaultEffect.h"

#include <DB_StatsBase.h>

namespace QF::Game::Components::PlayerProgress
{

float CalculateOfflineEarningMaxMinute::Get(const Db::CalculatorContext& /*_context*/)
{
    const auto effect = VaultEffect(eVaultItemEffectType::OfflineEarningMaxMinute);
    const auto base = StatsBaseDefault().OfflineEarningMaxMinute();
    return effect ? base * static_cast<float>(*effect) : base;
}

} // namespace QF::Game::Components::PlayerProgress
