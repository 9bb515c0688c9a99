/*
 * Connects the shop to the platform's purchase store through one record, m_ActivePurchaseProcess,
 * and one mode, m_ActiveProcessType. Start-up registers the products and waits; OnInitialized must
 * have accepted the store's answer before a purchase can be initiated. PurchaseProduct fills the
 * record and switches to Purchase mode, and the store's answer comes back through ProcessPurchase
 * or OnPurchaseFailed. In Restore mode, or when the delivered product is not the active one, the
 * delivery goes straight to the shop; otherwise it goes to the record's callbacks and stays
 * Pending until ConfirmPendingPurchase.
 */
#include "core/managers/InAppPurchaseManager.h"

#include "core/managers/AnalyticManager.h"
#include "core/utilities/Logger.h"
#include "core/utilities/OutsideServiceWait.h"
#include "game/shop/ShopManager.h"

#include <DB_GameSettings.h>
#include <DB_InAppPurchaseCatalog.h>
#include <DB_ShopItem.h>
#include <engine/Scheduler.h>
#include <platform/store/PurchaseStore.h>
#include <platform/store/PurchaseStoreService.h>
#include <platform/store/StoreController.h>
#include <platform/store/StoreExtensions.h>

#include <fmt/format.h>

namespace QF::Core::Managers
{
namespace
{

using Platform::Store::ePurchaseFailureReason;
using Utilities::Logger;

// These two texts serve as log line, callback text and analytics text at once, so rewording one
// also changes what analytics receives.
constexpr const char* kStoreNotInitialized = "Store not initialized!";
constexpr const char* kProductNotFound = "Product not found!";
constexpr const char* kProductIdIsNull = "Product ID is null";
constexpr const char* kNoReceipt = "Purchase failed: Receipt is missing";

// Without a settings row the prefix is empty and store ids equal the bare DRDProductID. With
// prefix "x." and DRDProductID "coins" the store id is "x.coins".
std::string Prefix()
{
    const auto settings = DB_GameSettings::E_Default();
    return settings ? settings->IAPProductIDPrefix() : std::string();
}

// The store id of a catalogue row.
std::string StoreId(const DB_InAppPurchaseCatalog& _row)
{
    return Prefix() + _row.DRDProductID();
}

// Called for purchases that PurchaseProduct turns down itself. Without an analytics manager the
// report is dropped and the purchase flow goes on unchanged.
void ReportPurchaseFailed(const std::shared_ptr<DB_ShopItem>& _shopItem, std::string_view _text)
{
    if (auto* analytics = AnalyticManager::Instance())
        analytics->IAPPurchaseFailed(_shopItem, _text);
}

} // namespace

Engine::Task<void> InAppPurchaseManager::DOInitialization()
{
    const auto settings = DB_GameSettings::E_Default();
    Platform::Store::PurchaseStoreService& store = Platform::Store::PurchaseStore::Get();
    // True only when the settings row exists, which is why the UI mode below can read settings
    // without a second null check. Both choices are made before Initialize is called on the store.
    const bool useFakeStore = settings && settings->FakeInAppPurchaseEnabled();
    store.SetUseFakeStore(useFakeStore);
    if (useFakeStore)
        store.SetFakeStoreUIMode(static_cast<Platform::Store::eFakeStoreUIMode>(settings->FakeStoreUIMode()));

    Platform::Store::StoreConfiguration configuration;
    DB_InAppPurchaseCatalog::ForEachEntity(
        [&](DB_InAppPurchaseCatalog& _row)
        {
            // The id is built by the same helper that PurchaseProduct and ActiveStoreId use.
            // Registration, lookup and the matching of deliveries all depend on identical strings.
            const std::string id = StoreId(_row);
            const auto type = static_cast<Platform::Store::eProductType>(_row.ProductType());
            configuration.AddProduct(id, type);
            Logger::Log(LOG_KEY,
                        fmt::format("Product Added: {0} - {1}", id, Platform::Store::ToString(type)));
        });
    // Set before Initialize, so that OnDestroyed removes the listener even if this manager goes
    // away while the store has yet to answer.
    m_IsListening = true;
    store.Initialize(*this, configuration);

    // The store may never answer; start-up must go on.
    const Engine::Handle<InAppPurchaseManager> self(this);
    // The predicate also ends the wait when the manager has been destroyed, so true does not prove
    // that the store answered. That is why `self` is tested before any member is touched.
    const bool answered = co_await Utilities::WaitForOutsideService(
        [self] { return !self || self->IsInitialized(); }, std::string(LOG_KEY), "The in-app purchase store");
    if (!self)
        co_return;
    // Leaving None here makes IsInitialized true, so a later OnInitialized is turned away and the
    // store pointers stay null. If the store itself reported a failure, the wait counts as
    // answered and the status is already Failed.
    if (!answered)
        m_InitStatus = eInitStatus::Failed;
    co_await Engine::Scheduler::NextFrame();
}

void InAppPurchaseManager::OnDestroyed()
{
    // Find can return null, so the case of no store service is handled here.
    auto* store = Platform::Store::PurchaseStore::Find();
    if (m_IsListening && store != nullptr)
        store->RemoveListener(*this);
    m_IsListening = false;
}

void InAppPurchaseManager::OnInitialized(Platform::Store::StoreController& _controller,
                                         Platform::Store::StoreExtensions& _extensions)
{
    // Tests for any status but None, not just Success. Once the wait has run out, a late answer
    // must not enable purchases halfway through the session.
    if (IsInitialized())
    {
        Logger::LogWarning(LOG_KEY, "IAP answered after the start-up wait; the status stays Failed.");
        return;
    }
    Logger::Log(LOG_KEY, "IAP Started!");
    // Non-owning pointers, stored before the status turns to Success. Methods that need the store
    // check both the status and the pointer.
    m_StoreController = &_controller;
    m_StoreExtensionProvider = &_extensions;
    m_InitStatus = eInitStatus::Success;
    // Deliveries the store makes on its own from now on count as restores until the next purchase.
    m_ActiveProcessType = eProcessType::Restore;
}

void InAppPurchaseManager::OnInitializeFailed(Platform::Store::eInitializationFailureReason _reason)
{
    InitializeFailed(fmt::format("IAP Start Failed: {0}", Platform::Store::ToString(_reason)));
}

void InAppPurchaseManager::OnInitializeFailed(Platform::Store::eInitializationFailureReason _reason,
                                              const std::string& _message)
{
    InitializeFailed(
        fmt::format("IAP Start Failed: {0} - {1}", Platform::Store::ToString(_reason), _message));
}

void InAppPurchaseManager::InitializeFailed(const std::string& _text)
{
    // After a timeout the failure has already been settled, so a late one is only logged: no
    // second status change and no analytics event.
    if (IsInitialized())
    {
        Logger::LogWarning(LOG_KEY, fmt::format("{0} (after the start-up wait)", _text));
        return;
    }
    Logger::LogWarning(LOG_KEY, _text);
    if (auto* analytics = AnalyticManager::Instance())
        analytics->IAPInitializeFailed(_text);
    m_InitStatus = eInitStatus::Failed;
}

const Platform::Store::Product* InAppPurchaseManager::GetProduct(std::string_view _id) const
{
    // The `_id` passed in must be without the prefix, because it is added here: "coins" finds
    // "x.coins", while "x.coins" would look for "x.x.coins".
    if (m_InitStatus != eInitStatus::Success || m_StoreController == nullptr)
        return nullptr;
    return m_StoreController->WithId(Prefix() + std::string(_id));
}

void InAppPurchaseManager::PurchaseProduct(const std::shared_ptr<DB_ShopItem>& _shopItem,
                                           PurchaseSuccessCallback _onPurchaseSuccess,
                                           PurchaseFailedCallback _onPurchaseFailed)
{
    // Replaced before any check, so that the failure paths below reach the new callbacks and not
    // those of the previous purchase. Delivery starts empty, so ActiveDelivery returns null until
    // this purchase is delivered.
    m_ActivePurchaseProcess = {_shopItem, std::move(_onPurchaseSuccess), std::move(_onPurchaseFailed),
                               std::nullopt};
    m_ActiveProcessType = eProcessType::Purchase;
    // Covers a purchase started while a restore is running. Say the mode was Restore when
    // RestorePurchases saved it: without this line the restore's callback would put Restore back
    // and this purchase's delivery would bypass its callbacks.
    m_ProcessTypeBeforeRestore = eProcessType::Purchase;

    if (m_InitStatus != eInitStatus::Success || m_StoreController == nullptr)
    {
        Logger::LogError(LOG_KEY, kStoreNotInitialized);
        FailActivePurchase(ePurchaseFailureReason::Unknown, kStoreNotInitialized);
        ReportPurchaseFailed(_shopItem, kStoreNotInitialized);
        return;
    }
    // A null item, an item without a catalogue row, an unknown product and one not available to
    // purchase all fall through to the same ProductUnavailable failure below.
    const auto catalogue = _shopItem ? _shopItem->IAPProduct() : nullptr;
    if (catalogue)
    {
        const std::string id = StoreId(*catalogue);
        const Platform::Store::Product* product = m_StoreController->WithId(id);
        if (product != nullptr && product->AvailableToPurchase)
        {
            m_StoreController->InitiatePurchase(id);
            return;
        }
    }
    Logger::LogError(LOG_KEY, fmt::format("Product not found: {0}",
                                          catalogue ? catalogue->IOSProductID() : std::string()));
    FailActivePurchase(ePurchaseFailureReason::ProductUnavailable, kProductNotFound);
    ReportPurchaseFailed(_shopItem, kProductNotFound);
}

// Only calls back; the record stays in place afterwards, so the item remains the active one until
// the next PurchaseProduct.
void InAppPurchaseManager::FailActivePurchase(ePurchaseFailureReason _reason, const std::string& _text) const
{
    // A copy: the callback may start the next purchase.
    const ActivePurchaseProcess active = m_ActivePurchaseProcess;
    if (active.OnPurchaseFailed)
        active.OnPurchaseFailed(active.ShopItem, _reason, _text);
}

// Compared with the id of each delivery in purchase mode. A missing item or catalogue row gives an
// empty string, which matches no delivery because DeliverToPurchase rejects empty ids first.
std::string InAppPurchaseManager::ActiveStoreId() const
{
    const auto& item = m_ActivePurchaseProcess.ShopItem;
    const auto catalogue = item ? item->IAPProduct() : nullptr;
    return catalogue ? StoreId(*catalogue) : std::string();
}

Platform::Store::eProcessingResult
InAppPurchaseManager::ProcessPurchase(const Platform::Store::Product& _purchase)
{
    const std::string& id = _purchase.Definition.Id;
    // In this mode the active purchase is not consulted, so no purchase callback runs, even for
    // the same product.
    if (m_ActiveProcessType == eProcessType::Restore)
    {
        // Without a receipt nothing is paid out, and Complete ends the matter with the store.
        if (!_purchase.HasReceipt())
            return Platform::Store::eProcessingResult::Complete;
        return Restore(id, _purchase.TransactionId);
    }
    return DeliverToPurchase(id, &_purchase);
}

Platform::Store::eProcessingResult
InAppPurchaseManager::DeliverToPurchase(const std::string& _productId,
                                        const Platform::Store::Product* _purchase)
{
    using Platform::Store::eProcessingResult;
    // Must come before the comparison with ActiveStoreId: with no active purchase both sides would
    // be empty and the delivery would count as a match.
    if (_productId.empty())
    {
        Logger::LogError(LOG_KEY, fmt::format("Purchase failed: {0}", kProductIdIsNull));
        FailActivePurchase(ePurchaseFailureReason::ProductUnavailable, kProductIdIsNull);
        return eProcessingResult::Complete;
    }
    // Any other product (a transaction left from before, a restored one) is not what the player is buying
    // now.
    if (_productId != ActiveStoreId())
    {
        // `_purchase` is null only for a development delivery, which skips the receipt check and
        // carries an empty transaction id into Restore.
        if (_purchase != nullptr && !_purchase->HasReceipt())
            return eProcessingResult::Complete;
        return Restore(_productId, _purchase != nullptr ? _purchase->TransactionId : std::string());
    }
    if (_purchase != nullptr)
    {
        // The product is the one being bought, so the player's purchase is failed through its
        // callback, unlike the silent Complete for other products above.
        if (!_purchase->HasReceipt())
        {
            Logger::LogError(LOG_KEY, kNoReceipt);
            FailActivePurchase(ePurchaseFailureReason::Unknown, kNoReceipt);
            return eProcessingResult::Complete;
        }
        if (auto* analytics = AnalyticManager::Instance())
            analytics->TrackPurchase(
                {_purchase->Metadata.IsoCurrencyCode, _purchase->Metadata.LocalizedPrice},
                m_ActivePurchaseProcess.ShopItem);
        Logger::Log(LOG_KEY, fmt::format("Purchase Success: {0}", _productId));
        // Copied before the success callback runs, so that the shop can call ActiveDelivery from
        // inside it. The copy also outlives the store's reference, which the later confirmation
        // needs.
        m_ActivePurchaseProcess.Delivery = *_purchase;
    }
    // A copy again, because the callback may start another purchase and so overwrite the record,
    // including the function being run.
    const ActivePurchaseProcess active = m_ActivePurchaseProcess;
    if (active.OnPurchaseSuccess)
        active.OnPurchaseSuccess(active.ShopItem);
    // Paid out later; until the shop confirms, the store keeps it and delivers it again after a restart.
    return eProcessingResult::Pending;
}

const Platform::Store::Product* InAppPurchaseManager::ActiveDelivery() const
{
    // The pointer leads into the active record and is no longer valid once the next
    // PurchaseProduct replaces it. Copy the product if it has to be kept longer.
    return m_ActivePurchaseProcess.Delivery ? &*m_ActivePurchaseProcess.Delivery : nullptr;
}

void InAppPurchaseManager::ConfirmPendingPurchase(const Platform::Store::Product& _purchase)
{
    // The controller is set only when OnInitialized is accepted, so this covers a store that
    // failed or timed out.
    if (m_StoreController == nullptr)
        return;
    Logger::Log(LOG_KEY, fmt::format("Purchase Confirmed: {0}", _purchase.Definition.Id));
    m_StoreController->ConfirmPendingPurchase(_purchase);
}

// Shared by restores and by deliveries of products other than the active one. A missing shop and a
// shop that returns false end alike, in Pending.
Platform::Store::eProcessingResult InAppPurchaseManager::Restore(const std::string& _productId,
                                                                 const std::string& _transactionId) const
{
    Logger::LogWarning(LOG_KEY, fmt::format("Purchase Restored: {0}", _productId));
    auto* shop = Game::Components::Shop::ShopManager::Instance();
    // Nobody to pay it now: the store keeps it for the next start.
    if (shop == nullptr || !shop->OnRestoreSuccess(_productId, _transactionId))
        return Platform::Store::eProcessingResult::Pending;
    return Platform::Store::eProcessingResult::Complete;
}

// Passes the store's reason code on unchanged and adds its message to the text. The overload below
// has only the reason; neither sends an analytics event itself.
void InAppPurchaseManager::OnPurchaseFailed(const Platform::Store::Product& /*_product*/,
                                            const Platform::Store::PurchaseFailureDescription& _failure)
{
    const std::string text = fmt::format("Purchase failed: {0} / {1}",
                                         Platform::Store::ToString(_failure.Reason), _failure.Message);
    Logger::LogError(LOG_KEY, text);
    FailActivePurchase(_failure.Reason, text);
}

void InAppPurchaseManager::OnPurchaseFailed(const Platform::Store::Product& /*_product*/,
                                            ePurchaseFailureReason _reason)
{
    const std::string text = fmt::format("Purchase failed: {0}", Platform::Store::ToString(_reason));
    Logger::LogError(LOG_KEY, text);
    FailActivePurchase(_reason, text);
}

void InAppPurchaseManager::RestorePurchases()
{
    if (m_InitStatus != eInitStatus::Success || m_StoreExtensionProvider == nullptr)
    {
        Logger::LogError(LOG_KEY, "RestorePurchases failed: IAP is not initialized.");
        return;
    }
    Logger::Log(LOG_KEY, "RestorePurchases started...");
    // Only the first of overlapping restores saves the mode. If a second call saved it too, it
    // would store Restore, and an earlier Purchase mode would be lost.
    if (!m_IsRestoring)
        m_ProcessTypeBeforeRestore = m_ActiveProcessType;
    m_IsRestoring = true;
    m_ActiveProcessType = eProcessType::Restore;
    // Flag and mode are set before this call, so a callback that runs at once has its reset kept.
    // The handle guards against an answer that arrives after the manager is gone.
    m_StoreExtensionProvider->RestoreTransactions(
        [this, alive = Engine::Handle<InAppPurchaseManager>(this)](bool _success, const std::string& _message)
        {
            if (!alive)
                return;
            m_IsRestoring = false;
            // Put back on failure as well as on success; otherwise a failed restore would leave
            // later deliveries in Restore mode.
            m_ActiveProcessType = m_ProcessTypeBeforeRestore;
            if (_success)
                Logger::Log(LOG_KEY, "RestorePurchases completed. Success!");
            else
                Logger::LogError(LOG_KEY, fmt::format("RestorePurchases completed. Failed: {0}", _message));
        });
}

// Follows the same mode switch as ProcessPurchase. The null product means no receipt check, no
// purchase tracking and no recorded Delivery, so ActiveDelivery stays as it was.
void InAppPurchaseManager::FakeRestorePurchase(const std::string& _productId)
{
    // Not a store delivery: nothing to answer.
    if (m_ActiveProcessType == eProcessType::Restore)
        static_cast<void>(Restore(_productId, {}));
    else
        static_cast<void>(DeliverToPurchase(_productId, nullptr));
}

} // namespace QF::Core::Managers
