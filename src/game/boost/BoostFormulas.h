#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game::Components::Boost
{

// Stand-in until the boosts subsystem is built: Boost.Multiplier and Boost.Duration read the row's base
// values, without vault effects.
void RegisterBoostFormulas(Db::CalculatorRegistry& _registry);

} // namespace QF::Game::Components::Boost
