#include "game/shop/ShopFormulas.h"

#include <DB_PurchasedShopItem.h>
#include <DB_ShopItem.h>
#include <db/Calculator.h>

#include <cstdint>

namespace QF::Game::Components::Shop
{
namespace
{

std::int32_t PurchasedAmountOf(const Db::TableRow& _item)
{
    const auto record = DB_PurchasedShopItem::FindEntity([&](const DB_PurchasedShopItem& _row)
                                                         { return Db::SameRow(_row.Item().get(), &_item); });
    return record ? record->PurchasedAmount() : 0;
}

} // namespace

void RegisterShopFormulas(Db::CalculatorRegistry& _registry)
{
    _registry.Register<std::int32_t>("ShopItem.PurchasedAmount", [](const Db::CalculatorContext& _context)
                                     { return PurchasedAmountOf(_context.Row); });
    _registry.Register<bool>("ShopItem.PurchaseLimitReached",
                             [](const Db::CalculatorContext& _context)
                             {
                                 const std::int32_t limit =
                                     dynamic_cast<const DB_ShopItem&>(_context.Row).PurchaseLimit();
                                 return limit > 0 && PurchasedAmountOf(_context.Row) >= limit;
                             });
}

} // namespace QF::Game::Components::Shop
