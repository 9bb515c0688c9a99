#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// PlayerProgress.CurrentPlayerLevelXp: the XP threshold of the current level; 0 below the first level.
class CalculateCurrentPlayerLevelXp final : public Db::ColumnCalculator<std::int32_t>
{
public:
    std::int32_t Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
