#pragma once

#include <memory>

class DB_StageUpgrade;

namespace QF::Game::Components::Stages::Upgrade::UI
{

// Stand-in until the stage upgrades are built: the card a list item or the game screen's card shows.
struct StageUpgradeItemModel
{
    std::shared_ptr<DB_StageUpgrade> Data;
};

} // namespace QF::Game::Components::Stages::Upgrade::UI
