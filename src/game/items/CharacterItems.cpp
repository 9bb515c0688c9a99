/*
 * Answers questions about character items: which item and rarity a row leads to, what its buffs
 * say and add up to, and what is worn. Character and worker buffs are separate row types with the
 * same accessors, so two templates hold their shared text and sum logic. Totals over worn items go
 * through one visitor, which keeps the rules for skipping slots in one place.
 */
#include "game/items/CharacterItems.h"

#include "core/utilities/FloatExtensions.h"
#include "core/utilities/StringExtensions.h"

#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_CharacterItemBuffType.h>
#include <DB_CharacterItemCharacterBuffs.h>
#include <DB_CharacterItemRarity.h>
#include <DB_CharacterItemWorkerBuffs.h>
#include <DB_MainCharacterEquipment.h>
#include <DB_MainCharacterItemInventory.h>
#include <DB_ViewMainCharacterInventoryItem.h>
#include <fmt/format.h>

namespace QF::Game::Components::MainCharacterInventory
{

namespace
{

using Core::Utilities::FloatExtensions;
using Core::Utilities::StringExtensions;

// Whose buff a line describes: the player's own worker's or every other worker's.
enum class eBuffHolder
{
    Character,
    Workers,
};

// Builds the value text from the effect type and holder, then puts it into the type's description.
// For the number 5, Multiply reads "+5%" for the character and "All Workers x5" for workers;
// Chance reads "+5%" and "All Workers +5%".
template <class TBuff> std::string LineOf(const TBuff& _buff, eBuffHolder _holder)
{
    const auto type = _buff.BuffType();
    if (!type)
        return {};
    const std::string number = FloatExtensions::ToGeneral(_buff.BuffValue());
    std::string value = number;
    switch (type->EffectType())
    {
    case eEffectType::Multiply:
        value = _holder == eBuffHolder::Character ? fmt::format("+{0}%", number)
                                                  : fmt::format("All Workers x{0}", number);
        break;
    case eEffectType::Chance:
        value = _holder == eBuffHolder::Character ? fmt::format("+{0}%", number)
                                                  : fmt::format("All Workers +{0}%", number);
        break;
    // Other effect types keep the bare number set above.
    default:
        break;
    }
    return StringExtensions::FormatWith(type->Description(), value);
}

// Adds the values of the buffs whose type is the given row: 5 and 10 of that type beside 3 of
// another give 15. A missing list gives 0.
template <class TBuff>
float SumOf(const Db::OptionalTypedRowList<TBuff>& _buffs,
            const std::shared_ptr<DB_CharacterItemBuffType>& _type)
{
    float sum = 0.0f;
    if (_buffs)
        for (const auto& buff : *_buffs)
            if (Db::SameRow(buff->BuffType(), _type))
                sum += buff->BuffValue();
    return sum;
}

} // namespace

std::shared_ptr<DB_CharacterItem> CharacterItemOf(const Db::TableRow* _row)
{
    if (_row == nullptr || !_row->IsValid())
        return nullptr;
    // An entry's item can be of more than one row type, so it goes through this function again; an
    // entry that holds a blueprint leads to the blueprint's item.
    if (const auto* inventory = dynamic_cast<const DB_MainCharacterItemInventory*>(_row))
        return CharacterItemOf(inventory->Item());
    if (const auto* blueprint = dynamic_cast<const DB_CharacterItemBluePrint*>(_row))
        return blueprint->CharacterItem();
    // The cast has just proved the type, so the static cast below needs no second test.
    // shared_from_this joins the row's existing ownership, which means the row must already be
    // held by a shared pointer.
    if (dynamic_cast<const DB_CharacterItem*>(_row) != nullptr)
        return std::static_pointer_cast<DB_CharacterItem>(
            std::const_pointer_cast<Db::TableRow>(_row->shared_from_this()));
    return nullptr;
}

std::shared_ptr<DB_CharacterItemRarity> RarityOf(const Db::TableRow* _row)
{
    const auto item = CharacterItemOf(_row);
    return item ? item->CharacterItemRarity() : nullptr;
}

int RarityRank(const DB_CharacterItemRarity* _rarity)
{
    // The rank is the row's position in its table, so reordering the rarity rows changes which one
    // ranks higher. -1 puts a missing rarity below index 0.
    return _rarity != nullptr && _rarity->IsValid() ? _rarity->Index() : -1;
}

std::string BuffLine(const DB_CharacterItemCharacterBuffs& _buff)
{
    return LineOf(_buff, eBuffHolder::Character);
}

std::string BuffLine(const DB_CharacterItemWorkerBuffs& _buff)
{
    return LineOf(_buff, eBuffHolder::Workers);
}

// Character lines come first, then worker lines. A buff without a type still adds an empty line,
// so there is one line per buff.
std::vector<std::string> BuffLines(const DB_CharacterItem& _item)
{
    std::vector<std::string> lines;
    if (const auto buffs = _item.CharacterItemCharacterBuffs())
        for (const auto& buff : *buffs)
            lines.push_back(BuffLine(*buff));
    if (const auto buffs = _item.CharacterItemWorkerBuffs())
        for (const auto& buff : *buffs)
            lines.push_back(BuffLine(*buff));
    return lines;
}

float BuffSumOf(const DB_CharacterItem& _item, bool _isMainPlane,
                const std::shared_ptr<DB_CharacterItemBuffType>& _buffType)
{
    // The main plane draws on the character buffs and other planes on the worker buffs; the two
    // are never added together.
    return _isMainPlane ? SumOf(_item.CharacterItemCharacterBuffs(), _buffType)
                        : SumOf(_item.CharacterItemWorkerBuffs(), _buffType);
}

void ForEachEquippedItem(const EquippedItemVisitor& _visit)
{
    DB_MainCharacterEquipment::ForEachEntity(
        [&_visit](DB_MainCharacterEquipment& _slot)
        {
            const auto worn = _slot.EquippedCharacterItem();
            // Leaves only this slot's call, so the walk goes on to the next slot.
            if (!worn)
                return;
            // A worn entry whose item is not a character item casts to null and is passed over, so
            // visitors can rely on a non-null item.
            auto item = std::dynamic_pointer_cast<DB_CharacterItem>(worn->Item());
            if (item)
                _visit(_slot, worn, item);
        });
}

float EquippedProfitSum()
{
    float sum = 0.0f;
    // The value is read from the inventory entry and not from the item row, so two entries of one
    // item can add different amounts. With nothing worn the sum stays 0.
    ForEachEquippedItem([&sum](DB_MainCharacterEquipment&,
                               const std::shared_ptr<DB_MainCharacterItemInventory>& _row,
                               const std::shared_ptr<DB_CharacterItem>&) { sum += _row->CurrentAP(); });
    return sum;
}

} // namespace QF::Game::Components::MainCharacterInventory
