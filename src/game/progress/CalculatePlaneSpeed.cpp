/*
 * Computes a worker's speed by collecting cards, boosts and the type's extra speed into one
 * additive factor, which then scales the equipment-adjusted base speed.
 */
#include "game/progress/CalculatePlaneSpeed.h"

#include "game/progress/ActiveBoosts.h"
#include "game/progress/EquipmentWalkFactor.h"
#include "game/stages/UsedUpgradeCards.h"

#include <DB_BoostType.h>
#include <DB_Plane.h>
#include <DB_PlaneType.h>
#include <DB_Stage.h>
#include <DB_StageUpgradeType.h>

namespace QF::Game::Components::PlayerProgress
{

float CalculatePlaneSpeed::Get(const Db::CalculatorContext& _context)
{
    const auto* worker = dynamic_cast<const DB_Plane*>(&_context.Row);
    const auto type = worker != nullptr ? worker->Type() : nullptr;
    if (!type)
        return 0.0f;
    const float baseSpeed = type->BaseSpeed();
    const auto stage = worker->Stage();
    // Without a stage the plain base speed is returned, with no equipment, boosts or extra speed
    // applied.
    if (!stage)
        return baseSpeed;

    // Cards match the worker's type by row name.
    std::vector<Stages::UpgradeCard> cards;
    Stages::AppendUsedCards(*stage, Stages::HasNameOfType(DB_StageUpgradeType::E_PlaneSpeed()), cards);
    // Starts at 1 so that a worker without bonuses keeps its speed.
    float cardFactor = 1.0f;
    for (const auto& card : cards)
        for (const auto& target : card.Objects)
            if (Db::RowAs<DB_PlaneType>(target) && target->Name() == type->Name())
                cardFactor += card.Value;

    const float speed = ApplyEquipmentWalkFactor(baseSpeed, eBuffHolder::Worker);
    const float boosts = ActiveBoostMultiplierSum(DB_BoostType::E_PlaneSpeed());
    // With speed 2, a card of 0.5, a boost of 1 and extra speed 0.25, this is 2.75 * 2 = 5.5.
    return (cardFactor + boosts + type->ExtraSpeed()) * speed;
}

} // namespace QF::Game::Components::PlayerProgress
