/*
 * Decides whether a login reward is due by measuring one day from a base time, which both methods
 * share through GetLeftTimeToNextDay.
 */
#include "game/dailyevents/DailyLoginRewardManager.h"

#include "core/utilities/LocalNow.h"

#include <DB_DailyLoginReward.h>
#include <DB_PlayerProgress.h>

namespace QF::Game::Components::DailyEvents::DailyLoginReward
{

Db::TimeSpan DailyLoginRewardManager::GetLeftTimeToNextDay() const
{
    Db::DateTime base = DB_PlayerProgress::E_Default()->FirstLoginTime();
    DB_DailyLoginReward::ForEachEntity(
        [&](DB_DailyLoginReward& _row)
        {
            // Each collected row overwrites the base, so the last one in table order counts, not
            // the latest time.
            if (_row.IsCollected())
                base = _row.CollectTime();
        });
    return base.AddDays(1) - Core::Utilities::LocalNow();
}

std::shared_ptr<DB_DailyLoginReward> DailyLoginRewardManager::GetDailyLoginReward() const
{
    const auto candidate =
        DB_DailyLoginReward::FindEntity([](const DB_DailyLoginReward& _row) { return !_row.IsCollected(); });
    // After a collection at 10:00, 09:00 the next day leaves one hour and gives none; at 10:00
    // exactly the reward is due.
    if (!candidate || GetLeftTimeToNextDay() > Db::TimeSpan())
        return nullptr;
    return candidate;
}

} // namespace QF::Game::Components::DailyEvents::DailyLoginReward
