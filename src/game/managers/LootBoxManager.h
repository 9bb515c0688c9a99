#pragma once

#include "core/singletons/SingletonManager.h"

#include <memory>
#include <string_view>

class DB_LootBox;

namespace QF::Game::Managers
{

// Stand-in until the loot box subsystem is built: adds boxes to the player's inventory and nothing else.
class LootBoxManager : public Core::Managers::SingletonManager<LootBoxManager>
{
public:
    // One MainCharacterLootBoxInventory row holding `_lootBox`, reported to analytics.
    void AddLootBox(const std::shared_ptr<DB_LootBox>& _lootBox, std::string_view _source);
};

} // namespace QF::Game::Managers
