#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// StatsPlayer.TipChance (percent): the vault effect, truncated, in place of the base chance.
class CalculateTipChance final : public Db::ColumnCalculator<std::int32_t>
{
public:
    std::int32_t Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
