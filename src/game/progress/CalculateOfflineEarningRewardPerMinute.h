#pragma once

#include <db/BigInteger.h>
#include <db/Calculator.h>

class DB_StatsPlayer;

namespace QF::Game::Components::PlayerProgress
{

// StatsPlayer.OfflineEarningRewardPerMinute: the estimated cash income per minute (a big integer), drawn anew
// on every read from the guests alive (never fewer than the minimum of OfflineEarningRewardPerMinute's read)
// and the first-floor prices of the current chapter's unlocked stages.
class CalculateOfflineEarningRewardPerMinute final : public Db::ColumnCalculator<Db::Value>
{
public:
    Db::Value Get(const Db::CalculatorContext& _context) override;
};

// `_stats`.OfflineEarningRewardPerMinute read with at least `_minimumGuests` guests counted: the offer at a
// chapter start, when the chapter's guests are only starting to arrive, counts the chapter's guests. Every
// other read counts the guests alive.
Db::BigInteger OfflineEarningRewardPerMinute(const DB_StatsPlayer& _stats, int _minimumGuests);

} // namespace QF::Game::Components::PlayerProgress
