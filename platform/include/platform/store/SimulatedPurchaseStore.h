#pragma once

#include "platform/core/ServiceSettings.h"
#include "platform/store/FakeStoreDialog.h"
#include "platform/store/PurchaseStoreService.h"
#include "platform/store/StoreController.h"
#include "platform/store/StoreExtensions.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Store
{

// The in-app purchase store without a network or a payment. Settings (section "store", read at construction):
// "initialize", "purchase" and "restore" are response plans (a failed initialisation or purchase takes its
// reason from the code, by number, and an initialisation failure without a message uses the form without
// one); "receipts" (default true) whether deliveries carry a receipt; "products" maps a store id to
// {"price": 0.99, "price_text": "0.99 USD", "currency": "USD", "available": true}; "dialog" scripts the
// development store's dialog (ScriptedFakeStoreDialog::FromJson).
//
// Without the development store, or in its Default mode, a purchase follows the "purchase" plan; in the other
// modes the dialog decides. A delivery stays pending until the listener answers it Complete or confirms it
// (ConfirmPendingPurchase); owned non-consumables and the pending transactions are kept in "store-sim.json"
// of the data folder. Every call and callback is recorded as service "store".
class SimulatedPurchaseStore final : public PurchaseStoreService,
                                     public StoreController,
                                     public StoreExtensions
{
public:
    static constexpr const char* kServiceName = "store";
    static constexpr const char* kStateFileName = "store-sim.json";
    static constexpr double kDefaultPrice = 0.99;
    // The highest price services.json may set: its minor units (cents) fit 32 bits.
    static constexpr double kMaxPrice = 1'000'000.0;
    static constexpr const char* kDefaultCurrency = "USD";

    explicit SimulatedPurchaseStore(std::unique_ptr<FakeStoreDialog> _dialog = nullptr);
    ~SimulatedPurchaseStore() override;

    void SetUseFakeStore(bool _useFakeStore) override;
    void SetFakeStoreUIMode(eFakeStoreUIMode _mode) override;
    void Initialize(StoreListener& _listener, const StoreConfiguration& _configuration) override;
    void RemoveListener(const StoreListener& _listener) override;

    const std::vector<Product>& Products() const override { return m_Products; }
    const Product* WithId(std::string_view _id) const override;
    void InitiatePurchase(const std::string& _productId) override;
    void ConfirmPendingPurchase(const Product& _product) override;

    void RestoreTransactions(RestoreCallback _callback) override;

    // Direct configuration for tests.
    ResponsePlan& InitializePlan() { return m_InitializePlan; }
    ResponsePlan& PurchasePlan() { return m_PurchasePlan; }
    ResponsePlan& RestorePlan() { return m_RestorePlan; }
    void SetDeliverReceipts(bool _deliverReceipts) { m_DeliverReceipts = _deliverReceipts; }
    void SetDialog(std::unique_ptr<FakeStoreDialog> _dialog);

    bool IsInitialized() const { return m_Initialized; }
    bool Owns(const std::string& _productId) const { return m_Owned.contains(_productId); }
    std::size_t PendingCount() const { return m_Pending.size(); }
    // Where the owned products and pending transactions are kept.
    const std::string& StatePath() const { return m_StatePath; }

private:
    struct Transaction
    {
        std::string ProductId;
        std::string TransactionId;
    };

    void Pay(const std::string& _productId);
    void Deliver(const Transaction& _transaction);
    void Fail(const std::string& _productId, ePurchaseFailureReason _reason, const std::string& _message);
    void AskDialog(const Product& _product);
    // Owned products carry the receipt of their purchase.
    Product MakeProduct(const ProductDefinition& _definition) const;
    void AttachReceipt(Product& _product, const Transaction& _transaction) const;
    Product Unknown(const std::string& _productId) const;
    bool IsDialogMode() const { return m_UseFakeStore && m_UIMode != eFakeStoreUIMode::Default; }

    void LoadState();
    void SaveState() const;

    // Runs `_callback` on the main thread after the response's latency, unless the response never answers or
    // this store is gone by then.
    void Answer(const SimulatedResponse& _response, std::function<void()> _callback);
    void Record(const char* _event, nlohmann::json _fields) const;

    std::shared_ptr<bool> m_Alive;
    std::unique_ptr<FakeStoreDialog> m_Dialog;
    StoreListener* m_Listener = nullptr;
    ResponsePlan m_InitializePlan;
    ResponsePlan m_PurchasePlan;
    ResponsePlan m_RestorePlan;
    nlohmann::json m_ProductSettings;
    bool m_DeliverReceipts = true;
    bool m_UseFakeStore = false;
    eFakeStoreUIMode m_UIMode = eFakeStoreUIMode::Default;
    bool m_Initialized = false;
    std::vector<Product> m_Products;

    std::string m_StatePath;
    std::map<std::string, std::string> m_Owned; // store id -> transaction id of its purchase
    std::vector<Transaction> m_Pending;
    std::int64_t m_NextTransaction = 1;
};

} // namespace Platform::Store
