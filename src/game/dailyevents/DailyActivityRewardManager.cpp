/*
 * Finds the activity milestone to offer next by walking the row's list in order and stopping at
 * the first match.
 */
#include "game/dailyevents/DailyActivityRewardManager.h"

#include <DB_DailyActivityReward.h>
#include <DB_DailyActivityRewardMileStone.h>

namespace QF::Game::Components::DailyEvents::DailyActivityReward
{

std::shared_ptr<DB_DailyActivityRewardMileStone> DailyActivityRewardManager::GetCollectableDailyReward() const
{
    const auto activity = DB_DailyActivityReward::E_Default();
    const auto mileStones = activity ? activity->MileStones() : std::nullopt;
    if (!mileStones)
        return nullptr;
    const float played = activity->CurrentPlayTime();
    // With 12.5 played and milestones at 5 (collected), 10 and 15, the one at 10 is returned.
    // Reaching a milestone exactly is enough.
    for (const auto& mileStone : *mileStones)
        if (mileStone && !mileStone->IsCollected() && mileStone->Minute() <= played)
            return mileStone;
    return nullptr;
}

} // namespace QF::Game::Components::DailyEvents::DailyActivityReward
