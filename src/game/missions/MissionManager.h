#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Components::Missions
{

// Stand-in until the missions are built.
class MissionManager : public Core::Managers::SingletonManager<MissionManager>
{
};

} // namespace QF::Game::Components::Missions
