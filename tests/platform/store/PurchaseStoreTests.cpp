/*
 * Checks the simulated purchase store through the callbacks it makes to a listener:
 * initialisation, purchases, pending transactions, restore and the record of calls. A test writes
 * the "store" settings first, then obtains a fresh simulation from Store() or ReadyStore(), makes
 * a call and runs frames, since no outcome arrives inside the call itself. The listener turns
 * callbacks into short text lines that are compared as a whole list, so an extra, missing or
 * misplaced callback fails the test. Ownership and unfinished transactions pass from one
 * simulation to the next through a state file in the test's data folder, which is how restarts are
 * played.
 */
#include "support/CaseName.h"

#include <platform/Services.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>
#include <platform/store/PurchaseStore.h>
#include <platform/store/ScriptedFakeStoreDialog.h>
#include <platform/store/SimulatedPurchaseStore.h>
#include <platform/store/StoreListener.h>

#include <engine/Application.h>
#include <engine/FrameLoop.h>
#include <engine/Log.h>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace Platform::Store;

// Each callback as one line, in order.
class RecordingListener final : public StoreListener
{
public:
    void OnInitialized(StoreController& _controller, StoreExtensions& _extensions) override
    {
        Controller = &_controller;
        Extensions = &_extensions;
        Events.push_back("initialized");
    }
    void OnInitializeFailed(eInitializationFailureReason _reason) override
    {
        Events.push_back(fmt::format("init_failed:{0}", ToString(_reason)));
    }
    // The two overloads leave different lines: this one adds a further part for the message, as in
    // "init_failed:NoProductsAvailable:empty catalogue", while the other ends after the reason.
    // The expected lists thus show which of them the store called.
    void OnInitializeFailed(eInitializationFailureReason _reason, const std::string& _message) override
    {
        Events.push_back(fmt::format("init_failed:{0}:{1}", ToString(_reason), _message));
    }
    eProcessingResult ProcessPurchase(const Product& _purchase) override
    {
        // The suffix appears only when the receipt is missing, so an ordinary delivery reads
        // "delivered:p.gems_80" and a test notices a lost receipt without asking for it.
        Events.push_back(fmt::format("delivered:{0}{1}", _purchase.Definition.Id,
                                     _purchase.HasReceipt() ? "" : ":no-receipt"));
        // A copy, so its transaction id and receipt can still be read after the callback has
        // returned and after the store has been replaced.
        Deliveries.push_back(_purchase);
        return Answer;
    }
    void OnPurchaseFailed(const Product& _product, const PurchaseFailureDescription& _failure) override
    {
        // Carries the message as a third part after product and reason. The overload below leaves
        // it out and is the one expected when a failure has no text.
        Events.push_back(fmt::format("failed:{0}:{1}:{2}", _product.Definition.Id, ToString(_failure.Reason),
                                     _failure.Message));
    }
    void OnPurchaseFailed(const Product& _product, ePurchaseFailureReason _reason) override
    {
        Events.push_back(fmt::format("failed:{0}:{1}", _product.Definition.Id, ToString(_reason)));
    }

    std::vector<std::string> Events;
    std::vector<Product> Deliveries;
    // Returned from ProcessPurchase. Complete finishes the transaction, while Pending keeps it in
    // the store until it is confirmed or delivered again. A test sets it before running the frame
    // that delivers.
    eProcessingResult Answer = eProcessingResult::Complete;
    StoreController* Controller = nullptr;
    StoreExtensions* Extensions = nullptr;
};

