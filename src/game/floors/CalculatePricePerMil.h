#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::Stations::Production
{

// CentralAirport.PricePerMil: the cash one guest pays for one visit (a big integer).
class CalculatePricePerMil final : public Db::ColumnCalculator<Db::Value>
{
public:
    Db::Value Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::Stations::Production
