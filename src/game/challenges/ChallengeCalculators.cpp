/*
 * Binds computed columns to the code behind them, one through a calculator class and one through a
 * lambda over the row.
 */
#include "game/challenges/ChallengeCalculators.h"

#include "game/challenges/CalculateRemainingTime.h"
#include "game/kit/Calculators.h"

#include <DB_DailyChallenge.h>
#include <db/Calculator.h>

namespace QF::Game::Components::Challenges
{

void RegisterChallengeCalculators(Db::CalculatorRegistry& _registry)
{
    Kit::AddCalculator<CalculateRemainingTime>(_registry,
                                               "QF.Game.Components.Challenges.CalculateRemainingTime");
    _registry.Register<bool>("DailyChallenge.IsCompleted",
                             [](const Db::CalculatorContext& _context)
                             {
                                 // A reference cast throws std::bad_cast for a row of another type
                                 // instead of yielding null.
                                 const auto& challenge = dynamic_cast<const DB_DailyChallenge&>(_context.Row);
                                 // 5 of 5 counts as completed, and so does a requirement of 0.
                                 return challenge.CompletedAmount() >= challenge.RequiredAmount();
                             });
}

} // namespace QF::Game::Components::Challenges