// Gives each test an empty data folder, three configured products and one listener. The listener
// outlives the simulations a test creates, so its lists go on growing across restarts unless they
// are cleared.
class PurchaseStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Platform::ResetServicesForTests();
        PurchaseStore::Reset();
        // Saved before the path is replaced, so that TearDown can put it back for the rest of the
        // process.
        m_OldDataPath = Engine::Application::persistentDataPath();
        m_Folder = std::filesystem::temp_directory_path() / fmt::format("store-sim-{0}", ::getpid());
        std::filesystem::remove_all(m_Folder);
        // The state file is written below this path. A failed assertion in SetUp keeps the test
        // body from running, so no test works on the real data folder.
        ASSERT_TRUE(Engine::Application::SetPersistentDataPath(m_Folder.string()));
        // One product of each type, because the type decides what a purchase leaves behind: a
        // consumable is not owned afterwards, and only the non-consumable comes back on a restore.
        m_Config.AddProduct("p.gems_80", eProductType::Consumable);
        m_Config.AddProduct("p.no_ads", eProductType::NonConsumable);
        m_Config.AddProduct("p.vip", eProductType::Subscription);
    }
    void TearDown() override
    {
        Platform::ResetServicesForTests();
        Engine::Application::SetPersistentDataPath(m_OldDataPath);
        std::filesystem::remove_all(m_Folder);
        Engine::FrameLoop::Reset();
    }

    // A count of 0 runs nothing, which the initialisation test relies on when an answer is due in
    // the very first frame.
    static void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
    }
    // A fresh simulation from the current settings, as the game would find it after a restart.
    SimulatedPurchaseStore& Store()
    {
        // Destroys the simulation handed out before, so references from earlier calls must not be
        // used afterwards. What the new one knows comes from ServiceSettings and the state file,
        // which is why both have to be prepared before the call.
        PurchaseStore::Reset();
        return *PurchaseStore::Simulation();
    }
    // A fresh simulation, initialised, with the listener's events cleared.
    SimulatedPurchaseStore& ReadyStore()
    {
        // Works only if the settings let initialisation succeed in the first frame, the listener
        // has no events left from before, and the state file holds no pending transaction. In each
        // other case the comparison below reports a failure. Events is cleared at the end, but
        // Deliveries is not.
        SimulatedPurchaseStore& store = Store();
        store.Initialize(m_Listener, m_Config);
        Frames(1);
        EXPECT_EQ(m_Listener.Events, std::vector<std::string>{"initialized"});
        m_Listener.Events.clear();
        return store;
    }
    // Names of the recorder's "store" records in order; calls made by the test and callbacks made
    // by the store share this one list.
    static std::vector<std::string> RecordedEvents()
    {
        std::vector<std::string> events;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("store"))
            events.push_back(record.Event);
        return events;
    }

    std::filesystem::path m_Folder;
    std::string m_OldDataPath;
    StoreConfiguration m_Config;
    RecordingListener m_Listener;
};

// --- Initialisation

struct InitCase
{
    const char* Name;
    // JSON text that becomes the "initialize" part of the "store" section.
    const char* Plan;
    // Number of the frame in which the answer is due, counted from 1.
    int Frames = 1;
    // Left empty, it means that no callback may come at all.
    std::vector<std::string> Expected{};
};

using TestSupport::PrintTo;

// Joins the fixture with the parameter interface, so each row of InitCase runs with its own SetUp
// and TearDown.
class PurchaseStoreInitTest : public PurchaseStoreTest, public ::testing::WithParamInterface<InitCase>
{
};

TEST_P(PurchaseStoreInitTest, AnswersAsConfigured)
{
    const InitCase& test = GetParam();
    Platform::ServiceSettings::SetSection("store", {{"initialize", nlohmann::json::parse(test.Plan)}});
    SimulatedPurchaseStore& store = Store();
    store.Initialize(m_Listener, m_Config);
    EXPECT_TRUE(m_Listener.Events.empty()) << "the answer never comes inside the call";
    // Stops one frame short of the answer. With Frames = 3, two silent frames run here and the
    // third is the first of the next batch; with the default of 1, none run here.
    Frames(test.Frames - 1);
    EXPECT_TRUE(m_Listener.Events.empty()) << "not before its latency";
    // One frame for the answer and 120 more, so a second callback or a late one in the "never" row
    // would still be caught.
    Frames(1 + 120);
    EXPECT_EQ(m_Listener.Events, test.Expected);
    // A failed or missing answer must leave the store uninitialised, so the flag is compared with
    // the one list that stands for success.
    EXPECT_EQ(store.IsInitialized(), test.Expected == std::vector<std::string>{"initialized"});
}

