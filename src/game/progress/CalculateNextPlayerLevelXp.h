#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// PlayerProgress.NextPlayerLevelXp: the XP threshold of the next level; -1 at the last level.
class CalculateNextPlayerLevelXp final : public Db::ColumnCalculator<std::int32_t>
{
public:
    std::int32_t Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
