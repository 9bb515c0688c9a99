/*
 * Scales the base cap on offline earning minutes by the vault effect.
 */
#include "game/progress/CalculateOfflineEarningMaxMinute.h"

#include "game/progress/DefaultRows.h"
#include "game/progress/VaultEffect.h"

#include <DB_StatsBase.h>

namespace QF::Game::Components::PlayerProgress
{

float CalculateOfflineEarningMaxMinute::Get(const Db::CalculatorContext& /*_context*/)
{
    // A base of 120 minutes with effect 2 gives 240; without an effect it stays 120.
    return TimesVaultEffect(StatsBaseDefault().OfflineEarningMaxMinute(),
                            eVaultItemEffectType::OfflineEarningMaxMinute);
}

} // namespace QF::Game::Components::PlayerProgress