// The failure rows fix how codes become reasons: 1 gives NoProductsAvailable, 2 gives AppNotKnown,
// and 9, which has no reason of its own, falls back to PurchasingUnavailable. Without a "message"
// the callback without text is expected.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PurchaseStoreInitTest,
    ::testing::Values(InitCase{.Name = "Succeeds", .Plan = R"({})", .Expected = {"initialized"}},
                      InitCase{.Name = "SucceedsAfterThreeFrames",
                               .Plan = R"({"frames": 3})",
                               .Frames = 3,
                               .Expected = {"initialized"}},
                      InitCase{.Name = "FailsWithMessage",
                               .Plan = R"({"outcome": "fails", "code": 1, "message": "empty catalogue"})",
                               .Expected = {"init_failed:NoProductsAvailable:empty catalogue"}},
                      InitCase{.Name = "FailsWithoutMessage",
                               .Plan = R"({"outcome": "fails", "code": 2})",
                               .Expected = {"init_failed:AppNotKnown"}},
                      InitCase{.Name = "UnknownCodeIsUnavailable",
                               .Plan = R"({"outcome": "fails", "code": 9})",
                               .Expected = {"init_failed:PurchasingUnavailable"}},
                      InitCase{.Name = "NeverAnswers", .Plan = R"({"outcome": "never"})"}),
    TestSupport::CaseName());

TEST_F(PurchaseStoreTest, ProductsCarryTheirTypeAndTheConfiguredPrice)
{
    // Each product covers one situation: p.no_ads has all its price fields set, p.vip is only
    // marked unavailable, and p.gems_80 is not mentioned, so it shows the defaults.
    Platform::ServiceSettings::SetSection(
        "store", nlohmann::json::parse(R"({"products": {"p.no_ads": {"price": 3.49, "currency": "EUR",
                                                                        "price_text": "3,49 €"},
                                                         "p.vip": {"available": false}}})"));
    SimulatedPurchaseStore& store = ReadyStore();
    // The unavailable p.vip counts too: it stays in the list and is only flagged.
    ASSERT_EQ(store.Products().size(), 3u);
    const Product* gems = store.WithId("p.gems_80");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->Definition.Type, eProductType::Consumable);
    EXPECT_TRUE(gems->AvailableToPurchase);
    EXPECT_DOUBLE_EQ(gems->Metadata.LocalizedPrice, SimulatedPurchaseStore::kDefaultPrice);
    EXPECT_EQ(gems->Metadata.IsoCurrencyCode, "USD");
    // With no text configured, the string is made from price and currency: 0.99 and USD give "0.99
    // USD". The "3,49 €" further down is configured text and is passed on as written.
    EXPECT_EQ(gems->Metadata.LocalizedPriceString, "0.99 USD");
    EXPECT_FALSE(gems->HasReceipt()) << "a product that was never bought has no receipt";
    const Product* noAds = store.WithId("p.no_ads");
    ASSERT_NE(noAds, nullptr);
    EXPECT_EQ(noAds->Definition.Type, eProductType::NonConsumable);
    EXPECT_DOUBLE_EQ(noAds->Metadata.LocalizedPrice, 3.49);
    EXPECT_EQ(noAds->Metadata.LocalizedPriceString, "3,49 €");
    EXPECT_FALSE(store.WithId("p.vip")->AvailableToPurchase);
    EXPECT_EQ(store.WithId("gems_80"), nullptr) << "ids are compared whole";
}

// --- Purchases

struct PurchaseCase
{
    const char* Name;
    // Also holds the plans for the purchase and the dialog answers, so a row can set what the
    // store does and what the simulated user clicks.
    const char* Settings; // section "store"
    bool UseFakeStore;
    // Has an effect only together with UseFakeStore. StandardUser and DeveloperUser bring up the
    // scripted dialog; in Default the purchase goes through without one.
    eFakeStoreUIMode Mode;
    const char* ProductId;
    std::vector<std::string> Expected{};
};

class PurchaseStorePurchaseTest : public PurchaseStoreTest, public ::testing::WithParamInterface<PurchaseCase>
{
};

