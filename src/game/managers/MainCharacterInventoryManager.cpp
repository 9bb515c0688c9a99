#include "game/managers/MainCharacterInventoryManager.h"

#include "core/managers/AnalyticManager.h"

#include <DB_CharacterItem.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_ViewMainCharacterInventoryItem.h>

namespace QF::Game::Managers
{

void MainCharacterInventoryManager::AddItem(const DB_ViewMainCharacterInventoryItem& _item,
                                            std::string_view _source, std::int32_t _experience,
                                            bool _triggerEvent)
{
    auto row = DB_MainCharacterItemInventory::NewEntity();
    row->SetItem(_item);
    row->SetCurrentXP(_experience);
    // A blueprint's report sends nothing.
    if (const auto* item = dynamic_cast<const DB_CharacterItem*>(&_item))
        if (auto* analytics = Core::Managers::AnalyticManager::Instance())
            analytics->AddCharacterItem(DB_CharacterItem::GetEntity(item->Id()), _source);
    if (_triggerEvent)
        ActionItemAdded.Invoke();
}

} // namespace QF::Game::Managers
