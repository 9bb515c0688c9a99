/*
 * Derives completion from the row's two amounts at each call: 5 of 5 or 6 of 5 is complete, 4 of 5
 * is not.
 */
#include "game/missions/CalculateMissionIsComplete.h"

#include <DB_MissionData.h>

namespace QF::Game::Components::Missions
{

bool CalculateMissionIsComplete::Get(const Db::CalculatorContext& _context)
{
    const auto* mission = dynamic_cast<const DB_MissionData*>(&_context.Row);
    return mission != nullptr && mission->CompletedAmount() >= mission->RequiredAmount();
}

} // namespace QF::Game::Components::Missions
