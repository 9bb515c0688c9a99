#include "game/managers/MainCharacterInventoryManager.h"

#include "core/managers/AnalyticManager.h"
#include "game/progress/EquipmentWalkFactor.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_CharacterItemType.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_ViewMainCharacterInventoryItem.h>

namespace QF::Game::Managers
{
namespace
{

// The character item a row holds: the item itself, or the item its blueprint makes.
std::shared_ptr<DB_CharacterItem> HeldItem(const DB_MainCharacterItemInventory& _row)
{
    const auto held = _row.Item();
    if (!held)
        return nullptr;
    if (const auto* item = dynamic_cast<const DB_CharacterItem*>(held.get()))
        return DB_CharacterItem::GetEntity(item->Id());
    if (const auto* blueprint = dynamic_cast<const DB_CharacterItemBluePrint*>(held.get()))
        return blueprint->CharacterItem();
    return nullptr;
}

} // namespace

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

bool MainCharacterInventoryManager::InventoryHasNewItem(
    const std::shared_ptr<DB_CharacterItemType>& _itemType) const
{
    return DB_MainCharacterItemInventory::FindEntity(
               [&](const DB_MainCharacterItemInventory& _row)
               {
                   if (_row.IsUserClicked())
                       return false;
                   const auto item = HeldItem(_row);
                   return item != nullptr && (_itemType == nullptr ||
                                              Db::SameRow(item->CharacterItemType().get(), _itemType.get()));
               }) != nullptr;
}

float MainCharacterInventoryManager::GetBuffMultiplier(
    bool _isMainPlane, const std::shared_ptr<DB_CharacterItemBuffType>& _buffType) const
{
    using Components::PlayerProgress::eBuffHolder;
    constexpr float kPercent = 100.0f;
    return 1.0f + Components::PlayerProgress::EquippedBuffTotal(
                      _buffType, _isMainPlane ? eBuffHolder::MainCharacter : eBuffHolder::Worker) /
                      kPercent;
}

} // namespace QF::Game::Managers
