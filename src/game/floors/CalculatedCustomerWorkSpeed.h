#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::Stations::Production
{

// CentralAirport.CustomerWorkSpeed: seconds of one guest visit on the floor.
class CalculatedCustomerWorkSpeed final : public Db::ColumnCalculator<float>
{
public:
    float Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::Stations::Production
