/*
 * Runs a purchase from the button press to the saved payout. DOPurchase creates one shared
 * PurchaseResult, has the price paid through TryPurchase (gems) or DOTryPurchase (store or ads),
 * and then reads that result to show a failure, pay out, or leave an ad price partly paid.
 * OnPurchaseSuccess grants the rewards, counts the purchase and saves. Store transactions are
 * noted in the progress before the payout, so that OnRestoreSuccess recognises a repeated
 * delivery. Waits hang on a cancellation source that is renewed at each enable and initialization.
 */
#include "game/shop/ShopManager.h"

#include "core/data/PlayerDataSo.h"
#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AdManager.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/InAppPurchaseManager.h"
#include "core/managers/WalletManager.h"
#include "core/ui/Frame/UIFrame.h"
#include "core/utilities/LocalNow.h"
#include "core/utilities/Logger.h"
#include "game/managers/RewardManager.h"
#include "game/shop/UIScreenInAppMessages.h"
#include "game/ui/screens/UIButtonShopItemBase.h"
#include "game/ui/screens/UIScreenShop.h"

#include <DB_Currency.h>
#include <DB_GameSettings.h>
#include <DB_InAppPurchaseCatalog.h>
#include <DB_PlayerProgress.h>
#include <DB_PurchasedShopItem.h>
#include <DB_ShopBundle.h>
#include <DB_ShopBundleItem.h>
#include <DB_ShopItem.h>
#include <DB_ViewReward.h>
#include <engine/Scheduler.h>

#include <fmt/format.h>

