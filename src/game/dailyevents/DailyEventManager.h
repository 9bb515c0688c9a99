#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/TimeSpan.h>

namespace QF::Game::Components::DailyEvents
{

// Stand-in until the daily events subsystem is built: the time left of the current game day only.
class DailyEventManager : public Core::Managers::SingletonManager<DailyEventManager>
{
public:
    // Game days start every 24 hours after the first launch: FirstLoginTime + (CurrentDay + 1) days - local
    // now; zero while the first launch is not stamped.
    Db::TimeSpan GetRemainingTime() const;
};

} // namespace QF::Game::Components::DailyEvents
