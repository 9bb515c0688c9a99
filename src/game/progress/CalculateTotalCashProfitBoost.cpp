/*
 * Multiplies three independent cash-profit factors, each of which is 1 when its source contributes
 * nothing.
 */
#include "game/progress/CalculateTotalCashProfitBoost.h"

#include "game/items/CharacterItems.h"
#include "game/progress/ActiveBoosts.h"
#include "game/progress/RateProfit.h"

#include <DB_BoostType.h>

#include <algorithm>

namespace QF::Game::Components::PlayerProgress
{

namespace
{

constexpr float kPercent = 100.0f;

// The summed CurrentAP of the worn items; at most 1 counts as 1 more.
float EquipmentProfit()
{
    // With nothing summed, 0 becomes the neutral factor 1; a sum of 1.5 is used as it is.
    const float profit = MainCharacterInventory::EquippedProfitSum();
    return profit <= 1.0f ? profit + 1.0f : profit;
}

} // namespace

float CalculateTotalCashProfitBoost::Get(const Db::CalculatorContext& /*_context*/)
{
    const float boosts = ActiveBoostMultiplierProduct(DB_BoostType::E_CashProfit());
    const float equipment = EquipmentProfit();
    const float rating = RateProfit();
    const float ratingFactor = rating == 0.0f ? 1.0f : 1.0f + rating / kPercent;
    // Boosts of 2, equipment 1.5 and a rating of 10 give 2 * 1.5 * 1.1 = 3.3.
    return std::max(boosts * equipment * ratingFactor, 1.0f);
}

} // namespace QF::Game::Components::PlayerProgress
