#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// MainPlaneStats.CurrentMainPlaneSpeed: base speed, equipment walk buffs and PlaneSpeed boosts; 0 for another
// row.
class CalculateMainPlaneSpeed final : public Db::ColumnCalculator<float>
{
public:
    float Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
