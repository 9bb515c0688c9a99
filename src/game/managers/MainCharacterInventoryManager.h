#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Event.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class DB_CharacterItem;
class DB_CharacterItemBluePrint;
class DB_CharacterItemBuffType;
class DB_CharacterItemType;
class DB_MainCharacterEquipment;
class DB_MainCharacterItemInventory;
class DB_ViewMainCharacterInventoryItem;
class DB_ViewReward;

namespace QF::Game::Managers
{

// The one place that changes the main character's bag (MainCharacterItemInventory rows: owned items and
// blueprints, one row per copy) and the four equipment slots (MainCharacterEquipment), and answers what
// the worn items give. It keeps no game data: every call reads and writes the rows at that moment. Events
// are raised inside the call, after the rows changed. Nothing here saves; the rows reach the save file
// with the next save of the player state.
class MainCharacterInventoryManager : public Core::Managers::SingletonManager<MainCharacterInventoryManager>
{
public:
    using InventoryRow = std::shared_ptr<DB_MainCharacterItemInventory>;
    using SlotRow = std::shared_ptr<DB_MainCharacterEquipment>;

    static constexpr std::string_view LOG_KEY = "MainCharacterInventoryManager";

    // The row that went into the slot, and the slot.
    Engine::Event<const InventoryRow&, const SlotRow&> ActionItemEquipped;
    // The row that left the slot (already cleared), and the slot.
    Engine::Event<const InventoryRow&, const SlotRow&> ActionItemUnEquipped;
    Engine::Event<> ActionItemAdded;
    Engine::Event<> ActionItemRemoved;
    Engine::Event<> ActionItemForged;
    // The item's CurrentLevel after the upgrade.
    Engine::Event<std::int32_t> ActionItemUpgraded;

    // A new row holding `_item` (a character item or a blueprint) with CurrentXP `_experience`, not yet
    // looked at; reported to analytics; ActionItemAdded when asked.
    void AddItem(const DB_ViewMainCharacterInventoryItem& _item, std::string_view _source,
                 std::int32_t _experience, bool _triggerEvent);
    // The same for a reward row that is a character item or a blueprint, with no experience; any other
    // reward, and none, is ignored.
    void AddItem(const DB_ViewReward* _item, std::string_view _source, bool _triggerEvent);
    // Deletes the row, taking it out of its slot first when worn (ActionItemUnEquipped);
    // ActionItemRemoved when asked.
    void RemoveItem(const InventoryRow& _item, std::string_view _source, bool _triggerEvent);

    // Puts a character item row into its slot: a tool into the first empty slot for its type, else into
    // "Tool_Right"; any other type into the first slot for it. A filled slot is emptied first
    // (ActionItemUnEquipped before ActionItemEquipped). Does nothing for a blueprint, a row already worn
    // or a type that no slot takes.
    void EquipItem(const InventoryRow& _item);
    // Takes a character item row out of the slot that wears it.
    void UnEquipItem(const InventoryRow& _item);
    // Empties the slot; ActionItemUnEquipped with the row it wore (none when it was empty).
    void UnEquipSlot(const SlotRow& _slot);

    // Forges a blueprint row into its item: consumes one unworn row per entry of the recipe (an item
    // listed twice takes two rows), adds the product with the consumed rows' summed experience, deletes
    // the blueprint row and raises only ActionItemForged. When a recipe entry has no unworn row of its
    // own, or the blueprint names no item, it changes nothing and logs a warning.
    void ForgeItem(const InventoryRow& _inventoryBluePrint);
    // Adds the SalvageXP of every salvage row to the item's CurrentXP and deletes those rows (each with
    // ActionItemRemoved), then ActionItemUpgraded with the new level. A salvage row that is the item
    // itself, is listed again or no longer exists is skipped with a log line.
    void UpgradeItem(const InventoryRow& _inventoryItem, const std::vector<InventoryRow>& _salvageItems);

    // The recipe grouped by item, in the order of each item's first entry, with the number of entries.
    std::vector<std::pair<std::shared_ptr<DB_CharacterItem>, int>>
    GetRequiredItems(const DB_CharacterItemBluePrint& _bluePrint) const;
    // Every unworn row holding an item of the recipe (not only as many as it needs): item by item in
    // recipe order, rows in table order.
    std::vector<InventoryRow> GetRequiredItemsInInventory(const DB_CharacterItemBluePrint& _bluePrint) const;

    // Whether some row the player has not opened yet (IsUserClicked clear) holds an item, or a blueprint
    // of one, of `_itemType`; of any type when none is given.
    bool InventoryHasNewItem(const std::shared_ptr<DB_CharacterItemType>& _itemType = nullptr) const;
    // Whether some row holds `_item`.
    bool IsItemExists(const DB_ViewMainCharacterInventoryItem& _item) const;

    // 1 + the summed BuffValue percentages of `_buffType` on the worn items / 100: their character buffs
    // for the player's own worker (`_isMainPlane`), their worker buffs for the others; exactly 1 when
    // none matches.
    float GetBuffMultiplier(bool _isMainPlane,
                            const std::shared_ptr<DB_CharacterItemBuffType>& _buffType) const;
    // Rolls every matching buff of the worn items (same choice of buffs), slot by slot: a draw of 0..99 on
    // the engine's shared generator succeeds when the BuffValue is above it, and ends that item's rolls.
    // True when any succeeded; no draw when no buff matches.
    bool RollBuffChance(bool _isMainPlane, const std::shared_ptr<DB_CharacterItemBuffType>& _buffType) const;
    // 1 + the summed CurrentAP of the worn items.
    float GetEquipmentProfit() const;
};

} // namespace QF::Game::Managers
