#pragma once

#include <memory>

class DB_StageUpgrade;

namespace QF::Game::Components::Stages::Upgrade::UI
{

// The card a list cell, the rewarded slot or the game screen's card shows.
struct StageUpgradeItemModel
{
    std::shared_ptr<DB_StageUpgrade> Data;
};

} // namespace QF::Game::Components::Stages::Upgrade::UI
