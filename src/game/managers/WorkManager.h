#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Managers
{

// Stand-in until the worker simulation is built.
class WorkManager : public Core::Managers::SingletonManager<WorkManager>
{
};

} // namespace QF::Game::Managers