TEST_P(PurchaseStorePurchaseTest, EndsAsConfigured)
{
    const PurchaseCase& test = GetParam();
    Platform::ServiceSettings::SetSection("store", nlohmann::json::parse(test.Settings));
    // The settings have to be in place by now, since this creates the simulation. It also clears
    // "initialized" from the events, so the expected lists hold only purchase outcomes.
    SimulatedPurchaseStore& store = ReadyStore();
    store.SetUseFakeStore(test.UseFakeStore);
    store.SetFakeStoreUIMode(test.Mode);
    store.InitiatePurchase(test.ProductId);
    EXPECT_TRUE(m_Listener.Events.empty()) << "the outcome never comes inside the call";
    // Enough for the slowest row, whose plan takes two frames, with some left over to catch a
    // second callback.
    Frames(5);
    EXPECT_EQ(m_Listener.Events, test.Expected);
}

// Purchase codes map to reasons as well: 5 gives PaymentDeclined and 6 gives DuplicateTransaction.
// In the dialog rows the mode decides whether the scripted reason counts: a StandardUser who
// cancels with PaymentDeclined is reported as UserCancelled, whereas a DeveloperUser who picks
// SignatureInvalid gets exactly that. With the fake store off, a dialog set to Cancel is not
// consulted and the purchase is delivered.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PurchaseStorePurchaseTest,
    ::testing::Values(
        PurchaseCase{.Name = "DefaultModePays",
                     .Settings = "{}",
                     .UseFakeStore = true,
                     .Mode = eFakeStoreUIMode::Default,
                     .ProductId = "p.gems_80",
                     .Expected = {"delivered:p.gems_80"}},
        PurchaseCase{
            .Name = "PlanFailsWithTheReasonOfItsCode",
            .Settings = R"({"purchase": {"outcome": "fails", "code": 5, "message": "card declined"}})",
            .UseFakeStore = true,
            .Mode = eFakeStoreUIMode::Default,
            .ProductId = "p.gems_80",
            .Expected = {"failed:p.gems_80:PaymentDeclined:card declined"}},
        PurchaseCase{.Name = "PlanFailsWithoutMessage",
                     .Settings = R"({"purchase": {"outcome": "fails", "code": 6}})",
                     .UseFakeStore = false,
                     .Mode = eFakeStoreUIMode::Default,
                     .ProductId = "p.gems_80",
                     .Expected = {"failed:p.gems_80:DuplicateTransaction"}},
        PurchaseCase{.Name = "PlanNeverAnswers",
                     .Settings = R"({"purchase": {"outcome": "never"}})",
                     .UseFakeStore = false,
                     .Mode = eFakeStoreUIMode::Default,
                     .ProductId = "p.gems_80"},
        PurchaseCase{
            .Name = "UnknownProduct",
            .Settings = "{}",
            .UseFakeStore = false,
            .Mode = eFakeStoreUIMode::Default,
            .ProductId = "p.gems_999",
            .Expected = {"failed:p.gems_999:ProductUnavailable:The product is not available for purchase."}},
        PurchaseCase{
            .Name = "UnavailableProduct",
            .Settings = R"({"products": {"p.vip": {"available": false}}})",
            .UseFakeStore = false,
            .Mode = eFakeStoreUIMode::Default,
            .ProductId = "p.vip",
            .Expected = {"failed:p.vip:ProductUnavailable:The product is not available for purchase."}},
        PurchaseCase{.Name = "StandardUserBuys",
                     .Settings = R"({"dialog": {"default": {"answer": "Buy"}}})",
                     .UseFakeStore = true,
                     .Mode = eFakeStoreUIMode::StandardUser,
                     .ProductId = "p.no_ads",
                     .Expected = {"delivered:p.no_ads"}},
        PurchaseCase{
            .Name = "StandardUserCancelOnlyCancels",
            .Settings = R"({"dialog": {"script": [{"answer": "Cancel", "reason": "PaymentDeclined"}]}})",
            .UseFakeStore = true,
            .Mode = eFakeStoreUIMode::StandardUser,
            .ProductId = "p.no_ads",
            .Expected = {"failed:p.no_ads:UserCancelled:The purchase was cancelled."}},
        PurchaseCase{
            .Name = "DeveloperUserChoosesTheFailure",
            .Settings = R"({"dialog": {"script": [{"answer": "Cancel", "reason": "SignatureInvalid"}]}})",
            .UseFakeStore = true,
            .Mode = eFakeStoreUIMode::DeveloperUser,
            .ProductId = "p.no_ads",
            .Expected = {"failed:p.no_ads:SignatureInvalid:The purchase was cancelled."}},
        PurchaseCase{
            .Name = "WithoutTheFakeStoreTheModeIsIgnored",
            .Settings = R"({"dialog": {"default": {"answer": "Cancel"}}, "purchase": {"frames": 2}})",
            .UseFakeStore = false,
            .Mode = eFakeStoreUIMode::StandardUser,
            .ProductId = "p.no_ads",
            .Expected = {"delivered:p.no_ads"}},
        PurchaseCase{.Name = "WithoutReceipts",
                     .Settings = R"({"receipts": false})",
                     .UseFakeStore = false,
                     .Mode = eFakeStoreUIMode::Default,
                     .ProductId = "p.gems_80",
                     .Expected = {"delivered:p.gems_80:no-receipt"}}),
    TestSupport::CaseName());

