/*
 * Derives the player level from the Star balance by counting the thresholds it reaches; without a
 * Star row the level is 0.
 */
#include "game/progress/CalculateCurrentPlayerLevel.h"

#include <DB_CurrencyBalance.h>
#include <DB_PlayerLevel.h>

namespace QF::Game::Components::PlayerProgress
{

std::int32_t CalculateCurrentPlayerLevel::Get(const Db::CalculatorContext& /*_context*/)
{
    const auto star = DB_CurrencyBalance::E_Star();
    if (!star)
        return 0;
    const Db::BigInteger experience = star->Amount();
    std::int32_t level = 0;
    // Thresholds 0, 10 and 30 with 12 stars give level 2.
    DB_PlayerLevel::ForEachEntity([&](DB_PlayerLevel& _level)
                                  { level += _level.XP() <= experience ? 1 : 0; });
    return level;
}

} // namespace QF::Game::Components::PlayerProgress
