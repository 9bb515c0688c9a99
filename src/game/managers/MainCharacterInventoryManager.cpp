/*
 * Moves items between bag rows and equipment slots, and works out what the worn items give. The
 * larger operations are built from the smaller ones: forging and upgrading use RemoveItem, forging
 * also AddItem, and RemoveItem frees a worn row through UnEquipItem, which ends in UnEquipSlot.
 * ForgeItem checks its whole recipe before it changes a row, while UpgradeItem skips unusable
 * salvage rows one by one. The buff and profit queries walk the equipped items and change no rows.
 */
#include "game/managers/MainCharacterInventoryManager.h"

#include "core/managers/AnalyticManager.h"
#include "core/utilities/Logger.h"
#include "game/items/CharacterItems.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_CharacterItemBuffType.h>
#include <DB_CharacterItemCharacterBuffs.h>
#include <DB_CharacterItemType.h>
#include <DB_CharacterItemWorkerBuffs.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_ViewMainCharacterInventoryItem.h>
#include <DB_ViewReward.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace QF::Game::Managers
{

namespace
{

using Components::MainCharacterInventory::CharacterItemOf;
using Components::MainCharacterInventory::ForEachEquippedItem;
using Core::Managers::AnalyticManager;
using Core::Utilities::Logger;

constexpr std::string_view kForgeSource = "Forge";
constexpr std::string_view kUpgradeSource = "Upgrade";
constexpr float kPercent = 100.0f;
// A buff chance is rolled as a whole number from 0 to 99.
constexpr int kRollRange = 100;

// The shared row object of a row reached by reference, as T; none when it is not a T.
template <class T> std::shared_ptr<T> As(const Db::TableRow& _row)
{
    // Shares ownership with the existing row object instead of making a second owner. The row must
    // already be held by a shared_ptr, otherwise shared_from_this throws.
    return std::dynamic_pointer_cast<T>(std::const_pointer_cast<Db::TableRow>(_row.shared_from_this()));
}

// Whether an inventory row holds that very row.
bool Holds(const DB_MainCharacterItemInventory& _row, const Db::TableRow* _held)
{
    // The held thing may be an item or a blueprint, so both sides are compared as plain table
    // rows.
    return Db::SameRow(Db::RowOf(_row.Item().get()), _held);
}

// Experience is a 32-bit column: sums beyond it stop at its bounds.
std::int32_t ClampExperience(std::int64_t _experience)
{
    // Clamping comes before the narrowing cast: 2,147,483,000 + 1,000 is stored as 2,147,483,647
    // instead of wrapping to a negative number.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        _experience, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Rolls the matching buffs of one item in row order until one succeeds.
template <class TBuff>
bool RollBuffs(const Db::OptionalTypedRowList<TBuff>& _buffs,
               const std::shared_ptr<DB_CharacterItemBuffType>& _buffType)
{
    if (!_buffs)
        return false;
    for (const auto& buff : *_buffs)
    {
        // A buff of another type is passed over before the draw, so it does not advance the shared
        // generator.
        if (!Db::SameRow(buff->BuffType(), _buffType))
            continue;
        const int roll = Engine::Random::Range(0, kRollRange);
        // The comparison is strict: a value of 25 wins on draws 0 to 24, which is 25 in 100. A
        // value of 0 never wins, 100 always does, and a fraction such as 0.5 wins on draw 0 alone.
        if (buff->BuffValue() > static_cast<float>(roll))
            return true;
    }
    return false;
}

} // namespace

void MainCharacterInventoryManager::AddItem(const DB_ViewMainCharacterInventoryItem& _item,
                                            std::string_view _source, std::int32_t _experience,
                                            bool _triggerEvent)
{
    auto row = DB_MainCharacterItemInventory::NewEntity();
    row->SetItem(_item);
    row->SetCurrentXP(_experience);
    if (auto* analytics = AnalyticManager::Instance())
    {
        // The report differs for items and blueprints. A row of another kind would be stored but
        // not reported.
        if (const auto item = As<DB_CharacterItem>(_item.Row()))
            analytics->AddCharacterItem(item, _source);
        else if (const auto blueprint = As<DB_CharacterItemBluePrint>(_item.Row()))
            analytics->AddCharacterItemBluePrint(blueprint, _source);
    }
    // ForgeItem passes false here, so that its listeners hear of the finished forge only.
    if (_triggerEvent)
        ActionItemAdded.Invoke();
}

void MainCharacterInventoryManager::AddItem(const DB_ViewReward* _item, std::string_view _source,
                                            bool _triggerEvent)
{
    if (_item == nullptr)
        return;
    const Db::TableRow& row = _item->Row();
    // A dynamic_cast to a reference throws on failure instead of giving null, so other rewards
    // have to be turned away before the cast below.
    if (dynamic_cast<const DB_CharacterItem*>(&row) == nullptr &&
        dynamic_cast<const DB_CharacterItemBluePrint*>(&row) == nullptr)
        return;
    AddItem(dynamic_cast<const DB_ViewMainCharacterInventoryItem&>(row), _source, 0, _triggerEvent);
}

void MainCharacterInventoryManager::RemoveItem(const InventoryRow& _item, std::string_view _source,
                                               bool _triggerEvent)
{
    // A row deleted earlier is ignored, so removing it again causes neither a report nor an event.
    if (!_item || !_item->IsValid())
        return;
    // Must come before Delete: the slot would otherwise still refer to a deleted row, and
    // listeners of ActionItemUnEquipped get a row that is still valid.
    if (_item->IsEquipped())
        UnEquipItem(_item);
    // The held item is fetched and reported while the inventory row still exists.
    const auto held = _item->Item();
    if (auto* analytics = AnalyticManager::Instance(); analytics != nullptr && held)
    {
        if (const auto item = std::dynamic_pointer_cast<DB_CharacterItem>(held))
            analytics->RemoveCharacterItem(item, _source);
        else if (const auto blueprint = std::dynamic_pointer_cast<DB_CharacterItemBluePrint>(held))
            analytics->RemoveCharacterItemBluePrint(blueprint, _source);
    }
    _item->Delete();
    if (_triggerEvent)
        ActionItemRemoved.Invoke();
}

void MainCharacterInventoryManager::EquipItem(const InventoryRow& _item)
{
    if (!_item || !_item->IsValid())
        return;
    // The cast gives null for a blueprint, which cannot be worn.
    const auto item = std::dynamic_pointer_cast<DB_CharacterItem>(_item->Item());
    // A row worn twice would count twice in every sum.
    if (!item || _item->IsEquipped())
        return;
    const auto type = item->CharacterItemType();
    const auto allows = [&type](const DB_MainCharacterEquipment& _slot)
    { return Db::SameRow(_slot.AllowedType(), type); };
    // Asked before anything changes. It also lets the branch for other types use its slot without
    // a null test, since the same predicate has just found one.
    if (DB_MainCharacterEquipment::FindEntity(allows) == nullptr)
        return;

    SlotRow slot;
    if (Db::SameRow(type, DB_CharacterItemType::E_Tool()))
    {
        // An empty slot is preferred, so a further tool does not push out a worn one while there
        // is room.
        slot = DB_MainCharacterEquipment::FindEntity(
            [&allows](const DB_MainCharacterEquipment& _slot)
            { return allows(_slot) && !_slot.EquippedCharacterItem(); });
        if (!slot)
        {
            slot = DB_MainCharacterEquipment::E_Tool_Right();
            // Leaves before any slot is emptied, so the worn tools stay as they are.
            if (!slot)
                return;
            UnEquipSlot(slot);
        }
    }
    else
    {
        slot = DB_MainCharacterEquipment::FindEntity(allows);
        // The test keeps ActionItemUnEquipped from being raised without a row when the slot is
        // already empty.
        if (slot->EquippedCharacterItem())
            UnEquipSlot(slot);
    }
    slot->SetEquippedCharacterItem(_item);
    // Raised once the slot holds the new row, so a listener that reads the equipment sees the
    // final state.
    ActionItemEquipped.Invoke(_item, slot);
    if (auto* analytics = AnalyticManager::Instance())
        analytics->EquipCharacterItem(_item, slot);
}

void MainCharacterInventoryManager::UnEquipItem(const InventoryRow& _item)
{
    if (!_item || !_item->IsValid() || !std::dynamic_pointer_cast<DB_CharacterItem>(_item->Item()))
        return;
    // Searched by the worn row and not by item type, because several slots can take the same type.
    const auto slot =
        DB_MainCharacterEquipment::FindEntity([&_item](const DB_MainCharacterEquipment& _slot)
                                              { return Db::SameRow(_slot.EquippedCharacterItem(), _item); });
    if (slot)
        UnEquipSlot(slot);
    // Also reached when no slot wears the row; `slot` is then null in the report.
    if (auto* analytics = AnalyticManager::Instance())
        analytics->UnEquipCharacterItem(_item, slot);
}

void MainCharacterInventoryManager::UnEquipSlot(const SlotRow& _slot)
{
    if (!_slot || !_slot->IsValid())
        return;
    // Read before the slot is cleared, because the event has to name the row that left. The local
    // pointer also keeps that row object alive while listeners run.
    const auto worn = _slot->EquippedCharacterItem();
    _slot->SetEquippedCharacterItem(nullptr);
    ActionItemUnEquipped.Invoke(worn, _slot);
}

// Works in two phases: first it reserves a row for each recipe entry, then it consumes them. Each
// refusal returns during the first phase, so a failed forge leaves the bag untouched.
void MainCharacterInventoryManager::ForgeItem(const InventoryRow& _inventoryBluePrint)
{
    if (!_inventoryBluePrint || !_inventoryBluePrint->IsValid())
        return;
    const auto blueprint = std::dynamic_pointer_cast<DB_CharacterItemBluePrint>(_inventoryBluePrint->Item());
    if (!blueprint)
        return;
    const auto product = blueprint->CharacterItem();
    if (!product)
    {
        Logger::LogWarning(
            LOG_KEY, fmt::format("Forge of {0} refused: the blueprint makes no item", blueprint->name()));
        return;
    }

    // Every entry needs an unworn row of its own before anything is consumed.
    std::vector<InventoryRow> consumed;
    // For a recipe listing A twice and a bag with one unworn and one worn A, the first entry
    // reserves the unworn row, the second finds none, and the forge is refused with both rows
    // kept.
    for (const auto& entry : blueprint->FillRequiredCharacterItems())
    {
        auto row = DB_MainCharacterItemInventory::FindEntity(
            [&](const DB_MainCharacterItemInventory& _row)
            {
                // Reserved rows are still in the table at this point, so without the check against
                // `consumed` a repeated entry would find the same row again.
                return Holds(_row, entry.get()) && !_row.IsEquipped() &&
                       std::none_of(consumed.begin(), consumed.end(),
                                    [&_row](const InventoryRow& _taken)
                                    { return Db::SameRow(_taken.get(), &_row); });
            });
        if (!row)
        {
            Logger::LogWarning(LOG_KEY, fmt::format("Forge of {0} refused: no unequipped {1} left",
                                                    blueprint->name(), entry->name()));
            return;
        }
        consumed.push_back(std::move(row));
    }

    // Summed in 64 bits and clamped once at the end, so several large values cannot overflow on
    // the way.
    std::int64_t experience = 0;
    for (const auto& row : consumed)
    {
        // Read before RemoveItem deletes the row. Consumed rows with 30, 50 and 0 experience give
        // the product 80.
        experience += row->CurrentXP();
        // Silent, because a listener called now would see a half-consumed recipe.
        RemoveItem(row, kForgeSource, false);
    }
    AddItem(*product, kForgeSource, ClampExperience(experience), false);
    RemoveItem(_inventoryBluePrint, kForgeSource, false);
    // Comes on top of the reports that AddItem and RemoveItem have already made under the "Forge"
    // source.
    if (auto* analytics = AnalyticManager::Instance())
        analytics->ForgeCharacterItemBluePrint(blueprint);
    // Last, when the ingredients and the blueprint are gone and the product is in the bag.
    ActionItemForged.Invoke();
}

void MainCharacterInventoryManager::UpgradeItem(const InventoryRow& _inventoryItem,
                                                const std::vector<InventoryRow>& _salvageItems)
{
    if (!_inventoryItem || !_inventoryItem->IsValid())
    {
        Logger::LogWarning(LOG_KEY, "Upgrade skipped: the item no longer exists");
        return;
    }
    Engine::Debug::Log(fmt::format("Salvage Items: {0}", _salvageItems.size()));
    std::int64_t total = 0;
    std::unordered_set<Db::DatabaseId> taken;
    for (const auto& row : _salvageItems)
    {
        if (!row)
            continue;
        // Tested first because a row's first listing deletes it: the second would otherwise be
        // logged as no longer existing instead of as listed twice.
        if (!taken.insert(row->Id()).second)
            Logger::LogWarning(LOG_KEY, "Salvage row skipped: it is listed twice");
        else if (!row->IsValid())
            Logger::LogWarning(LOG_KEY, "Salvage row skipped: it no longer exists");
        else if (Db::SameRow(row, _inventoryItem))
            Logger::LogWarning(LOG_KEY, "Salvage row skipped: it is the item being upgraded");
        else
        {
            // Taken before the row is deleted. A worn salvage row is accepted too; RemoveItem
            // empties its slot first.
            total += row->SalvageXP();
            RemoveItem(row, kUpgradeSource, true);
        }
    }
    Engine::Debug::Log(fmt::format("Salvage XP: {0}", total));

    // Kept from before the experience is written, so that analytics can be told whether this
    // upgrade raised the level.
    const std::int32_t levelBefore = _inventoryItem->CurrentLevel();
    // Widened before the addition, so the sum cannot overflow before it is clamped. An item with
    // 120 experience and salvage worth 40 and 60 ends at 220.
    _inventoryItem->SetCurrentXP(ClampExperience(std::int64_t{_inventoryItem->CurrentXP()} + total));
    const std::int32_t level = _inventoryItem->CurrentLevel();
    if (auto* analytics = AnalyticManager::Instance())
        analytics->UpgradeCharacterItem(_inventoryItem, level > levelBefore);
    // Also raised when the list was empty or every row was skipped; the total added is then 0.
    ActionItemUpgraded.Invoke(level);
}

std::vector<std::pair<std::shared_ptr<DB_CharacterItem>, int>>
MainCharacterInventoryManager::GetRequiredItems(const DB_CharacterItemBluePrint& _bluePrint) const
{
    std::vector<std::pair<std::shared_ptr<DB_CharacterItem>, int>> groups;
    for (auto& entry : _bluePrint.FillRequiredCharacterItems())
    {
        // A linear search over a vector keeps the order of first appearance: a recipe of A, B, A
        // gives A with 2, then B with 1.
        const auto group =
            std::find_if(groups.begin(), groups.end(),
                         [&entry](const auto& _group) { return Db::SameRow(_group.first, entry); });
        if (group != groups.end())
            ++group->second;
        else
            groups.emplace_back(std::move(entry), 1);
    }
    return groups;
}

std::vector<MainCharacterInventoryManager::InventoryRow>
MainCharacterInventoryManager::GetRequiredItemsInInventory(const DB_CharacterItemBluePrint& _bluePrint) const
{
    std::vector<InventoryRow> rows;
    // Goes through the grouped recipe so that a repeated item is looked up once. With A listed
    // twice and three unworn A rows, the result has three rows, not six.
    for (const auto& [item, count] : GetRequiredItems(_bluePrint))
    {
        const auto found = DB_MainCharacterItemInventory::FindEntities(
            [&item](const DB_MainCharacterItemInventory& _row)
            { return Holds(_row, item.get()) && !_row.IsEquipped(); });
        rows.insert(rows.end(), found.begin(), found.end());
    }
    return rows;
}

bool MainCharacterInventoryManager::InventoryHasNewItem(
    const std::shared_ptr<DB_CharacterItemType>& _itemType) const
{
    return DB_MainCharacterItemInventory::FindEntity(
               [&_itemType](const DB_MainCharacterItemInventory& _row)
               {
                   if (_row.IsUserClicked())
                       return false;
                   // A row from which no character item can be derived does not count as new, even
                   // when no type is asked for.
                   const auto item = CharacterItemOf(&_row);
                   return item && (!_itemType || Db::SameRow(item->CharacterItemType(), _itemType));
               }) != nullptr;
}

bool MainCharacterInventoryManager::IsItemExists(const DB_ViewMainCharacterInventoryItem& _item) const
{
    // Worn rows count as well, since IsEquipped is not tested.
    return DB_MainCharacterItemInventory::FindEntity([&_item](const DB_MainCharacterItemInventory& _row)
                                                     { return Holds(_row, &_item.Row()); }) != nullptr;
}

float MainCharacterInventoryManager::GetBuffMultiplier(
    bool _isMainPlane, const std::shared_ptr<DB_CharacterItemBuffType>& _buffType) const
{
    float sum = 0.0f;
    ForEachEquippedItem(
        [&](DB_MainCharacterEquipment&, const InventoryRow&, const std::shared_ptr<DB_CharacterItem>& _item)
        { sum += Components::MainCharacterInventory::BuffSumOf(*_item, _isMainPlane, _buffType); });
    // Percentages are added up before they become a factor: matching buffs of 10 and 15 give 1.25,
    // not 1.1 times 1.15.
    return sum / kPercent + 1.0f;
}

bool MainCharacterInventoryManager::RollBuffChance(
    bool _isMainPlane, const std::shared_ptr<DB_CharacterItemBuffType>& _buffType) const
{
    bool result = false;
    // Every worn item rolls, also after a success.
    ForEachEquippedItem(
        [&](DB_MainCharacterEquipment&, const InventoryRow&, const std::shared_ptr<DB_CharacterItem>& _item)
        {
            // The roll stands in its own statement because writing it behind `result ||` would
            // skip it after the first success and change how many draws are made.
            const bool success = _isMainPlane ? RollBuffs(_item->CharacterItemCharacterBuffs(), _buffType)
                                              : RollBuffs(_item->CharacterItemWorkerBuffs(), _buffType);
            // Chances are not summed but rolled apart: two worn items with one matching buff of 50
            // each succeed together in 75 of 100 cases.
            result = result || success;
        });
    return result;
}

float MainCharacterInventoryManager::GetEquipmentProfit() const
{
    // Starts at 1, so nothing worn gives a neutral factor. Unlike buff values, CurrentAP is not
    // divided by 100: values of 0.5 and 2 give 3.5.
    float profit = 1.0f;
    ForEachEquippedItem([&profit](DB_MainCharacterEquipment&, const InventoryRow& _row,
                                  const std::shared_ptr<DB_CharacterItem>&) { profit += _row->CurrentAP(); });
    return profit;
}

} // namespace QF::Game::Managers
