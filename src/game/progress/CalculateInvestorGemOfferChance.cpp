/*
 * Picks the investor's gem offer chance from the vault effect or the base stats.
 */
#include "game/progress/CalculateInvestorGemOfferChance.h"

#include "game/progress/DefaultRows.h"
#include "game/progress/VaultEffect.h"

#include <DB_StatsBase.h>

namespace QF::Game::Components::PlayerProgress
{

float CalculateInvestorGemOfferChance::Get(const Db::CalculatorContext& /*_context*/)
{
    const auto effect = VaultEffect(eVaultItemEffectType::InvestorGemOfferChance);
    const auto base = StatsBaseDefault().InvestorGemOfferChance();
    // The inner cast drops the fraction before the result becomes a float, so an effect of 12.9
    // gives 12.
    return effect ? static_cast<float>(static_cast<std::int32_t>(*effect)) : static_cast<float>(base);
}

} // namespace QF::Game::Components::PlayerProgress
