#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::PlayerProgress
{

// StatsPlayer.OfflineEarningRewardPerMinute: the estimated cash income per minute (a big integer), drawn anew
// on every read from the guests alive (or a chapter start's floor, see GuestCountFloor) and the first-floor
// prices of the current chapter's unlocked stages.
class CalculateOfflineEarningRewardPerMinute final : public Db::ColumnCalculator<Db::Value>
{
public:
    Db::Value Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::PlayerProgress
