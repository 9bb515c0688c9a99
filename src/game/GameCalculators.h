#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game
{

// Registers every calculator and formula function of the game's coded and formula columns.
// Each subsystem adds its own registration call in GameCalculators.cpp.
void RegisterGameCalculators(Db::CalculatorRegistry& _registry);

} // namespace QF::Game