TEST_F(PurchaseStoreTest, APurchaseBeforeInitialisationFails)
{
    SimulatedPurchaseStore& store = Store();
    store.InitiatePurchase("p.gems_80");
    Frames(1);
    // No frame runs after this call, so not even "initialized" can have arrived. The list being
    // empty shows that the earlier purchase left nothing behind for a listener that joined later.
    store.Initialize(m_Listener, m_Config);
    EXPECT_TRUE(m_Listener.Events.empty()) << "no listener was known at the time";
    // The second half needs a store that knows its listener but never becomes ready. The failure
    // can then be reported, and it is the only event, because the initialisation itself stays
    // unanswered.
    Platform::ServiceSettings::SetSection("store", {{"initialize", {{"outcome", "never"}}}});
    SimulatedPurchaseStore& waiting = Store();
    waiting.Initialize(m_Listener, m_Config);
    waiting.InitiatePurchase("p.gems_80");
    Frames(2);
    EXPECT_EQ(m_Listener.Events, std::vector<std::string>{
                                     "failed:p.gems_80:PurchasingUnavailable:The store is not initialised."});
}

TEST_F(PurchaseStoreTest, ADeliveryCarriesReceiptTransactionAndPrice)
{
    SimulatedPurchaseStore& store = ReadyStore();
    store.InitiatePurchase("p.gems_80");
    // Bought twice before a frame runs: both purchases are kept, each with its own transaction,
    // and both are delivered in the one frame below. Numbering starts at 1 in an empty data
    // folder.
    store.InitiatePurchase("p.gems_80");
    Frames(1);
    ASSERT_EQ(m_Listener.Deliveries.size(), 2u);
    const Product& first = m_Listener.Deliveries[0];
    EXPECT_EQ(first.TransactionId, "sim-1");
    EXPECT_EQ(m_Listener.Deliveries[1].TransactionId, "sim-2");
    // The receipt is JSON text that repeats the transaction id and names the product in "Payload".
    const nlohmann::json receipt = nlohmann::json::parse(first.Receipt);
    EXPECT_EQ(receipt["TransactionID"], "sim-1");
    EXPECT_EQ(receipt["Payload"], "p.gems_80");
    EXPECT_DOUBLE_EQ(first.Metadata.LocalizedPrice, 0.99);
    EXPECT_EQ(first.Metadata.IsoCurrencyCode, "USD");
    EXPECT_FALSE(store.Owns("p.gems_80")) << "consumables are not owned";
    // The listener answered Complete for both, so nothing is left to deliver.
    EXPECT_EQ(store.PendingCount(), 0u);
}

TEST_F(PurchaseStoreTest, RemovedListenerHearsNothing)
{
    SimulatedPurchaseStore& store = ReadyStore();
    store.InitiatePurchase("p.no_ads");
    // The purchase is already under way when the listener leaves. Its outcome still has to be
    // worked out, but nobody may be called with it.
    store.RemoveListener(m_Listener);
    Frames(3);
    EXPECT_TRUE(m_Listener.Events.empty());
    EXPECT_EQ(store.PendingCount(), 1u) << "an undelivered purchase stays for the next initialisation";
}

