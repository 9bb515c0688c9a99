#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/TimeSpan.h>

namespace QF::Game::Components::DailyEvents::DailyLoginReward
{

// Stand-in until the daily events subsystem is built: the time to the next login reward only.
class DailyLoginRewardManager : public Core::Managers::SingletonManager<DailyLoginRewardManager>
{
public:
    // The collect time of the last collected login-reward row (or the first login time when none is
    // collected) + 1 day - local now; negative while a reward is due.
    Db::TimeSpan GetLeftTimeToNextDay() const;
};

} // namespace QF::Game::Components::DailyEvents::DailyLoginReward
