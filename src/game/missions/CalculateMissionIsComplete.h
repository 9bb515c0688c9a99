#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::Missions
{

// MissionData.IsCompleted: the completed amount has reached the required amount; false for a row of any
// other table.
class CalculateMissionIsComplete final : public Db::ColumnCalculator<bool>
{
public:
    bool Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::Missions
