#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Components::DailyEvents
{

// Stand-in until the daily events subsystem is built.
class DailyEventManager : public Core::Managers::SingletonManager<DailyEventManager>
{
};

} // namespace QF::Game::Components::DailyEvents