namespace QF::Game::Components::Shop
{
namespace
{

using Core::Utilities::Logger;
using eState = ShopManager::PurchaseResult::eState;
using UI::InAppMessages::UIScreenInAppMessages;
using UIScreenShop = Game::UI::Screens::Shop::UIScreenShop;

// A payout therefore comes at least 1000 + 1000 + 500 = 2500 ms after the press, and a failure
// callback at least 1000 + 1500 = 2500 ms after it.
constexpr int kLoadingMilliseconds = 1000;
constexpr int kSuccessMilliseconds = 1000;
constexpr int kAfterSuccessMilliseconds = 500;
constexpr int kFailMilliseconds = 1500;

// The failure texts below are shown to the player and are also passed to analytics as the reason.
constexpr const char* kNotEnoughCurrency = "Not Enough In-Game Currency";
constexpr const char* kAdNotReady = "Rewarded Ad Not Ready";
constexpr const char* kAdNotCompleted = "Rewarded Ad Not Completed";
constexpr const char* kUnknownCurrency = "Unknown Price Currency";
constexpr const char* kLimitReached = "Purchase Limit Reached";
constexpr const char* kStoreSuccess = "Purchase Success";
constexpr const char* kStoreNotInitialized = "Store not initialized!";

std::string_view StateName(eState _state)
{
    switch (_state)
    {
    case eState::Pending:
        return "Pending";
    case eState::Success:
        return "Success";
    case eState::Failed:
        return "Failed";
    }
    return "Unknown";
}

// A missing currency on either side is no match. An item without a price currency thus falls
// through each check and ends as kUnknownCurrency.
bool IsPricedIn(const DB_ShopItem& _item, const std::shared_ptr<DB_Currency>& _currency)
{
    const auto currency = _item.PriceCurrency();
    return currency && _currency && *currency == *_currency;
}

// Names the source of a spend or of an ad: an item called "Starter" gives "Shop_Item_Starter".
std::string Placement(const DB_ShopItem& _item)
{
    return fmt::format("Shop_Item_{0}", _item.Name());
}

// Looked up again at each use rather than kept, because the screen may be gone after a wait;
// callers have to test for null.
UIScreenInAppMessages* Messages()
{
    return UIScreenInAppMessages::Instance();
}

// The store transactions paid and saved but not yet confirmed to the store, kept in the save.
bool IsTransactionPaid(const std::string& _transactionId)
{
    const auto progress = DB_PlayerProgress::E_Default();
    return progress && !_transactionId.empty() && progress->PaidStoreTransactions().contains(_transactionId);
}

// Only changes the progress row; the SaveNow that ends OnPurchaseSuccess writes it together with
// the payout. Holding an id twice just overwrites its entry.
void HoldTransaction(const std::string& _transactionId, const std::string& _productId)
{
    const auto progress = DB_PlayerProgress::E_Default();
    if (!progress || _transactionId.empty())
        return;
    // The table is copied, changed and set back as a whole, so the change goes through the setter.
    Db::Hashtable paid = progress->PaidStoreTransactions();
    paid[_transactionId] = _productId;
    progress->SetPaidStoreTransactions(std::move(paid));
}

// An id that is not held is fine: the progress is then left untouched.
void ForgetTransaction(const std::string& _transactionId)
{
    const auto progress = DB_PlayerProgress::E_Default();
    if (!progress)
        return;
    Db::Hashtable paid = progress->PaidStoreTransactions();
    if (paid.erase(_transactionId) != 0)
        progress->SetPaidStoreTransactions(std::move(paid));
}

// The first item, in table order, sold as the store product `_storeId`.
std::shared_ptr<DB_ShopItem> ItemSoldAs(const std::string& _storeId)
{
    // The store knows products by prefix plus id: with the prefix "app." the product "gems1"
    // matches "app.gems1". Without a settings row the bare id is compared.
    const auto settings = DB_GameSettings::E_Default();
    const std::string prefix = settings ? settings->IAPProductIDPrefix() : std::string();
    return DB_ShopItem::FindEntity(
        [&](const DB_ShopItem& _row)
        {
            const auto product = _row.IAPProduct();
            return product && prefix + product->DRDProductID() == _storeId;
        });
}

} // namespace

// Marks the purchase as running for as long as its routine lives; a routine that ends before its last step
// (cancelled, or failed) takes the messages down, so nothing is left covering the game.
class ShopManager::PurchaseRun
{
public:
    explicit PurchaseRun(ShopManager& _shop) : m_Shop(&_shop) { _shop.m_IsPurchaseRunning = true; }
    // A copy would clear the running flag when it ends, while the real purchase still goes on.
    PurchaseRun(const PurchaseRun&) = delete;
    PurchaseRun& operator=(const PurchaseRun&) = delete;
    ~PurchaseRun()
    {
        // The shop may be destroyed before the routine's frame is, so it is reached through a
        // handle.
        if (ShopManager* shop = m_Shop.Get())
            shop->m_IsPurchaseRunning = false;
        if (m_Finished)
            return;
        // The routine can end during any of its waits, so all three messages are taken down
        // without asking which one is up.
        if (UIScreenInAppMessages* messages = Messages())
        {
            messages->HideLoadingMessage();
            if (auto* success = messages->messageSuccess.Get())
                success->Hide(false);
            if (auto* fail = messages->messageFail.Get())
                fail->Hide(false);
            messages->Hide(false);
        }
    }

