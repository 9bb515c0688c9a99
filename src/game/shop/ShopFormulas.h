#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game::Components::Shop
{

// The formula columns of ShopItem, read from the item's purchase record (at most one per item):
// PurchasedAmount (its count, 0 without one), LastPurchasedTime (its time, unset without one),
// PurchaseLimitReached (a limit above 0 that the count has reached) and RepurchaseIsEnabled (a repurchase
// time above 0 hours).
void RegisterShopFormulas(Db::CalculatorRegistry& _registry);

} // namespace QF::Game::Components::Shop
