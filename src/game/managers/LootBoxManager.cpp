/*
 * Stores a gained loot box in a fresh inventory row, one per call even for the same box, and tells
 * analytics when that manager exists.
 */
#include "game/managers/LootBoxManager.h"

#include "core/managers/AnalyticManager.h"

#include <DB_LootBox.h>
#include <DB_MainCharacterLootBoxInventory.h>

namespace QF::Game::Managers
{

void LootBoxManager::AddLootBox(const std::shared_ptr<DB_LootBox>& _lootBox, std::string_view _source)
{
    DB_MainCharacterLootBoxInventory::NewEntity()->SetLootBox(_lootBox);
    if (auto* analytics = Core::Managers::AnalyticManager::Instance())
        analytics->AddLootBox(_lootBox, _source);
}

} // namespace QF::Game::Managers
