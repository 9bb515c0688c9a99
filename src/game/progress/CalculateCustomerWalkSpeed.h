#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// StatsPlayer.CustomerWalkSpeed: the vault effect in place of the base walking speed.
class CalculateCustomerWalkSpeed final : public Db::ColumnCalculator<float>
{
public:
    float Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
