#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Managers
{

// Stand-in until the player level is built.
class PlayerLevelManager : public Core::Managers::SingletonManager<PlayerLevelManager>
{
};

} // namespace QF::Game::Managers
