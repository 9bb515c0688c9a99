#include "game/progress/CalculateTotalCashProfitBoost.h"

#include "game/progress/ActiveBoosts.h"
#include "game/progress/RateProfit.h"

#include <DB_BoostType.h>
#include <DB_CharacterItem.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>

#include <algorithm>

namespace QF::Game::Components::PlayerProgress
{

namespace
{

constexpr float kPercent = 100.0f;

// Sum of CurrentAP over the equipment slots that hold a character item; at most 1 counts as 1 more.
float EquipmentProfit()
{
    float profit = 0.0f;
    DB_MainCharacterEquipment::ForEachEntity(
        [&profit](DB_MainCharacterEquipment& _slot)
        {
            const auto inventory = _slot.EquippedCharacterItem();
            if (inventory && std::dynamic_pointer_cast<DB_CharacterItem>(inventory->Item()))
                profit += inventory->CurrentAP();
        });
    return profit <= 1.0f ? profit + 1.0f : profit;
}

} // namespace

float CalculateTotalCashProfitBoost::Get(const Db::CalculatorContext& /*_context*/)
{
    const float boosts = ActiveBoostMultiplierProduct(DB_BoostType::E_CashProfit());
    const float equipment = EquipmentProfit();
    const float rating = RateProfit();
    const float ratingFactor = rating == 0.0f ? 1.0f : 1.0f + rating / kPercent;
    return std::max(boosts * equipment * ratingFactor, 1.0f);
}

} // namespace QF::Game::Components::PlayerProgress
