#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// StatsPlayer.OfflineEarningMaxMinute: the base cap in minutes times the vault effect.
class CalculateOfflineEarningMaxMinute final : public Db::ColumnCalculator<float>
{
public:
    float Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
