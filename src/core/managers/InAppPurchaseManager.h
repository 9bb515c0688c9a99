#pragma once

#include "core/singletons/SingletonManager.h"

#include <engine/Task.h>
#include <platform/store/StoreListener.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class DB_ShopItem;

namespace Platform::Store
{
class StoreController;
class StoreExtensions;
} // namespace Platform::Store

namespace QF::Core::Managers
{

// The game's side of the in-app purchase store: declares every catalogue row as a store product (store id =
// game-settings IAPProductIDPrefix + DRDProductID), starts real-money purchases for the shop and hands the
// store's deliveries and failures back to it. A delivery is finished with the store only once the shop has
// saved its payout. Keeps no purchase records. Main thread only.
class InAppPurchaseManager : public SingletonManager<InAppPurchaseManager>,
                             public Platform::Store::StoreListener
{
public:
    static constexpr std::string_view LOG_KEY = "InAppPurchaseManager";

    enum class eInitStatus
    {
        None = 0,
        Success = 1,
        Failed = 2,
    };

    // How a delivery from the store is handled.
    enum class eProcessType
    {
        Purchase = 0,
        Restore = 1,
    };

    using PurchaseSuccessCallback = std::function<void(const std::shared_ptr<DB_ShopItem>&)>;
    using PurchaseFailedCallback = std::function<void(
        const std::shared_ptr<DB_ShopItem>&, Platform::Store::ePurchaseFailureReason, const std::string&)>;

    // The purchase most recently started; replaced by each purchase.
    struct ActivePurchaseProcess
    {
        std::shared_ptr<DB_ShopItem> ShopItem;
        PurchaseSuccessCallback OnPurchaseSuccess;
        PurchaseFailedCallback OnPurchaseFailed;
        // The store's delivery of it, answered Pending until ConfirmPendingPurchase.
        std::optional<Platform::Store::Product> Delivery;
    };

    // Registers the products and waits for the store's answer, at most GameSettings.OutsideServiceTimeout
    // seconds of game time (then the status is Failed, with a warning); then one more frame.
    Engine::Task<void> DOInitialization() override;

    eInitStatus InitStatus() const { return m_InitStatus; }
    eProcessType ActiveProcessType() const { return m_ActiveProcessType; }
    // The store has answered (or the wait for it ran out).
    bool IsInitialized() const { return m_InitStatus != eInitStatus::None; }

    // The store product IAPProductIDPrefix + `_id`, or none; owned by the store. Only while the status is
    // Success.
    const Platform::Store::Product* GetProduct(std::string_view _id) const;
    // Buys the item's catalogue product; the outcome comes through one of the callbacks, possibly before this
    // returns.
    void PurchaseProduct(const std::shared_ptr<DB_ShopItem>& _shopItem,
                         PurchaseSuccessCallback _onPurchaseSuccess,
                         PurchaseFailedCallback _onPurchaseFailed);
    // The store's delivery of the active purchase, from just before its success callback; none before it or
    // for a development delivery.
    const Platform::Store::Product* ActiveDelivery() const;
    // Tells the store that a delivery answered Pending is paid out and saved: it is never delivered again.
    void ConfirmPendingPurchase(const Platform::Store::Product& _purchase);
    // Asks the store to deliver earlier purchases again; they count as restores until the store answers.
    void RestorePurchases();
    // Development: handles `_productId` as if the store had just delivered it, without a receipt check.
    void FakeRestorePurchase(const std::string& _productId);

    void OnInitialized(Platform::Store::StoreController& _controller,
                       Platform::Store::StoreExtensions& _extensions) override;
    void OnInitializeFailed(Platform::Store::eInitializationFailureReason _reason) override;
    void OnInitializeFailed(Platform::Store::eInitializationFailureReason _reason,
                            const std::string& _message) override;
    Platform::Store::eProcessingResult ProcessPurchase(const Platform::Store::Product& _purchase) override;
    void OnPurchaseFailed(const Platform::Store::Product& _product,
                          const Platform::Store::PurchaseFailureDescription& _failure) override;
    void OnPurchaseFailed(const Platform::Store::Product& _product,
                          Platform::Store::ePurchaseFailureReason _reason) override;

protected:
    void OnDestroyed() override;

private:
    void InitializeFailed(const std::string& _text);
    void FailActivePurchase(Platform::Store::ePurchaseFailureReason _reason, const std::string& _text) const;
    // A delivery in purchase mode: credited to the active purchase only when it is that purchase's product.
    // The active purchase's delivery is answered Pending: the shop confirms it once its payout is saved.
    Platform::Store::eProcessingResult DeliverToPurchase(const std::string& _productId,
                                                         const Platform::Store::Product* _purchase);
    // Paid out by the shop at once; Complete once the payout is saved (or was before), else Pending, so that
    // the store delivers it again.
    Platform::Store::eProcessingResult Restore(const std::string& _productId,
                                               const std::string& _transactionId) const;
    // IAPProductIDPrefix + the active item's DRDProductID, or empty without an active purchase.
    std::string ActiveStoreId() const;

    Platform::Store::StoreController* m_StoreController = nullptr;
    Platform::Store::StoreExtensions* m_StoreExtensionProvider = nullptr;
    eInitStatus m_InitStatus = eInitStatus::None;
    eProcessType m_ActiveProcessType = eProcessType::Purchase;
    // The type to go back to when a restore ends.
    eProcessType m_ProcessTypeBeforeRestore = eProcessType::Purchase;
    bool m_IsRestoring = false;
    bool m_IsListening = false;
    ActivePurchaseProcess m_ActivePurchaseProcess;
};

} // namespace QF::Core::Managers
