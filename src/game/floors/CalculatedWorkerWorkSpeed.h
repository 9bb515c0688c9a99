#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::Stations::Production
{

// CentralAirport.WorkerWorkSpeed: seconds of one worker job on the floor.
class CalculatedWorkerWorkSpeed final : public Db::ColumnCalculator<float>
{
public:
    float Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::Stations::Production
