#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// PlayerProgress.CurrentDay: whole days from FirstLoginTime to the local now, truncated toward zero; 0 while
// FirstLoginTime is unset.
class CalculateCurrentDay final : public Db::ColumnCalculator<std::int32_t>
{
public:
    std::int32_t Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
