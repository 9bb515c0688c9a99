/*
 * Scans the purchase records for one that leads, through its shop item, to the no-ads row being
 * calculated.
 */
#include "game/shop/CalculateNoAdsActive.h"

#include <DB_PurchasedShopItem.h>
#include <DB_ShopItem.h>
#include <DB_ViewReward.h>

namespace QF::Game::Components::Shop
{

bool CalculateNoAdsActive::Get(const Db::CalculatorContext& _context)
{
    const Db::TableRow& noAds = _context.Row;
    return DB_PurchasedShopItem::FindEntity(
               [&](const DB_PurchasedShopItem& _record)
               {
                   // A record without an item, or an item without a reward, counts as no match.
                   const auto item = _record.Item();
                   const auto reward = item ? item->Item() : nullptr;
                   return reward && Db::SameRow(&reward->Row(), &noAds);
               }) != nullptr;
}

} // namespace QF::Game::Components::Shop