// --- Pending transactions, restore and the state file

TEST_F(PurchaseStoreTest, APendingTransactionComesAgainAfterTheNextInitialisation)
{
    // Stands for a game that has received the purchase but not yet secured it, so the store must
    // keep the transaction.
    m_Listener.Answer = eProcessingResult::Pending;
    ReadyStore().InitiatePurchase("p.gems_80");
    Frames(1);
    EXPECT_EQ(m_Listener.Events, std::vector<std::string>{"delivered:p.gems_80"});

    m_Listener.Answer = eProcessingResult::Complete;
    m_Listener.Events.clear();
    // Nothing is delivered by the restart itself; the pending transaction is loaded here and
    // handed over only after Initialize has succeeded, as the order of the events below shows.
    SimulatedPurchaseStore& restarted = Store();
    EXPECT_EQ(restarted.PendingCount(), 1u) << "kept in the state file";
    restarted.Initialize(m_Listener, m_Config);
    Frames(1);
    EXPECT_EQ(m_Listener.Events, (std::vector<std::string>{"initialized", "delivered:p.gems_80"}));
    // The id must not change between deliveries, because it lets the receiver recognise a purchase
    // it has already seen.
    EXPECT_EQ(m_Listener.Deliveries.back().TransactionId, "sim-1") << "the same transaction";
    EXPECT_EQ(restarted.PendingCount(), 0u);

    m_Listener.Events.clear();
    // A third start proves that the Complete answer was saved as well, and not merely applied in
    // memory.
    Store().Initialize(m_Listener, m_Config);
    Frames(1);
    EXPECT_EQ(m_Listener.Events, std::vector<std::string>{"initialized"})
        << "a completed transaction is not delivered again";
}

// The game answers Pending until it has saved the payout, then confirms: only the unconfirmed one of two
// pending transactions comes again, and a confirmation of an unknown transaction changes nothing.
TEST_F(PurchaseStoreTest, AConfirmedPendingTransactionIsNotDeliveredAgain)
{
    m_Listener.Answer = eProcessingResult::Pending;
    SimulatedPurchaseStore& store = ReadyStore();
    store.InitiatePurchase("p.gems_80");
    // A frame after each purchase keeps the order plain: p.gems_80 is sim-1 in Deliveries[0] and
    // p.no_ads is sim-2 in Deliveries[1].
    Frames(1);
    store.InitiatePurchase("p.no_ads");
    Frames(1);
    ASSERT_EQ(m_Listener.Deliveries.size(), 2u);
    ASSERT_EQ(store.PendingCount(), 2u);

    store.ConfirmPendingPurchase(m_Listener.Deliveries[0]);
    EXPECT_EQ(store.PendingCount(), 1u);
    // A copy of the product just confirmed, with only the transaction id changed to one the store
    // has not issued. The count must stay at 1.
    Product stranger = m_Listener.Deliveries[0];
    stranger.TransactionId = "sim-99";
    store.ConfirmPendingPurchase(stranger);
    EXPECT_EQ(store.PendingCount(), 1u);
    // The call is recorded even though it matched no transaction.
    EXPECT_EQ(RecordedEvents().back(), "confirm_pending");

    m_Listener.Events.clear();
    // Emptied so that index 0 below refers to the delivery after the restart and not to the old
    // sim-1.
    m_Listener.Deliveries.clear();
    SimulatedPurchaseStore& restarted = Store();
    EXPECT_EQ(restarted.PendingCount(), 1u) << "the confirmation is in the state file";
    restarted.Initialize(m_Listener, m_Config);
    Frames(1);
    EXPECT_EQ(m_Listener.Events, (std::vector<std::string>{"initialized", "delivered:p.no_ads"}));
    ASSERT_EQ(m_Listener.Deliveries.size(), 1u);
    EXPECT_EQ(m_Listener.Deliveries[0].TransactionId, "sim-2");
}