    // After this the destructor clears only the running flag. The flag stays set until DOPurchase
    // returns, so a purchase started from one of its callbacks is refused.
    void Finish() { m_Finished = true; }

private:
    Engine::Handle<ShopManager> m_Shop;
    bool m_Finished = false;
};

void ShopManager::OnEnabled()
{
    SingletonManager::OnEnabled();
    // A source of an earlier enabled period is left as it is (its waits were stopped with the routines).
    if (cancellationTokenSource)
        cancellationTokenSource->Dispose();
    // A cancelled source stays cancelled, so each enabled period needs a new one.
    cancellationTokenSource.emplace();
}

// Cancels but does not dispose: the source stays until the next OnEnabled or OnDestroyed deals
// with it.
void ShopManager::OnDisabled()
{
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    SingletonManager::OnDisabled();
}

void ShopManager::OnDestroyed()
{
    if (cancellationTokenSource)
    {
        cancellationTokenSource->Cancel();
        cancellationTokenSource->Dispose();
    }
    SingletonManager::OnDestroyed();
}

// Before the first enable there is no source; a default token is returned, so callers need not
// check.
Engine::CancellationToken ShopManager::Token() const
{
    return cancellationTokenSource ? cancellationTokenSource->Token() : Engine::CancellationToken();
}

// Tokens handed out earlier belong to the old source and are cancelled here; only a token fetched
// afterwards follows the new one.
void ShopManager::ResetCancellationSource()
{
    if (cancellationTokenSource)
    {
        cancellationTokenSource->Cancel();
        cancellationTokenSource->Dispose();
    }
    cancellationTokenSource.emplace();
}

Engine::Task<void> ShopManager::DOInitialization()
{
    // A second start-up (a restored cloud save) ends the loops and the purchase of the first.
    ResetCancellationSource();
    // Has to be fetched after the reset, or the loops would start on a cancelled token.
    const Engine::CancellationToken token = Token();
    StartRoutine(DOCheckRepurchaseTime(token));
    // The offer loop starts one frame after the repurchase check.
    co_await Engine::Scheduler::NextFrame();
    StartRoutine(DOStartOfferPopupLoop(token));
}

Engine::Task<void> ShopManager::DOCheckRepurchaseTime(Engine::CancellationToken /*_token*/)
{
    // Not built yet: resets the purchase count of an item once its repurchase time has passed.
    co_return;
}

Engine::Task<void> ShopManager::DOStartOfferPopupLoop(Engine::CancellationToken /*_token*/)
{
    // Not built yet: offers the bundles in their popup.
    co_return;
}

// Handles one purchase from loading message to callback. A null item ends it silently, with
// neither callback. A refused or failed purchase calls _onFail, a full payout calls _onSuccess,
// and an ad price paid only in part calls neither. Cancellation during a wait also ends it without
// a callback.
Engine::Task<void> ShopManager::DOPurchase(std::shared_ptr<DB_ShopItem> _shopItemData,
                                           UIButtonShopItemBase* _buttonShopItemBase, Callback _onSuccess,
                                           Callback _onFail)
{
    if (!_shopItemData)
        co_return;
    // One shared result serves one purchase: a second one would be paid with the first one's price.
    if (m_IsPurchaseRunning)
    {
        Logger::LogWarning(LOG_KEY,
                           fmt::format("A purchase is running; {0} is not bought.", _shopItemData->Name()));
        if (_onFail)
            _onFail();
        co_return;
    }
    // Declared before the first wait, so its destructor covers a cancellation at any of them.
    PurchaseRun run(*this);
    // The waits span many frames in which the button may be destroyed; the handle then gives null
    // where a raw pointer would dangle.
    const Engine::Handle<UIButtonShopItemBase> button(_buttonShopItemBase);
    const Engine::CancellationToken token = Token();

    if (UIScreenInAppMessages* messages = Messages())
        messages->ShowLoadingMessage();
    co_await Engine::Scheduler::Delay(kLoadingMilliseconds, token);

    // Each purchase gets a fresh result. The member is what Fail and TryPurchase write to, and the
    // local copy keeps the same object for this routine.
    activePurchaseResult = std::make_shared<PurchaseResult>();
    const std::shared_ptr<PurchaseResult> result = activePurchaseResult;
    // Paying for an item at its limit would take the price and pay nothing.
    if (_shopItemData->PurchaseLimitReached())
        Fail(kLimitReached);
    else if (IsPricedIn(*_shopItemData, DB_Currency::E_Gem()))
        TryPurchase(_shopItemData);
    else
        co_await DOTryPurchase(_shopItemData);

    // The state is settled by now: TryPurchase sets Success or Failed at once, and DOTryPurchase
    // returns only when it is no longer Pending.
    if (result->State == eState::Failed)
    {
        if (UIScreenInAppMessages* messages = Messages())
            messages->ShowFailMessage(result->Message);
        co_await Engine::Scheduler::Delay(kFailMilliseconds, token);
        if (UIScreenInAppMessages* messages = Messages())
            messages->HideFailMessage();
        // The fail message is already down, so the cleanup is switched off before the callback
        // runs; otherwise it would hide what the callback may have opened.
        run.Finish();
        OnPurchaseFailed(_shopItemData, result->Message, _onFail);
        co_return;
    }
    // Success alone is not enough: a watched ad that leaves part of the price open is also a
    // Success, but without this flag.
    if (result->IsPayoutCompleted)
    {
        if (UIScreenInAppMessages* messages = Messages())
            messages->ShowSuccessMessage();
        co_await Engine::Scheduler::Delay(kSuccessMilliseconds, token);
        if (UIScreenInAppMessages* messages = Messages())
            messages->HideSuccessMessage();
        co_await Engine::Scheduler::Delay(kAfterSuccessMilliseconds, token);
        // No wait follows, so payout, save and confirmation run through without a cancellation in
        // between.
        run.Finish();
        if (auto* analytics = Core::Managers::AnalyticManager::Instance())
            analytics->BuyShopItem(_shopItemData);
        // The store delivers the purchase again until it is confirmed; the save that holds the payout names
        // the transaction, so a delivery after a crash between the two is not paid twice.
        const std::optional<Platform::Store::Product> delivery = result->StoreDelivery;
        // Gem and ad purchases carry no delivery and skip the transaction steps.
        if (delivery)
            HoldTransaction(delivery->TransactionId, delivery->Definition.Id);
        const bool saved = OnPurchaseSuccess(_shopItemData, button.Get(), _onSuccess);
        // Confirmed only once the payout is saved. If the save fails, the store keeps the purchase
        // open and can deliver it again.
        if (saved && delivery)
        {
            if (auto* store = Core::Managers::InAppPurchaseManager::Instance())
                store->ConfirmPendingPurchase(*delivery);
            ForgetTransaction(delivery->TransactionId);
        }
    }
    else
    {
        // An ad-watch price paid in part: the count is on the button.
        run.Finish();
        if (UIScreenInAppMessages* messages = Messages())
        {
            messages->HideLoadingMessage();
            messages->Hide(false);
        }
    }
    // Reached after a payout or a part payment; a failure has returned above.
    if (UIButtonShopItemBase* live = button.Get())
        live->UpdateUI();
}

// Needs activePurchaseResult to be set. It can be const because it changes the object pointed to,
// not the pointer.
void ShopManager::Fail(const std::string& _message) const
{
    activePurchaseResult->IsPayoutCompleted = false;
    activePurchaseResult->State = eState::Failed;
    activePurchaseResult->Message = _message;
}

// Pays from the wallet in a single call, without waiting. It creates a result if none exists, so
// it also works outside DOPurchase.
const std::shared_ptr<ShopManager::PurchaseResult>&
ShopManager::TryPurchase(const std::shared_ptr<DB_ShopItem>& _shopItemData)
{
    if (!activePurchaseResult)
        activePurchaseResult = std::make_shared<PurchaseResult>();
    auto* wallet = Core::Managers::WalletManager::Instance();
    // A missing wallet, a missing balance and too small a balance all end in the same failure.
    auto* balance = wallet != nullptr ? wallet->GetCurrencyBalance(_shopItemData->PriceCurrency()) : nullptr;
    // A price of 0 still goes to the wallet: a spend of 0 is saved and reported.
    if (balance != nullptr &&
        balance->TrySpend(Db::BigInteger(_shopItemData->Price()), Placement(*_shopItemData)))
    {
        activePurchaseResult->State = eState::Success;
        // Says that the price is fully paid; the rewards themselves are given later by
        // OnPurchaseSuccess.
        activePurchaseResult->IsPayoutCompleted = true;
    }
    else
        Fail(kNotEnoughCurrency);
    Logger::Log(LOG_KEY, fmt::format("{0} - {1}", StateName(activePurchaseResult->State),
                                     activePurchaseResult->Message));
    return activePurchaseResult;
}

// Starts a payment that is answered through callbacks and waits until one of them settles the
// result.
Engine::Task<void> ShopManager::DOTryPurchase(std::shared_ptr<DB_ShopItem> _shopItemData)
{
    if (!activePurchaseResult)
        activePurchaseResult = std::make_shared<PurchaseResult>();
    // The callbacks hold this shared pointer too, so a late answer still has a valid object to
    // write to after the routine was cancelled or a new purchase began.
    const std::shared_ptr<PurchaseResult> result = activePurchaseResult;
    if (IsPricedIn(*_shopItemData, DB_Currency::E_RealMoney()))
    {
        auto* store = Core::Managers::InAppPurchaseManager::Instance();
        if (store == nullptr)
            Fail(kStoreNotInitialized);
        else
            store->PurchaseProduct(
                _shopItemData,
                [result, store = Engine::Handle<Core::Managers::InAppPurchaseManager>(store)](
                    const std::shared_ptr<DB_ShopItem>&)
                {
                    result->IsPayoutCompleted = true;
                    result->State = eState::Success;
                    result->Message = kStoreSuccess;
                    // The delivery is copied into the result, because DOPurchase confirms it only
                    // after its waits and should not depend on what the store manager holds as
                    // active by then.
                    if (store && store->ActiveDelivery() != nullptr)
                        result->StoreDelivery = *store->ActiveDelivery();
                },
                [result](const std::shared_ptr<DB_ShopItem>&, Platform::Store::ePurchaseFailureReason,
                         const std::string& _message)
                {
                    result->Message = _message;
                    result->State = eState::Failed;
                });
    }
    else if (IsPricedIn(*_shopItemData, DB_Currency::E_AdWatch()))
        WatchAd(_shopItemData, result);
    else
        Fail(kUnknownCurrency);
    const Engine::CancellationToken token = Token();
    // Polls once per frame and has no time limit of its own: it ends with an answer or with the
    // token. A failure set above skips the loop.
    while (result->State == eState::Pending)
        co_await Engine::Scheduler::NextFrame(token);
}

// The price is a number of ads, and AmountPaid on the item counts those watched so far. With a
// price of 3, the first two ads store 1 and 2 and succeed without a payout; the third resets the
// count and completes the payment.
void ShopManager::WatchAd(const std::shared_ptr<DB_ShopItem>& _shopItemData,
                          const std::shared_ptr<PurchaseResult>& _result)
{
    // Readiness first, whatever the ad tickets held: the ad manager would otherwise spend one.
    auto* ads = Core::Managers::AdManager::Instance();
    if (ads == nullptr || !ads->IsRewardedAdReady())
    {
        // Writes to activePurchaseResult, which is the same object as _result, as DOTryPurchase
        // has just passed it on.
        Fail(kAdNotReady);
        return;
    }
    ads->ShowRewardedAd(
        Placement(*_shopItemData),
        [_result, item = _shopItemData]
        {
            const Db::BigInteger paid = item->AmountPaid() + 1;
            if (paid >= Db::BigInteger(item->Price()))
            {
                // Back to 0, so the next purchase of this item starts counting afresh.
                item->SetAmountPaid(Db::BigInteger(0));
                _result->IsPayoutCompleted = true;
            }
            else
                item->SetAmountPaid(paid);
            // Set for a part payment as well, to release the waiting loop.
            _result->State = eState::Success;
        },
        [_result]
        {
            // AmountPaid is left alone, so ads watched before still count.
            _result->IsPayoutCompleted = false;
            _result->State = eState::Failed;
            _result->Message = kAdNotCompleted;
        });
}

// Pays out a purchase whose price is settled, both for DOPurchase and for deliveries from
// OnRestoreSuccess. The order matters: the limit is read, the rewards are granted, the purchase is
// counted, and the save comes at the end. Returns whether that save worked, which decides whether
// the store is told.
bool ShopManager::OnPurchaseSuccess(const std::shared_ptr<DB_ShopItem>& _shopItemData,
                                    UIButtonShopItemBase* _buttonShopItemBase, const Callback& _onSuccess)
{
    UIButtonShopItemBase* button = _buttonShopItemBase;
    // Deliveries from the store come without a button, and a button may be gone after the waits;
    // the shop screen is then asked for the item's own.
    if (button == nullptr)
        if (UIScreenShop* screen = UIScreenShop::Instance())
            button = screen->GetButtonShopItemBase(_shopItemData);

    // Read before this purchase is counted: an item already at its limit pays nothing.
    const bool limitReached = _shopItemData->PurchaseLimitReached();
    const auto reward = _shopItemData->Item();
    // A bundle is itself a reward row, so the cast tells it apart from a single reward. A null
    // reward also takes the single path, where GiveRewards ignores it.
    if (const auto bundle = std::dynamic_pointer_cast<DB_ShopBundle>(reward))
    {
        if (!limitReached)
        {
            Logger::Log(LOG_KEY, fmt::format("Shop Bundle: {0}", bundle->Name()));
            GiveBundleRewards(bundle, button);
        }
    }
    else if (!limitReached)
        GiveRewards(reward, _shopItemData->Amount(), button);
    // Also called at the limit, where it leaves the record's count and time unchanged.
    SaveProductToDB(_shopItemData);

    // Evaluated again now that the purchase is counted: with a limit of 1 it was false above and
    // is true here. An item that can be bought again later keeps its button.
    if (_shopItemData->PurchaseLimitReached() && !_shopItemData->RepurchaseIsEnabled() && button != nullptr)
    {
        button->gameObject().SetActive(false);
        if (UIScreenShop* screen = UIScreenShop::Instance())
            screen->StartRoutine(screen->DORebuildLayout());
    }
    // Runs before the save, so player data it changes is written along with the payout.
    if (_onSuccess)
        _onSuccess();
    return SaveNow();
}

// Reports each failure that reaches the fail message, whether the price was in gems, ads or real
// money.
void ShopManager::OnPurchaseFailed(const std::shared_ptr<DB_ShopItem>& _shopItemData,
                                   std::string_view _message, const Callback& _onFail)
{
    if (auto* analytics = Core::Managers::AnalyticManager::Instance())
        analytics->IAPPurchaseFailed(_shopItemData, _message);
    if (_onFail)
        _onFail();
}

// Does nothing without a reward manager or a reward. The button's object is passed along when
// there is one, and null otherwise.
void ShopManager::GiveRewards(const std::shared_ptr<DB_ViewReward>& _itemData, const Db::BigInteger& _amount,
                              UIButtonShopItemBase* _buttonShopItemBase)
{
    auto* rewards = Managers::RewardManager::Instance();
    if (rewards == nullptr || !_itemData)
        return;
    rewards->GrantReward(_itemData.get(), _amount, fmt::format("Shop_{0}", _itemData->Row().Name()),
                         _buttonShopItemBase != nullptr ? &_buttonShopItemBase->gameObject() : nullptr);
}

// Grants each entry of the bundle in its own amount. A reward that is also sold singly as a
// non-consumable is tied to that shop item: it is skipped if already at its limit there, and
// counted as bought there otherwise.
void ShopManager::GiveBundleRewards(const std::shared_ptr<DB_ShopBundle>& _shopBundle,
                                    UIButtonShopItemBase* _buttonShopItemBase)
{
    for (const auto& content : _shopBundle->FillShopBundleItem())
    {
        const auto reward = content->ShopItem();
        // The last item in table order that sells this reward alone as a non-consumable store product.
        std::shared_ptr<DB_ShopItem> nonConsumable;
        // Runs through the whole table without stopping, so a later match replaces an earlier one.
        // The callback receives a plain reference; GetEntity supplies the shared pointer needed
        // below.
        DB_ShopItem::ForEachEntity(
            [&](DB_ShopItem& _item)
            {
                Logger::Log(LOG_KEY, fmt::format("Y : {0}", _item.Name()));
                const auto sold = _item.Item();
                const auto product = _item.IAPProduct();
                if (sold && reward && Db::SameRow(&sold->Row(), &reward->Row()) && product &&
                    product->ProductType() == eProductType::NonConsumable)
                    nonConsumable = DB_ShopItem::GetEntity(_item.Id());
            });
        const Db::BigInteger amount(content->Amount());
        const std::string rewardName = reward ? reward->Row().Name() : std::string();
        // Must be tested before SaveProductToDB counts the item, or a first grant would look like
        // one already owned. Rewards without such an item are granted each time.
        if (!nonConsumable || !nonConsumable->PurchaseLimitReached())
        {
            GiveRewards(reward, amount, _buttonShopItemBase);
            Logger::Log(LOG_KEY, fmt::format("Reward Item: {0}", rewardName));
        }
        // Counts the single item as bought too, so that one with a limit of 1 is not sold again
        // after the bundle.
        if (nonConsumable)
            SaveProductToDB(nonConsumable);
    }
}

// Keeps one record per item, creating it at the first purchase and raising its count afterwards.
// With a limit of 2 the count goes to 1, then 2, and stays there; the time moves only when the
// count does.
void ShopManager::SaveProductToDB(const std::shared_ptr<DB_ShopItem>& _shopItemData)
{
    if (!_shopItemData)
        return;
    auto record = DB_PurchasedShopItem::FindEntity([&](const DB_PurchasedShopItem& _row)
                                                   { return Db::SameRow(_row.Item(), _shopItemData); });
    if (!record)
    {
        record = DB_PurchasedShopItem::NewEntity();
        record->SetPlayerProgress(DB_PlayerProgress::E_Default());
        record->SetItem(_shopItemData);
        record->SetPurchasedTime(Core::Utilities::LocalNow());
        record->SetPurchasedAmount(record->PurchasedAmount() + 1);
    }
    else if (!_shopItemData->PurchaseLimitReached())
    {
        record->SetPurchasedAmount(record->PurchasedAmount() + 1);
        record->SetPurchasedTime(Core::Utilities::LocalNow());
    }
    // The limit and count columns may have changed, so an open shop screen is refreshed.
    if (UIScreenShop* screen = UIScreenShop::Instance())
        screen->UpdateItems();
}

// Handles a purchase delivered by the store outside DOPurchase. True lets the store finish the
// transaction; false leaves it open for another delivery.
bool ShopManager::OnRestoreSuccess(const std::string& _productDefinitionId, const std::string& _transactionId)
{
    Logger::Log(LOG_KEY, fmt::format("Product Definition ID: {0}", _productDefinitionId));
    if (IsTransactionPaid(_transactionId))
    {
        // Paid and saved before the store heard of it: only the confirmation was missing.
        Logger::Log(LOG_KEY, fmt::format("Transaction {0} of {1} was paid already.", _transactionId,
                                         _productDefinitionId));
        ForgetTransaction(_transactionId);
        return true;
    }
    const auto item = ItemSoldAs(_productDefinitionId);
    if (!item)
    {
        Logger::LogWarning(
            LOG_KEY, fmt::format("No shop item is sold as {0}; nothing is granted.", _productDefinitionId));
        // Still answers true: no payout can be found for this product, so keeping the transaction
        // open would only bring it back.
        return true;
    }
    // Noted before the payout, so that the save inside OnPurchaseSuccess contains both the rewards
    // and the transaction.
    HoldTransaction(_transactionId, _productDefinitionId);
    const bool saved = OnPurchaseSuccess(item, nullptr, {});
    // The store finishes the transaction when this answers true.
    if (saved)
        ForgetTransaction(_transactionId);
    return saved;
}

// Writes the player data at once and reports the outcome. Missing player data counts as a failed
// save, which keeps a store purchase unconfirmed.
bool ShopManager::SaveNow()
{
    auto* data = Core::Data::PlayerDataSo::Instance();
    return data != nullptr && data->SaveToFileNow("");
}

} // namespace QF::Game::Components::Shop
