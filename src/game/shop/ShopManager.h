#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Task.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DB_ShopItem;

namespace QF::UI::Core::Components::Button
{
class UIButton;
}

namespace QF::Game::Components::Shop
{

// Stand-in until the shop subsystem is built: purchase records, failure reports, restored products and the
// purchase requests (recorded, never paid).
class ShopManager : public Core::Managers::SingletonManager<ShopManager>
{
public:
    static constexpr std::string_view LOG_KEY = "ShopManager";

    // The item's purchase record: created with a count of 1, else counted up (with the time) while the
    // item's limit is not reached.
    static void SaveProductToDB(const std::shared_ptr<DB_ShopItem>& _shopItem);
    // Reports the failure to analytics, then calls `_onFail` when given.
    void OnPurchaseFailed(const std::shared_ptr<DB_ShopItem>& _shopItem, std::string_view _message,
                          const std::function<void()>& _onFail);
    // Pays out the first item sold as store product `_productDefinitionId` (prefix + DRDProductID) and
    // records it; nothing when no item is sold as that product.
    void OnRestoreSuccess(const std::string& _productDefinitionId);
    // Payout unless the item's limit is already reached, then the record.
    void OnPurchaseSuccess(const std::shared_ptr<DB_ShopItem>& _shopItem);

    // A purchase as the game screen starts it; the stand-in records the item and ends at once.
    Engine::Task<void> DOPurchase(std::shared_ptr<DB_ShopItem> _shopItemData,
                                  QF::UI::Core::Components::Button::UIButton* _buttonShopItemBase = nullptr,
                                  std::function<void()> _onSuccess = {}, std::function<void()> _onFail = {});
    // The items of every DOPurchase, in order.
    const std::vector<std::shared_ptr<DB_ShopItem>>& PurchaseRequests() const { return m_PurchaseRequests; }

private:
    std::vector<std::shared_ptr<DB_ShopItem>> m_PurchaseRequests;
};

} // namespace QF::Game::Components::Shop