TEST_F(PurchaseStoreTest, RestoreDeliversOwnedNonConsumablesOnly)
{
    SimulatedPurchaseStore& store = ReadyStore();
    // Bought in this order they become sim-1, sim-2 and sim-3, which is why p.no_ads is expected
    // to carry sim-2 from here on.
    for (const char* id : {"p.gems_80", "p.no_ads", "p.vip"})
        store.InitiatePurchase(id);
    Frames(1);
    EXPECT_TRUE(store.Owns("p.no_ads"));
    EXPECT_FALSE(std::filesystem::exists(store.StatePath() + ".tmp"));
    std::ifstream file(store.StatePath());
    // "owned" maps the product id to the id of the transaction that bought it.
    EXPECT_EQ(nlohmann::json::parse(file)["owned"]["p.no_ads"], "sim-2");

    // Needed before the ReadyStore() call below, which expects "initialized" to be the only event.
    m_Listener.Events.clear();
    EXPECT_TRUE(store.WithId("p.no_ads")->HasReceipt()) << "an owned product carries its receipt";
    EXPECT_FALSE(store.WithId("p.gems_80")->HasReceipt());

    // Replaces the first simulation, so `store` must not be used after this line.
    SimulatedPurchaseStore& restarted = ReadyStore();
    EXPECT_EQ(restarted.WithId("p.no_ads")->TransactionId, "sim-2") << "still owned after a restart";
    // Still holds the three purchases from before the restart. Without this, at(0) would be the
    // delivery of p.gems_80.
    m_Listener.Deliveries.clear();
    std::vector<std::string> results;
    restarted.RestoreTransactions([&](bool _success, const std::string& _message)
                                  { results.push_back(fmt::format("{0}:{1}", _success, _message)); });
    EXPECT_TRUE(results.empty());
    Frames(1);
    // The subscription p.vip was bought as well but does not come back, and neither does the
    // consumable. The restored purchase goes through the same callback as a new one and keeps its
    // original id.
    EXPECT_EQ(m_Listener.Events, std::vector<std::string>{"delivered:p.no_ads"});
    EXPECT_EQ(m_Listener.Deliveries.at(0).TransactionId, "sim-2") << "the original purchase";
    EXPECT_TRUE(m_Listener.Deliveries.at(0).HasReceipt());
    // Nothing follows the colon, as a successful restore has an empty message.
    EXPECT_EQ(results, std::vector<std::string>{"true:"});
}

TEST_F(PurchaseStoreTest, RestoreFailuresAnswerTheCallback)
{
    std::vector<std::string> results;
    auto collect = [&](bool _success, const std::string& _message)
    { results.push_back(fmt::format("{0}:{1}", _success, _message)); };
    // Asked of a store that was not initialised. The refusal comes through the callback in the
    // next frame, so the frame has to run before the store is replaced below.
    Store().RestoreTransactions(collect);
    Frames(1);
    Platform::ServiceSettings::SetSection("store",
                                          {{"restore", {{"outcome", "fails"}, {"message", "offline"}}}});
    // The failure plan covers "restore" only, so ReadyStore() can still initialise as usual.
    ReadyStore().RestoreTransactions(collect);
    Frames(1);
    EXPECT_EQ(results, (std::vector<std::string>{"false:The store is not initialised.", "false:offline"}));
    // A failed restore is told to its own callback; the listener gets no failure event for it.
    EXPECT_TRUE(m_Listener.Events.empty());
}

