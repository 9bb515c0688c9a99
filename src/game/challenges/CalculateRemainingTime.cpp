/*
 * Works out a column value from the default player progress row and the local clock, keeping
 * nothing between reads.
 */
#include "game/challenges/CalculateRemainingTime.h"

#include "core/utilities/LocalNow.h"

#include <DB_PlayerProgress.h>

namespace QF::Game::Components::Challenges
{

Db::Value CalculateRemainingTime::Get(const Db::CalculatorContext& /*_context*/)
{
    const auto progress = DB_PlayerProgress::E_Default();
    // On CurrentDay 0, five hours after FirstLoginTime, this gives 24 h - 5 h = 19 h.
    return progress->FirstLoginTime().AddDays(progress->CurrentDay() + 1) - Core::Utilities::LocalNow();
}

} // namespace QF::Game::Components::Challenges
