#pragma once

#include <string>

class DB_ViewReward;

namespace QF::Game::Extensions
{

class DBExtensions
{
public:
    DBExtensions() = delete;

    // The default icon (a sprite key) of a reward row, by its table: a currency, character item or loot box
    // its own; a blueprint the item it makes; a cash pack the Cash icon; a boost its boost type's. Empty for
    // no row and for the other tables.
    static std::string GetRewardIcon(const DB_ViewReward* _reward);
};

} // namespace QF::Game::Extensions
