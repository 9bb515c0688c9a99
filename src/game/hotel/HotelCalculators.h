#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game
{

// Registers the calculators and formula functions of the hotel's economy: player progress and statistics,
// worker speeds, the income estimate, the floor columns and the chapter and stage formulas.
void RegisterHotelCalculators(Db::CalculatorRegistry& _registry);

} // namespace QF::Game
