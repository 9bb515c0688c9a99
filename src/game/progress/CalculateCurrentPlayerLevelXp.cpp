#include "game/progress/CalculateCurrentPlayerLevelXp.h"

#include <DB_PlayerLevel.h>

namespace QF::Game::Components::PlayerProgress
{

std::int32_t CalculateCurrentPlayerLevelXp::Get(const Db::CalculatorContext& _context)
{
    // Level 0 (Stars below the first threshold) has no threshold row.
    const auto level = _context.Row.Get<std::int32_t>("CurrentPlayerLevel");
    if (level < 1)
        return 0;
    return Db::Value(DB_PlayerLevel::GetEntity(level - 1)->XP()).ToInt();
}

} // namespace QF::Game::Components::PlayerProgress
