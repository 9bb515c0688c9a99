#pragma once

#include <db/Fwd.h>
#include <db/RowArg.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DB_CharacterItem;
class DB_CharacterItemBuffType;
class DB_CharacterItemCharacterBuffs;
class DB_CharacterItemRarity;
class DB_CharacterItemWorkerBuffs;
class DB_MainCharacterEquipment;
class DB_MainCharacterItemInventory;

namespace QF::Game::Components::MainCharacterInventory
{

// The character item a row stands for: a CharacterItem row itself, the item a CharacterItemBluePrint row
// forges, or, for a MainCharacterItemInventory row, the character item of what it holds. None for any
// other row, for none and for a deleted row. Takes rows and views (DB_ViewReward,
// DB_ViewMainCharacterInventoryItem) alike.
std::shared_ptr<DB_CharacterItem> CharacterItemOf(const Db::TableRow* _row);
template <class T> std::shared_ptr<DB_CharacterItem> CharacterItemOf(const T* _row)
{
    return CharacterItemOf(Db::RowOf(_row));
}
template <class T> std::shared_ptr<DB_CharacterItem> CharacterItemOf(const std::shared_ptr<T>& _row)
{
    return CharacterItemOf(_row.get());
}

// The rarity of the character item of a row (see CharacterItemOf); none without one.
std::shared_ptr<DB_CharacterItemRarity> RarityOf(const Db::TableRow* _row);
template <class T> std::shared_ptr<DB_CharacterItemRarity> RarityOf(const T* _row)
{
    return RarityOf(Db::RowOf(_row));
}
template <class T> std::shared_ptr<DB_CharacterItemRarity> RarityOf(const std::shared_ptr<T>& _row)
{
    return RarityOf(_row.get());
}

// Where a rarity stands in item lists: its row index; -1 for none, below every rarity.
int RarityRank(const DB_CharacterItemRarity* _rarity);

// Orders item lists by rarity: the rarity of each entry's character item by row index, highest first;
// entries of equal rarity keep their order, entries without a rarity go last. The entries may be
// inventory rows, items, blueprints or reward rows.
template <class T> void SortByRarity(std::vector<std::shared_ptr<T>>& _items)
{
    std::vector<std::pair<int, std::shared_ptr<T>>> ranked;
    ranked.reserve(_items.size());
    for (auto& item : _items)
    {
        const int rank = RarityRank(RarityOf(item).get());
        ranked.emplace_back(rank, std::move(item));
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& _a, const auto& _b) { return _a.first > _b.first; });
    for (std::size_t i = 0; i < ranked.size(); ++i)
        _items[i] = std::move(ranked[i].second);
}

// The text of one buff: the buff type's Description with the value put into its "{0}". A character buff
// of a Multiply or Chance type writes "+15%", a worker buff "All Workers x15" (Multiply) or
// "All Workers +15%" (Chance); any other type writes the bare value. Empty without a buff type.
std::string BuffLine(const DB_CharacterItemCharacterBuffs& _buff);
std::string BuffLine(const DB_CharacterItemWorkerBuffs& _buff);
// The buff texts of an item as the item screens list them: its character buffs, then its worker buffs,
// each in row order.
std::vector<std::string> BuffLines(const DB_CharacterItem& _item);

// The summed BuffValue percentages of `_buffType` among the item's buffs for the player's own worker
// (`_isMainPlane`: CharacterItemCharacterBuffs) or for every other worker (CharacterItemWorkerBuffs).
float BuffSumOf(const DB_CharacterItem& _item, bool _isMainPlane,
                const std::shared_ptr<DB_CharacterItemBuffType>& _buffType);

// What an equipment slot wears: the slot, the inventory row and that row's character item.
using EquippedItemVisitor = std::function<void(DB_MainCharacterEquipment& _slot,
                                               const std::shared_ptr<DB_MainCharacterItemInventory>&,
                                               const std::shared_ptr<DB_CharacterItem>&)>;
// Visits, in table order, every equipment slot whose worn row holds a character item (a blueprint is
// never worn; a slot pointing at a blueprint row is passed over).
void ForEachEquippedItem(const EquippedItemVisitor& _visit);
// The sum of CurrentAP over the worn character items.
float EquippedProfitSum();

} // namespace QF::Game::Components::MainCharacterInventory