TEST_F(PurchaseStoreTest, AnUnreadableStateFileStartsEmpty)
{
    // An output stream does not create missing folders, so the folder must exist before the first
    // broken file is written.
    std::filesystem::create_directories(m_Folder);
    // Faulty in five ways: not JSON, "owned" as an array instead of an object, a number where a
    // transaction id belongs, a pending entry that names only its product, and a transaction
    // counter of 0, although numbering starts at 1.
    const std::vector<std::string> broken = {
        "{ not json",
        R"({"owned": ["p.no_ads"]})",
        R"({"owned": {"p.no_ads": 3}})",
        R"({"pending": [{"product": "p.gems_80"}]})",
        R"({"next_transaction": 0})",
    };
    std::vector<std::string> errors;
    Engine::Debug::SetEchoToStderr(false);
    Engine::Connection handler = Engine::Debug::Connect(
        [&](const std::string& _line, const std::string&, Engine::LogType _type)
        {
            if (_type == Engine::LogType::Error)
                errors.push_back(_line);
        });
    for (const std::string& text : broken)
    {
        // The temporary stream is closed at the end of the statement, so the new simulation reads
        // the complete text. Each pass overwrites the file of the one before.
        std::ofstream(m_Folder / SimulatedPurchaseStore::kStateFileName) << text;
        SimulatedPurchaseStore& store = Store();
        EXPECT_FALSE(store.Owns("p.no_ads")) << text;
        EXPECT_EQ(store.PendingCount(), 0u) << text;
    }
    // The handler refers to the local vector, so it is disconnected first; then the process-wide
    // echo is restored.
    handler.Disconnect();
    Engine::Debug::SetEchoToStderr(true);
    // One error for each file, five in all, so no broken file is passed over in silence or
    // reported twice.
    EXPECT_EQ(errors.size(), broken.size());
}

TEST_F(PurchaseStoreTest, EveryCallAndCallbackIsRecorded)
{
    SimulatedPurchaseStore& store = ReadyStore();
    store.SetUseFakeStore(true);
    store.SetFakeStoreUIMode(eFakeStoreUIMode::StandardUser);
    store.InitiatePurchase("p.no_ads");
    Frames(1);
    // An empty callback is allowed, and the result is recorded all the same as "restore_result".
    store.RestoreTransactions({});
    Frames(1);
    // Shows the full path of both operations. A purchase in StandardUser mode goes through the
    // dialog and its answer before it is delivered, and the listener's return value follows as
    // "processing_result". The restore repeats the last two steps without a dialog and closes with
    // its result.
    EXPECT_EQ(RecordedEvents(), (std::vector<std::string>{
                                    "initialize", "initialized", "set_fake_store", "set_ui_mode", "purchase",
                                    "dialog", "dialog_answer", "purchase_delivered", "processing_result",
                                    "restore", "purchase_delivered", "processing_result", "restore_result"}));
    // Index 7 is the first "purchase_delivered" in the list above, counted from 0. An event
    // recorded earlier in the sequence would move it.
    const Platform::ServiceRecord delivered = Platform::ServiceRecorder::Records("store").at(7);
    EXPECT_EQ(delivered.Channel, Platform::eServiceChannel::Services);
    EXPECT_EQ(delivered.Fields["product"], "p.no_ads");
    EXPECT_EQ(delivered.Fields["has_receipt"], true);
}

TEST(FakeStoreDialogTest, AnswersReadFromSettings)
{
    const FakeStoreAnswer cancel = ScriptedFakeStoreDialog::AnswerFromJson(
        nlohmann::json::parse(R"({"answer": "Cancel", "reason": "PaymentDeclined"})"));
    EXPECT_FALSE(cancel.Buy);
    EXPECT_EQ(cancel.Reason, ePurchaseFailureReason::PaymentDeclined);
    // An empty object means buy, so the dialog pays unless the settings say otherwise.
    EXPECT_TRUE(ScriptedFakeStoreDialog::AnswerFromJson(nlohmann::json::object()).Buy);
    // An unknown answer, an unknown reason and a bare string instead of an object all throw, so a
    // typing error in the settings does not pass as a purchase.
    for (const char* bad :
         {R"({"answer": "Maybe"})", R"({"answer": "Cancel", "reason": "Bored"})", R"("Buy")"})
        EXPECT_THROW(ScriptedFakeStoreDialog::AnswerFromJson(nlohmann::json::parse(bad)),
                     std::invalid_argument)
            << bad;
    // Runs one step beyond each end of the valid codes 0 to 7. Each reason must survive the way to
    // its name and back, and -1 and 8 must both give Unknown.
    for (int code = -1; code <= 8; ++code)
    {
        const ePurchaseFailureReason reason = PurchaseFailureReasonFromCode(code);
        EXPECT_EQ(PurchaseFailureReasonFromString(ToString(reason)), reason);
        if (code < 0 || code > 7)
        {
            EXPECT_EQ(reason, ePurchaseFailureReason::Unknown);
        }
    }
}

} // namespace
