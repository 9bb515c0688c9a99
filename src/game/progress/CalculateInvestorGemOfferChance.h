#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// StatsPlayer.InvestorGemOfferChance (whole percent): the vault effect, truncated, in place of the base.
class CalculateInvestorGemOfferChance final : public Db::ColumnCalculator<float>
{
public:
    float Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
