#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Event.h>

#include <cstdint>
#include <memory>
#include <string_view>

class DB_CharacterItemBuffType;
class DB_CharacterItemType;
class DB_ViewMainCharacterInventoryItem;

namespace QF::Game::Managers
{

// Stand-in until the character items subsystem is built: adds inventory rows, tells whether one is new, and
// the equipped items' buff multiplier.
class MainCharacterInventoryManager : public Core::Managers::SingletonManager<MainCharacterInventoryManager>
{
public:
    Engine::Event<> ActionItemAdded;

    // One MainCharacterItemInventory row holding `_item` (a character item or a blueprint) with CurrentXP
    // `_experience`; reports a character item to analytics; raises ActionItemAdded when asked.
    void AddItem(const DB_ViewMainCharacterInventoryItem& _item, std::string_view _source,
                 std::int32_t _experience, bool _triggerEvent);
    // Whether some inventory row the player has not looked at (IsUserClicked clear) holds an item, or a
    // blueprint of one, of `_itemType`; of any type when none is given.
    bool InventoryHasNewItem(const std::shared_ptr<DB_CharacterItemType>& _itemType = nullptr) const;
    // 1 + the summed BuffValue percentages of `_buffType` on the equipped items / 100: their character buffs
    // for the player's own worker, their worker buffs for the others; 1 when none matches.
    float GetBuffMultiplier(bool _isMainPlane,
                            const std::shared_ptr<DB_CharacterItemBuffType>& _buffType) const;
};

} // namespace QF::Game::Managers
