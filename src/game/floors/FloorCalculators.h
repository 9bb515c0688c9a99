#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game::Components::Stations::Production
{

// Registers the calculators of the floors' columns: prices per guest and per minute, the worker and guest
// work speeds and the active worker count.
void RegisterFloorCalculators(Db::CalculatorRegistry& _registry);

} // namespace QF::Game::Components::Stations::Production
