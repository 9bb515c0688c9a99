#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game::Components::Challenges
{

// The computed columns of the daily events and challenges: DailyEvent.RemainingTime and the formula
// DailyChallenge.IsCompleted.
void RegisterChallengeCalculators(Db::CalculatorRegistry& _registry);

} // namespace QF::Game::Components::Challenges
