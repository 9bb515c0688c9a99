#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::Stations::Production
{

// CentralAirport.ActivePlaneCount: the unlocked workers whose CentralAirport is the floor.
class CalculateActivePlaneCount final : public Db::ColumnCalculator<std::int32_t>
{
public:
    std::int32_t Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::Stations::Production
