#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Components::DailyEvents::DailySpin
{

// Stand-in until the daily events subsystem is built.
class DailySpinManager : public Core::Managers::SingletonManager<DailySpinManager>
{
};

} // namespace QF::Game::Components::DailyEvents::DailySpin
