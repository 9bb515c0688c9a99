/*
 * Declares the function that adds the shop's column calculators.
 */
#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game
{

void RegisterShopCalculators(Db::CalculatorRegistry& _registry);

} // namespace QF::Game
