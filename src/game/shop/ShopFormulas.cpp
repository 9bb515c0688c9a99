/*
 * Registers the computed columns of ShopItem as small functions on the registry. Each gets the row
 * in its context; the two purchase columns and the limit check go through RecordOf to find that
 * item's purchase record, while the repurchase flag reads the item alone. Nothing is cached here,
 * so a new record shows on the next evaluation.
 */
#include "game/shop/ShopFormulas.h"

#include <DB_PurchasedShopItem.h>
#include <DB_ShopItem.h>
#include <db/Calculator.h>
#include <db/DateTime.h>

#include <cstdint>
#include <memory>

namespace QF::Game::Components::Shop
{
namespace
{

// Searches the purchase records one by one and gives null for an item that was not bought yet.
std::shared_ptr<DB_PurchasedShopItem> RecordOf(const Db::TableRow& _item)
{
    return DB_PurchasedShopItem::FindEntity([&](const DB_PurchasedShopItem& _row)
                                            { return Db::SameRow(_row.Item().get(), &_item); });
}

std::int32_t PurchasedAmountOf(const Db::TableRow& _item)
{
    const auto record = RecordOf(_item);
    return record ? record->PurchasedAmount() : 0;
}

// The reference cast throws std::bad_cast when the row is not a ShopItem, so use it only for
// columns of that table.
const DB_ShopItem& ItemOf(const Db::CalculatorContext& _context)
{
    return dynamic_cast<const DB_ShopItem&>(_context.Row);
}

} // namespace

void RegisterShopFormulas(Db::CalculatorRegistry& _registry)
{
    _registry.Register<std::int32_t>("ShopItem.PurchasedAmount", [](const Db::CalculatorContext& _context)
                                     { return PurchasedAmountOf(_context.Row); });
    _registry.Register<Db::DateTime>("ShopItem.LastPurchasedTime",
                                     [](const Db::CalculatorContext& _context)
                                     {
                                         const auto record = RecordOf(_context.Row);
                                         return record ? record->PurchasedTime() : Db::DateTime();
                                     });
    _registry.Register<bool>("ShopItem.PurchaseLimitReached",
                             [](const Db::CalculatorContext& _context)
                             {
                                 const std::int32_t limit = ItemOf(_context).PurchaseLimit();
                                 // A limit of 0 means unlimited. With a limit of 3, a count of 2
                                 // gives false and a count of 3 gives true.
                                 return limit > 0 && PurchasedAmountOf(_context.Row) >= limit;
                             });
    _registry.Register<bool>("ShopItem.RepurchaseIsEnabled", [](const Db::CalculatorContext& _context)
                             { return ItemOf(_context).RePurchaseTimeLimit() > 0.0f; });
}

} // namespace QF::Game::Components::Shop
