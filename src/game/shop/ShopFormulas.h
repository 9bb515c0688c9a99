#pragma once

namespace Db
{
class CalculatorRegistry;
}

namespace QF::Game::Components::Shop
{

// Stand-in until the shop subsystem is built: ShopItem.PurchasedAmount (the count of the item's purchase
// record, 0 without one) and ShopItem.PurchaseLimitReached (a limit above 0 that the count has reached).
void RegisterShopFormulas(Db::CalculatorRegistry& _registry);

} // namespace QF::Game::Components::Shop
