#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// StatsPlayer.TotalCashBoostProfit: cash-profit boosts times equipment profit times the rating factor, at
// least 1.
class CalculateTotalCashProfitBoost final : public Db::ColumnCalculator<float>
{
public:
    float Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
