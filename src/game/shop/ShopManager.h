#pragma once

#include "core/singletons/SingletonManager.h"

#include <db/BigInteger.h>
#include <engine/Cancellation.h>
#include <engine/Task.h>
#include <platform/store/StoreTypes.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DB_ShopBundle;
class DB_ShopItem;
class DB_ViewReward;

namespace QF::Game::UI::Screens::Shop
{
class UIButtonShopItemBase;
}

namespace QF::Game::Components::Shop
{

// The one way a shop item is bought: the purchase messages, the price by the item's currency (gems from the
// wallet, real money through the store, rewarded ads counted toward the price), the payout through the
// reward sink, the purchase record, and the payout saved at once. Products the store delivers again (pending
// from an earlier run, restored) come in through OnRestoreSuccess and are paid once. One purchase runs at a
// time. Also owns the repurchase timer and the bundle offer loop.
//
// DOPurchase is fire and forget: callers hand its task to this manager (StartRoutine), whose disabling,
// destruction or new start-up step ends a running purchase at its current wait.
class ShopManager : public Core::Managers::SingletonManager<ShopManager>
{
public:
    static constexpr std::string_view LOG_KEY = "ShopManager";

    using UIButtonShopItemBase = UI::Screens::Shop::UIButtonShopItemBase;
    using Callback = std::function<void()>;

    // The outcome of the price of the running purchase, written by the payment steps (and the store's and
    // the ad's callbacks) and read by the purchase routine.
    class PurchaseResult
    {
    public:
        enum class eState : std::int32_t
        {
            Pending = 0,
            Success = 1,
            Failed = 2,
        };

        eState State = eState::Pending;
        // The price is fully paid and the reward is to be paid out now (false while an ad-watch price is only
        // partly paid).
        bool IsPayoutCompleted = false;
        // The failure text shown to the player; "Purchase Success" after a store success.
        std::string Message;
        // The store's delivery of a real-money price: confirmed to the store once the payout is saved.
        std::optional<Platform::Store::Product> StoreDelivery;
    };

    // Used by the bundle offer loop.
    std::vector<std::shared_ptr<DB_ShopItem>> shopBundles;

    // Start-up step: a new cancellation source, the repurchase timer, one frame, the bundle offer loop.
    Engine::Task<void> DOInitialization() override;

    // Buys one item: the loading message, 1000 ms, the price; then either the success message (1000 ms),
    // 500 ms, the payout, its record and `_onSuccess`, or the fail message (1500 ms) and `_onFail`; an
    // ad-watch price still partly paid only takes the messages down. Refused (a warning, `_onFail`, nothing
    // shown or paid) while another purchase runs. `_buttonShopItemBase` may be none.
    Engine::Task<void> DOPurchase(std::shared_ptr<DB_ShopItem> _shopItemData,
                                  UIButtonShopItemBase* _buttonShopItemBase = nullptr,
                                  Callback _onSuccess = {}, Callback _onFail = {});
    // A product the store delivers again, by its store id (IAPProductIDPrefix + DRDProductID): paid out and
    // recorded as a purchase of the first item sold as that product, saved at once. `_transactionId` (empty
    // for none) is the store's transaction: one already paid is not paid again. True once the delivery needs
    // nothing more (paid and saved, paid before, or sold by no item); false while the payout is not saved.
    bool OnRestoreSuccess(const std::string& _productDefinitionId, const std::string& _transactionId = {});

    // A gem price: spent when the balance holds it, else failed; the shared result.
    const std::shared_ptr<PurchaseResult>& TryPurchase(const std::shared_ptr<DB_ShopItem>& _shopItemData);
    // A real-money or ad-watch price, waited for until it has an outcome; any other currency fails at once.
    Engine::Task<void> DOTryPurchase(std::shared_ptr<DB_ShopItem> _shopItemData);
    // The payout (unless the item's limit was already reached), the record, the save, then the button (the
    // shop screen's when none is given: deactivated at the limit) and `_onSuccess`. True when the save was
    // written.
    bool OnPurchaseSuccess(const std::shared_ptr<DB_ShopItem>& _shopItemData,
                           UIButtonShopItemBase* _buttonShopItemBase, const Callback& _onSuccess);
    // Reports the failure to analytics, then `_onFail` when given.
    void OnPurchaseFailed(const std::shared_ptr<DB_ShopItem>& _shopItemData, std::string_view _message,
                          const Callback& _onFail);
    // One grant through the reward sink, with source "Shop_" + the reward's name; particles fly from the
    // button when there is one.
    void GiveRewards(const std::shared_ptr<DB_ViewReward>& _itemData, const Db::BigInteger& _amount,
                     UIButtonShopItemBase* _buttonShopItemBase);
    // A bundle's contents in order; a content that an item also sells alone as a non-consumable store product
    // is granted while that item is below its limit, and that item's record is written.
    void GiveBundleRewards(const std::shared_ptr<DB_ShopBundle>& _shopBundle,
                           UIButtonShopItemBase* _buttonShopItemBase);
    // The item's purchase record: created with a count of 1, else counted up (with the time) while the
    // item's limit is not reached; then the shop screen's buttons are refreshed.
    static void SaveProductToDB(const std::shared_ptr<DB_ShopItem>& _shopItemData);

    bool IsOfferPopupActive() const { return isOfferPopupActive; }
    bool IsPurchaseRunning() const { return m_IsPurchaseRunning; }
    // The result of the running or last purchase; none before the first.
    const std::shared_ptr<PurchaseResult>& ActivePurchaseResult() const { return activePurchaseResult; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    class PurchaseRun;

    Engine::CancellationToken Token() const;
    void ResetCancellationSource();
    void Fail(const std::string& _message) const;
    // The ad-watch step: one rewarded ad, counted toward the price when its reward is earned.
    void WatchAd(const std::shared_ptr<DB_ShopItem>& _shopItemData,
                 const std::shared_ptr<PurchaseResult>& _result);
    // Saves the player's state now; false when the file was not written.
    static bool SaveNow();

    Engine::Task<void> DOCheckRepurchaseTime(Engine::CancellationToken _token);
    Engine::Task<void> DOStartOfferPopupLoop(Engine::CancellationToken _token);

    std::optional<Engine::CancellationTokenSource> cancellationTokenSource;
    std::shared_ptr<PurchaseResult> activePurchaseResult;
    bool isOfferPopupActive = false;
    bool m_IsPurchaseRunning = false;
};

} // namespace QF::Game::Components::Shop
