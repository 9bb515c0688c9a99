#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// StatsPlayer.TipRate: the base rate times the vault effect.
class CalculateTipRate final : public Db::ColumnCalculator<float>
{
public:
    float Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
