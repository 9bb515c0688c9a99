#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Components::Stages::Upgrade
{

// Stand-in until the stage upgrades are built.
class StageUpgradeManager : public Core::Managers::SingletonManager<StageUpgradeManager>
{
};

} // namespace QF::Game::Components::Stages::Upgrade
