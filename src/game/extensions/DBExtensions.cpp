/*
 * Finds a reward's icon path by testing the concrete type of its row with a chain of dynamic
 * casts. Kinds that show another row's icon go through IconOf to that row.
 */
#include "game/extensions/DBExtensions.h"

#include <DB_Boost.h>
#include <DB_BoostType.h>
#include <DB_CharacterItem.h>
#include <DB_CharacterItemBluePrint.h>
#include <DB_Currency.h>
#include <DB_LootBox.h>
#include <DB_ShopCashPack.h>
#include <DB_ViewReward.h>

namespace QF::Game::Extensions
{
namespace
{

template <class Row> std::string IconOf(const std::shared_ptr<Row>& _row)
{
    // A missing related row becomes an empty path here, so the blueprint, cash pack and boost
    // cases need no null test of their own.
    return _row ? _row->DefaultIcon().Path : std::string();
}

} // namespace

std::string DBExtensions::GetRewardIcon(const DB_ViewReward* _reward)
{
    if (_reward == nullptr)
        return {};
    // Held by reference, since a copy would cut the row down to its base type and the casts below
    // would fail.
    const Db::TableRow& row = _reward->Row();
    if (const auto* currency = dynamic_cast<const DB_Currency*>(&row))
        return currency->DefaultIcon().Path;
    if (const auto* item = dynamic_cast<const DB_CharacterItem*>(&row))
        return item->DefaultIcon().Path;
    if (const auto* blueprint = dynamic_cast<const DB_CharacterItemBluePrint*>(&row))
        return IconOf(blueprint->CharacterItem());
    if (const auto* lootBox = dynamic_cast<const DB_LootBox*>(&row))
        return lootBox->DefaultIcon().Path;
    if (dynamic_cast<const DB_ShopCashPack*>(&row) != nullptr)
        return IconOf(DB_Currency::E_Cash());
    if (const auto* boost = dynamic_cast<const DB_Boost*>(&row))
        return IconOf(boost->BoostType());
    return {};
}

} // namespace QF::Game::Extensions
