/*
 * Looks up the XP threshold that follows the calculated player level.
 */
#include "game/progress/CalculateNextPlayerLevelXp.h"

#include <DB_PlayerLevel.h>

namespace QF::Game::Components::PlayerProgress
{

std::int32_t CalculateNextPlayerLevelXp::Get(const Db::CalculatorContext& _context)
{
    // Levels count from 1 and rows from 0, so level 2 indexes the third row.
    const auto level = _context.Row.Get<std::int32_t>("CurrentPlayerLevel");
    if (level >= DB_PlayerLevel::CountEntities())
        return -1;
    return Db::Value(DB_PlayerLevel::GetEntity(level)->XP()).ToInt();
}

} // namespace QF::Game::Components::PlayerProgress
