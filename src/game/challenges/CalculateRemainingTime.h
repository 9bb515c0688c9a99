#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::Challenges
{

// DailyEvent.RemainingTime, the time left in the current game day as a time span: FirstLoginTime +
// (CurrentDay + 1) days - the local now, with the day read anew at every read. The same for every row (the
// row is not read); after the first start it lies in (0, 24 h] and starts again near 24 h at each day mark.
class CalculateRemainingTime final : public Db::ColumnCalculator<Db::Value>
{
public:
    Db::Value Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::Challenges
