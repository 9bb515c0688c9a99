#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Components::DailyEvents::DailyActivityReward
{

// Stand-in until the daily events subsystem is built.
class DailyActivityRewardManager : public Core::Managers::SingletonManager<DailyActivityRewardManager>
{
};

} // namespace QF::Game::Components::DailyEvents::DailyActivityReward
