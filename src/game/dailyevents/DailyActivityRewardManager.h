#pragma once

#include "core/singletons/SingletonManager.h"

#include <memory>

class DB_DailyActivityRewardMileStone;

namespace QF::Game::Components::DailyEvents::DailyActivityReward
{

// Stand-in until the daily events subsystem is built: the collectable milestone only.
class DailyActivityRewardManager : public Core::Managers::SingletonManager<DailyActivityRewardManager>
{
public:
    // The first milestone of the activity row "Default", in order, not yet collected whose minutes are
    // played (CurrentPlayTime); none when there is no such milestone.
    std::shared_ptr<DB_DailyActivityRewardMileStone> GetCollectableDailyReward() const;
};

} // namespace QF::Game::Components::DailyEvents::DailyActivityReward
