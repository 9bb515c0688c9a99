#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game::Components::PlayerProgress
{

// Registers the calculators of player progress and statistics: chapter, stage, day and level, tips, the
// investor, the offline earnings and their income estimate, the cash profit boost and the walking and worker
// speeds.
void RegisterProgressCalculators(Db::CalculatorRegistry& _registry);

} // namespace QF::Game::Components::PlayerProgress
