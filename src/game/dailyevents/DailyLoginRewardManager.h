#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/TimeSpan.h>

#include <memory>

class DB_DailyLoginReward;

namespace QF::Game::Components::DailyEvents::DailyLoginReward
{

// Stand-in until the daily events subsystem is built: the due login reward and the time to the next one.
class DailyLoginRewardManager : public Core::Managers::SingletonManager<DailyLoginRewardManager>
{
public:
    // The collect time of the last collected login-reward row (or the first login time when none is
    // collected) + 1 day - local now; negative while a reward is due.
    Db::TimeSpan GetLeftTimeToNextDay() const;
    // The first row not yet collected, once a whole day has passed since the last collection (or since the
    // first login when none is collected); none otherwise.
    std::shared_ptr<DB_DailyLoginReward> GetDailyLoginReward() const;
};

} // namespace QF::Game::Components::DailyEvents::DailyLoginReward
