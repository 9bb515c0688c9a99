#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::Stations::Production
{

// CentralAirport.PricePerMinute: PricePerMil times the statistics' PricePerMinuteMultiplier (a big integer).
class CalculatePricePerMinute final : public Db::ColumnCalculator<Db::Value>
{
public:
    Db::Value Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::Stations::Production
