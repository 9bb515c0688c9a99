/*
 * Computes the main plane's speed from its own row: equipment scales the base first, then the
 * summed boosts scale that result.
 */
#include "game/progress/CalculateMainPlaneSpeed.h"

#include "game/progress/ActiveBoosts.h"
#include "game/progress/EquipmentWalkFactor.h"

#include <DB_BoostType.h>
#include <DB_MainPlaneStats.h>

namespace QF::Game::Components::PlayerProgress
{

float CalculateMainPlaneSpeed::Get(const Db::CalculatorContext& _context)
{
    const auto* stats = dynamic_cast<const DB_MainPlaneStats*>(&_context.Row);
    if (stats == nullptr)
        return 0.0f;
    const float speed = ApplyEquipmentWalkFactor(stats->BaseMainPlaneSpeed(), eBuffHolder::MainCharacter);
    const float boosts = ActiveBoostMultiplierSum(DB_BoostType::E_PlaneSpeed());
    // Boosts add up before scaling: two of 0.5 double the speed, and none leaves a factor of 1.
    return speed * (boosts + 1.0f);
}

} // namespace QF::Game::Components::PlayerProgress
