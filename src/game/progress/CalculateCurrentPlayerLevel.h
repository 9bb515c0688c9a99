#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// PlayerProgress.CurrentPlayerLevel: the number of PlayerLevel rows whose XP the Star balance reaches.
class CalculateCurrentPlayerLevel final : public Db::ColumnCalculator<std::int32_t>
{
public:
    std::int32_t Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
