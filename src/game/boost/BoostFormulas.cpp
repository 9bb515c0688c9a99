/*
 * Registers two float calculators that return a boost row's base multiplier and base duration
 * unchanged.
 */
#include "game/boost/BoostFormulas.h"

#include <DB_Boost.h>
#include <db/Calculator.h>

namespace QF::Game::Components::Boost
{

void RegisterBoostFormulas(Db::CalculatorRegistry& _registry)
{
    // The cast is to a reference, so a row of another type throws std::bad_cast instead of
    // yielding null.
    _registry.Register<float>("Boost.Multiplier", [](const Db::CalculatorContext& _context)
                              { return dynamic_cast<const DB_Boost&>(_context.Row).BaseMultiplier(); });
    _registry.Register<float>("Boost.Duration", [](const Db::CalculatorContext& _context)
                              { return dynamic_cast<const DB_Boost&>(_context.Row).BaseDuration(); });
}

} // namespace QF::Game::Components::Boost
