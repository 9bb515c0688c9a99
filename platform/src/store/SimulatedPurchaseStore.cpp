/*
 * Simulates a store whose products, prices and outcomes come from settings. Initialize builds the
 * product list and, once it succeeds, delivers unfinished transactions again. A purchase is
 * decided by a dialog or by the purchase plan and ends in Pay or Fail; Pay saves a transaction
 * before Deliver hands it to the listener, whose result decides whether it stays pending.
 * Restoring sends owned products through the same Deliver. Owned products, pending transactions
 * and the next transaction number are kept in a JSON file, so they survive a restart.
 */
#include "platform/store/SimulatedPurchaseStore.h"

#include "../analytics/SimulatedAnswer.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/ServiceRecorder.h"
#include "platform/store/ScriptedFakeStoreDialog.h"
#include "platform/store/StoreListener.h"

#include <engine/Application.h>
#include <engine/Log.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace Platform::Store
{
namespace
{

constexpr const char* kNotInitialized = "The store is not initialised.";
constexpr const char* kNotAvailable = "The product is not available for purchase.";
constexpr const char* kCancelled = "The purchase was cancelled.";
constexpr const char* kRestoreFailed = "The restore failed.";

ResponsePlan Plan(const char* _key)
{
    return ServiceSettings::GetPlan(SimulatedPurchaseStore::kServiceName, _key, ResponsePlan());
}

// The answer of a check made at the call, delivered like any other: on the next frame.
SimulatedResponse NextFrame()
{
    return SimulatedResponse{};
}

// Handles booleans and strings only. A value of the wrong type counts as missing, without an
// error: "available" given as the string "yes" yields the default.
template <class T> T ValueOr(const nlohmann::json& _object, const char* _key, T _default)
{
    auto it = _object.find(_key);
    if (it == _object.end())
        return _default;
    if constexpr (std::is_same_v<T, bool>)
        return it->is_boolean() ? it->get<bool>() : _default;
    else
        return it->is_string() ? it->get<std::string>() : _default;
}

} // namespace

SimulatedPurchaseStore::SimulatedPurchaseStore(std::unique_ptr<FakeStoreDialog> _dialog)
    : m_Alive(std::make_shared<bool>(true)), m_InitializePlan(Plan("initialize")),
      m_PurchasePlan(Plan("purchase")), m_RestorePlan(Plan("restore")),
      m_DeliverReceipts(ServiceSettings::GetBool(kServiceName, "receipts", true))
{
    const nlohmann::json& section = ServiceSettings::Section(kServiceName);
    if (auto it = section.find("products"); it != section.end() && it->is_object())
        m_ProductSettings = *it;
    // A dialog passed in wins over the one described in the settings.
    if (_dialog)
        m_Dialog = std::move(_dialog);
    else
    {
        auto it = section.find("dialog");
        m_Dialog = ScriptedFakeStoreDialog::FromJson(it != section.end() ? *it : nlohmann::json());
    }
    // LoadState reads this path, and every later save uses it too; it is not worked out again.
    m_StatePath = fmt::format("{0}/{1}", Engine::Application::persistentDataPath(), kStateFileName);
    LoadState();
}

SimulatedPurchaseStore::~SimulatedPurchaseStore() = default;

void SimulatedPurchaseStore::Record(const char* _event, nlohmann::json _fields) const
{
    ServiceRecorder::Record(eServiceChannel::Services, kServiceName, _event, std::move(_fields));
}

// The callbacks capture a bare this, so m_Alive goes along to tie them to the life of the store.
void SimulatedPurchaseStore::Answer(const SimulatedResponse& _response, std::function<void()> _callback)
{
    Platform::Detail::Answer(_response, m_Alive, std::move(_callback));
}

void SimulatedPurchaseStore::SetDialog(std::unique_ptr<FakeStoreDialog> _dialog)
{
    // Null is ignored, so there is always a dialog to ask. Replacing a scripted dialog drops its
    // queued answers, and those purchases then get no result.
    if (_dialog)
        m_Dialog = std::move(_dialog);
}

void SimulatedPurchaseStore::SetUseFakeStore(bool _useFakeStore)
{
    m_UseFakeStore = _useFakeStore;
    Record("set_fake_store", {{"enabled", _useFakeStore}});
}

void SimulatedPurchaseStore::SetFakeStoreUIMode(eFakeStoreUIMode _mode)
{
    m_UIMode = _mode;
    Record("set_ui_mode", {{"mode", ToString(_mode)}});
}

Product SimulatedPurchaseStore::MakeProduct(const ProductDefinition& _definition) const
{
    // Static, so that the reference below can bind to it when the product has no settings of its
    // own.
    static const nlohmann::json none = nlohmann::json::object();
    auto it = m_ProductSettings.find(_definition.Id);
    const nlohmann::json& settings = it != m_ProductSettings.end() && it->is_object() ? *it : none;
    Product product;
    product.Definition = _definition;
    product.Metadata.LocalizedPrice =
        ServiceSettings::NumberIn(settings, "price", 0.0, kMaxPrice, kDefaultPrice,
                                  fmt::format("{0}.products.{1}", kServiceName, _definition.Id));
    product.Metadata.IsoCurrencyCode = ValueOr(settings, "currency", std::string(kDefaultCurrency));
    // A price of 4.99 in USD reads "4.99 USD" unless the settings give the text themselves.
    product.Metadata.LocalizedPriceString = ValueOr(
        settings, "price_text",
        fmt::format("{0:.2f} {1}", product.Metadata.LocalizedPrice, product.Metadata.IsoCurrencyCode));
    product.AvailableToPurchase = ValueOr(settings, "available", true);
    // Ownership loaded from the state file shows here, so a product bought in an earlier run has
    // its receipt right after Initialize.
    if (auto owned = m_Owned.find(_definition.Id); owned != m_Owned.end())
        AttachReceipt(product, {owned->first, owned->second});
    return product;
}

// Sets the transaction id in either case. With receipts switched off the receipt is left empty,
// also when the product had one before.
void SimulatedPurchaseStore::AttachReceipt(Product& _product, const Transaction& _transaction) const
{
    _product.TransactionId = _transaction.TransactionId;
    _product.Receipt.clear();
    if (m_DeliverReceipts)
        _product.Receipt = nlohmann::json{{"Store", "SimulatedStore"},
                                          {"TransactionID", _transaction.TransactionId},
                                          {"Payload", _transaction.ProductId}}
                               .dump();
}

// Stands in when a failed purchase names a product outside the list, so that the listener still
// gets the id.
Product SimulatedPurchaseStore::Unknown(const std::string& _productId) const
{
    Product product;
    product.Definition.Id = _productId;
    return product;
}

void SimulatedPurchaseStore::Initialize(StoreListener& _listener, const StoreConfiguration& _configuration)
{
    nlohmann::json products = nlohmann::json::array();
    for (const ProductDefinition& definition : _configuration.Products)
        products.push_back({{"id", definition.Id}, {"type", ToString(definition.Type)}});
    Record("initialize", {{"products", std::move(products)}});

    // Only the address is kept: the listener must stay alive until RemoveListener or the next
    // Initialize.
    m_Listener = &_listener;
    // Purchases and restores fail from here until the answer succeeds, also when the store was
    // ready before.
    m_Initialized = false;
    // Pointers handed out by WithId end here.
    m_Products.clear();
    for (const ProductDefinition& definition : _configuration.Products)
        m_Products.push_back(MakeProduct(definition));

    const SimulatedResponse response = m_InitializePlan.Next();
    Answer(response,
           [this, response]
           {
               if (response.Outcome == eSimulatedOutcome::Fails)
               {
                   const eInitializationFailureReason reason =
                       InitializationFailureReasonFromCode(response.ErrorCode);
                   Record("initialize_failed",
                          {{"reason", ToString(reason)}, {"message", response.ErrorMessage}});
                   // The listener may have been removed while the answer was waiting; the outcome
                   // is recorded all the same.
                   if (m_Listener == nullptr)
                       return;
                   if (response.ErrorMessage.empty())
                       m_Listener->OnInitializeFailed(reason);
                   else
                       m_Listener->OnInitializeFailed(reason, response.ErrorMessage);
                   return;
               }
               // Set before the listener is told, so that it can start a purchase from inside
               // OnInitialized.
               m_Initialized = true;
               Record("initialized", nlohmann::json::object());
               if (m_Listener != nullptr)
                   m_Listener->OnInitialized(*this, *this);
               // Transactions the game did not finish before come again.
               const std::vector<Transaction> pending = m_Pending;
               // Goes through a copy because Deliver and the listener change m_Pending.
               // Transactions whose product is not in this configuration are skipped and stay
               // pending.
               for (const Transaction& transaction : pending)
                   Deliver(transaction);
           });
}

void SimulatedPurchaseStore::RemoveListener(const StoreListener& _listener)
{
    // A listener that has already been replaced cannot remove its successor.
    if (m_Listener != &_listener)
        return;
    m_Listener = nullptr;
    Record("remove_listener", nlohmann::json::object());
}

// The pointer leads into the product list and holds until the next Initialize; null means the id
// is not configured.
const Product* SimulatedPurchaseStore::WithId(std::string_view _id) const
{
    auto it = std::find_if(m_Products.begin(), m_Products.end(),
                           [&](const Product& _product) { return _product.Definition.Id == _id; });
    return it != m_Products.end() ? &*it : nullptr;
}

void SimulatedPurchaseStore::InitiatePurchase(const std::string& _productId)
{
    Record("purchase", {{"product", _productId}});
    if (!m_Initialized)
    {
        // Goes through Answer instead of failing at once, so the listener is not called from
        // inside this method. The purchase plan is not touched, so no planned response is used up.
        Answer(NextFrame(), [this, _productId]
               { Fail(_productId, ePurchaseFailureReason::PurchasingUnavailable, kNotInitialized); });
        return;
    }
    const Product* product = WithId(_productId);
    if (product == nullptr || !product->AvailableToPurchase)
    {
        Answer(NextFrame(), [this, _productId]
               { Fail(_productId, ePurchaseFailureReason::ProductUnavailable, kNotAvailable); });
        return;
    }
    // In dialog mode the dialog alone decides, and the purchase plan does not advance.
    if (IsDialogMode())
    {
        AskDialog(*product);
        return;
    }
    const SimulatedResponse response = m_PurchasePlan.Next();
    Answer(response,
           [this, _productId, response]
           {
               if (response.Outcome == eSimulatedOutcome::Fails)
                   Fail(_productId, PurchaseFailureReasonFromCode(response.ErrorCode), response.ErrorMessage);
               else
                   Pay(_productId);
           });
}

// Transactions are matched by their id, since one product can have several pending. An id that is
// unknown or already confirmed is recorded with pending false and changes nothing. Ownership is
// not affected.
void SimulatedPurchaseStore::ConfirmPendingPurchase(const Product& _product)
{
    auto it = std::find_if(m_Pending.begin(), m_Pending.end(),
                           [&](const Transaction& _pending)
                           { return _pending.TransactionId == _product.TransactionId; });
    const bool pending = it != m_Pending.end();
    Record(
        "confirm_pending",
        {{"product", _product.Definition.Id}, {"transaction", _product.TransactionId}, {"pending", pending}});
    if (!pending)
        return;
    m_Pending.erase(it);
    SaveState();
}

void SimulatedPurchaseStore::AskDialog(const Product& _product)
{
    const std::string productId = _product.Definition.Id;
    Record("dialog", {{"mode", ToString(m_UIMode)}, {"product", productId}});
    // Kept for the callback, so a mode change while the dialog is open does not alter how its
    // answer is read.
    const eFakeStoreUIMode mode = m_UIMode;
    // The callback captures a bare this. The store owns the dialog, so a dialog must not call back
    // after its own destruction.
    m_Dialog->Ask({mode, productId, _product.Metadata.LocalizedPriceString},
                  [this, productId, mode](const FakeStoreAnswer& _answer)
                  {
                      // The standard user can only cancel; the developer picks the failure.
                      const ePurchaseFailureReason reason = mode == eFakeStoreUIMode::DeveloperUser
                                                                ? _answer.Reason
                                                                : ePurchaseFailureReason::UserCancelled;
                      Record("dialog_answer", {{"product", productId},
                                               {"answer", _answer.Buy ? "Buy" : "Cancel"},
                                               {"reason", _answer.Buy ? "" : ToString(reason)}});
                      if (_answer.Buy)
                          Pay(productId);
                      else
                          Fail(productId, reason, kCancelled);
                  });
}

void SimulatedPurchaseStore::Pay(const std::string& _productId)
{
    auto product =
        std::find_if(m_Products.begin(), m_Products.end(),
                     [&](const Product& _product) { return _product.Definition.Id == _productId; });
    // A new Initialize may have dropped the product while the answer was waiting. No number is
    // used up then.
    if (product == m_Products.end())
        return;
    // With the counter at 3 the id is "sim-3", and 4 is what SaveState writes, so ids do not
    // repeat after a restart.
    const Transaction transaction{_productId, fmt::format("sim-{0}", m_NextTransaction++)};
    // Only this type is remembered as owned and can be restored. Buying it again replaces the
    // stored transaction id.
    if (product->Definition.Type == eProductType::NonConsumable)
    {
        m_Owned[_productId] = transaction.TransactionId;
        AttachReceipt(*product, transaction);
    }
    // Pending until the game answers Complete.
    m_Pending.push_back(transaction);
    // Saved before the listener runs: if the game stops while processing, the transaction is still
    // pending and comes again after the next Initialize.
    SaveState();
    Deliver(transaction);
}

// Without a listener or a known product nothing happens and a pending transaction keeps waiting.
// Callers pass a transaction that is not an element of m_Pending, because the listener may erase
// that element while the reference is in use.
void SimulatedPurchaseStore::Deliver(const Transaction& _transaction)
{
    const Product* known = WithId(_transaction.ProductId);
    if (known == nullptr || m_Listener == nullptr)
        return;
    // A copy, so this transaction's receipt does not stick to the listed product, and the data
    // stays valid if the listener calls Initialize.
    Product purchase = *known;
    AttachReceipt(purchase, _transaction);
    Record("purchase_delivered", {{"product", purchase.Definition.Id},
                                  {"transaction", purchase.TransactionId},
                                  {"has_receipt", purchase.HasReceipt()},
                                  {"price", purchase.Metadata.LocalizedPrice},
                                  {"currency", purchase.Metadata.IsoCurrencyCode}});
    const eProcessingResult result = m_Listener->ProcessPurchase(purchase);
    Record("processing_result", {{"product", purchase.Definition.Id},
                                 {"transaction", purchase.TransactionId},
                                 {"result", ToString(result)}});

    // Looked up after the listener has run, because it may have confirmed or started transactions
    // and so invalidated earlier iterators.
    auto it = std::find_if(m_Pending.begin(), m_Pending.end(),
                           [&](const Transaction& _pending)
                           { return _pending.TransactionId == _transaction.TransactionId; });
    if (result == eProcessingResult::Complete && it != m_Pending.end())
        m_Pending.erase(it);
    else if (result == eProcessingResult::Pending && it == m_Pending.end())
        m_Pending.push_back(_transaction);
    else
        return;
    SaveState();
}

void SimulatedPurchaseStore::Fail(const std::string& _productId, ePurchaseFailureReason _reason,
                                  const std::string& _message)
{
    Record("purchase_failed",
           {{"product", _productId}, {"reason", ToString(_reason)}, {"message", _message}});
    if (m_Listener == nullptr)
        return;
    const Product* known = WithId(_productId);
    // Copied before the call, since the listener may rebuild the product list.
    const Product product = known != nullptr ? *known : Unknown(_productId);
    if (_message.empty())
        m_Listener->OnPurchaseFailed(product, _reason);
    else
        m_Listener->OnPurchaseFailed(product, PurchaseFailureDescription{_productId, _reason, _message});
}

void SimulatedPurchaseStore::RestoreTransactions(RestoreCallback _callback)
{
    Record("restore", nlohmann::json::object());
    // Shared by every outcome, so each one is recorded before the callback, which may be empty.
    auto finish = [this, callback = std::move(_callback)](bool _success, const std::string& _message)
    {
        Record("restore_result", {{"success", _success}, {"message", _message}});
        if (callback)
            callback(_success, _message);
    };
    if (!m_Initialized)
    {
        Answer(NextFrame(), [finish] { finish(false, kNotInitialized); });
        return;
    }
    const SimulatedResponse response = m_RestorePlan.Next();
    Answer(response,
           [this, finish, response]
           {
               if (response.Outcome == eSimulatedOutcome::Fails)
               {
                   finish(false, response.ErrorMessage.empty() ? kRestoreFailed : response.ErrorMessage);
                   return;
               }
               // Collected before any delivery, because the listener can change both lists that
               // this loop reads. The type comes from the current configuration, as the owned list
               // holds only ids; owned products that are not configured are left out.
               std::vector<Transaction> owned;
               for (const Product& product : m_Products)
                   if (auto it = m_Owned.find(product.Definition.Id);
                       it != m_Owned.end() && product.Definition.Type == eProductType::NonConsumable)
                       owned.push_back({it->first, it->second});
               for (const Transaction& transaction : owned)
                   Deliver(transaction);
               // Reported after all deliveries, and also a success when nothing is owned.
               finish(true, "");
           });
}

void SimulatedPurchaseStore::LoadState()
{
    std::ifstream in(m_StatePath);
    // No file means a first run: the store starts empty without an error.
    if (!in)
        return;
    // With exceptions off, broken text gives a discarded value, which is checked below.
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    // Clears everything, because the loops below may have stored some entries before meeting a bad
    // one. State is loaded whole or not at all.
    const auto unreadable = [&]
    {
        Engine::Debug::LogError(
            fmt::format("[Services] {0} is unreadable; the simulated store starts empty.", m_StatePath));
        m_Owned.clear();
        m_Pending.clear();
        m_NextTransaction = 1;
    };
    if (state.is_discarded() || !state.is_object())
        return unreadable();
    // Missing keys get empty defaults and the number 1; only a present value of the wrong kind
    // makes the file unreadable.
    const nlohmann::json owned = state.value("owned", nlohmann::json::object());
    const nlohmann::json pending = state.value("pending", nlohmann::json::array());
    const nlohmann::json next = state.value("next_transaction", nlohmann::json(1));
    if (!owned.is_object() || !pending.is_array() || !next.is_number_integer() ||
        next.get<std::int64_t>() < 1)
        return unreadable();
    for (const auto& [productId, transactionId] : owned.items())
    {
        if (!transactionId.is_string())
            return unreadable();
        m_Owned[productId] = transactionId.get<std::string>();
    }
    for (const nlohmann::json& entry : pending)
    {
        // A missing key yields null here, which is not a string, so the entry is refused. The
        // direct lookups below rely on both keys being present.
        if (!entry.is_object() || !entry.value("product", nlohmann::json()).is_string() ||
            !entry.value("transaction", nlohmann::json()).is_string())
            return unreadable();
        m_Pending.push_back({entry["product"].get<std::string>(), entry["transaction"].get<std::string>()});
    }
    m_NextTransaction = next.get<std::int64_t>();
}

// Writes the whole state each time, so a later save makes up for one that failed.
void SimulatedPurchaseStore::SaveState() const
{
    nlohmann::json pending = nlohmann::json::array();
    for (const Transaction& transaction : m_Pending)
        pending.push_back({{"product", transaction.ProductId}, {"transaction", transaction.TransactionId}});
    const nlohmann::json state = {
        {"owned", m_Owned}, {"pending", std::move(pending)}, {"next_transaction", m_NextTransaction}};
    std::string error;
    // A failure is only logged; the store goes on with what it has in memory.
    if (!WriteFileAtomically(m_StatePath, state.dump(2) + "\n", eDurability::Flush, &error))
        Engine::Debug::LogError(
            fmt::format("[Services] the simulated store's state is not saved: {0}", error));
}

} // namespace Platform::Store
