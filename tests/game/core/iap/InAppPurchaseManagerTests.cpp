/*
 * Drives the in-app purchase manager against a simulated store and checks what the buyer's
 * callbacks, the log and the analytics get to see. Store behaviour comes from the "store"
 * settings, set as JSON before StartUp, or from a response plan changed on the store after it. Buy
 * then starts a purchase whose callbacks add to Outcomes, and Frames lets delayed answers arrive,
 * so the frame counts decide which answers are in when a check runs. Two tables cover how start-up
 * and purchases end; the single tests cover pending deliveries, stray ones and restores, which go
 * to the shop instead of the buyer.
 */
#include "InAppPurchaseTest.h"
#include "support/CaseName.h"

#include <engine/GameObject.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{

using StoreUIMode = Platform::Store::eFakeStoreUIMode;
using eInitStatus = QF::Core::Managers::InAppPurchaseManager::eInitStatus;
using eProcessType = QF::Core::Managers::InAppPurchaseManager::eProcessType;

// --- Start-up

struct StartUpCase
{
    const char* Name;
    const char* InitializePlan;
    float Timeout = 10.0f; // GameSettings.OutsideServiceTimeout, seconds
    eInitStatus Status;
    // Frames that StartUp may take, both bounds included. The timeout rows rest on 60 frames a
    // second: 10 s is 600 frames and 0.5 s is 30, each with two frames of slack.
    int MinFrames;
    int MaxFrames;
    const char* Warning; // "" for none
};

using TestSupport::PrintTo;

class IapStartUpTest : public InAppPurchaseTest, public ::testing::WithParamInterface<StartUpCase>
{
};

// Each row must end the step within its frame bounds and with its status, also when the store
// stays silent and only the time limit can end the wait.
TEST_P(IapStartUpTest, EndsOnTheStoresAnswerOrAtTheLimit)
{
    const StartUpCase& test = GetParam();
    DB_GameSettings::E_Default()->SetOutsideServiceTimeout(test.Timeout);
    Platform::ServiceSettings::SetSection("store",
                                          {{"initialize", nlohmann::json::parse(test.InitializePlan)}});
    // One frame more than the row allows, so a step that ends a single frame late still yields a
    // number for the bound check below. A longer run gives no value and stops the test at the next
    // line.
    const std::optional<int> frames = StartUp(test.MaxFrames + 1);
    ASSERT_TRUE(frames.has_value()) << "the step must end";
    EXPECT_GE(*frames, test.MinFrames);
    EXPECT_LE(*frames, test.MaxFrames);
    EXPECT_EQ(Iap().InitStatus(), test.Status);
    // Initialized means that the step is over, not that the store works: it holds for the failed
    // rows too, and InitStatus tells the two apart.
    EXPECT_TRUE(Iap().IsInitialized());
    if (*test.Warning != '\0')
    {
        // Logged compares whole lines, so the limit has to be printed as 10 and 0.5, without
        // trailing zeros.
        EXPECT_TRUE(
            Logged(Engine::LogType::Warning, fmt::format("[InAppPurchaseManager] {0}", test.Warning)));
    }
    // Sixty more frames reach past a late answer. In AnswersAfterTheLimit the manager gives up at
    // frame 30 to 32 and the store answers at 45, which must not turn Failed into Success.
    Frames(60);
    EXPECT_EQ(Iap().InitStatus(), test.Status) << "the status does not change again";
}

// The plan's code selects the failure reason: 1 gives NoProductsAvailable and 0 gives
// PurchasingUnavailable. The message follows after a dash only when the plan has one. Members must
// be named in the order of their declaration, as C++ requires of designated initialisers.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, IapStartUpTest,
    ::testing::Values(
        StartUpCase{.Name = "Succeeds",
                    .InitializePlan = "{}",
                    .Status = eInitStatus::Success,
                    .MinFrames = 1,
                    .MaxFrames = 3,
                    .Warning = ""},
        StartUpCase{.Name = "SucceedsLate",
                    .InitializePlan = R"({"frames": 20})",
                    .Status = eInitStatus::Success,
                    .MinFrames = 20,
                    .MaxFrames = 22,
                    .Warning = ""},
        StartUpCase{.Name = "FailsWithMessage",
                    .InitializePlan = R"({"outcome": "fails", "code": 1, "message": "no products"})",
                    .Status = eInitStatus::Failed,
                    .MinFrames = 1,
                    .MaxFrames = 3,
                    .Warning = "IAP Start Failed: NoProductsAvailable - no products"},
        StartUpCase{.Name = "FailsWithoutMessage",
                    .InitializePlan = R"({"outcome": "fails", "code": 0})",
                    .Status = eInitStatus::Failed,
                    .MinFrames = 1,
                    .MaxFrames = 3,
                    .Warning = "IAP Start Failed: PurchasingUnavailable"},
        StartUpCase{.Name = "NeverAnswersForTenSeconds",
                    .InitializePlan = R"({"outcome": "never"})",
                    .Status = eInitStatus::Failed,
                    .MinFrames = 600,
                    .MaxFrames = 602,
                    .Warning = "The in-app purchase store did not answer within 10 s; going on without it."},
        StartUpCase{
            .Name = "AnswersAfterTheLimit",
            .InitializePlan = R"({"frames": 45})",
            .Timeout = 0.5f,
            .Status = eInitStatus::Failed,
            .MinFrames = 30,
            .MaxFrames = 32,
            .Warning = "The in-app purchase store did not answer within 0.5 s; going on without it."}),
    TestSupport::CaseName());

TEST_F(InAppPurchaseTest, AFailedInitialisationIsReportedOnce)
{
    Platform::ServiceSettings::SetSection("store",
                                          nlohmann::json::parse(R"({"initialize": {"outcome": "fails",
                                                                               "code": 2, "message": "unknown app"}})"));
    StartUp();
    // The text is searched for in each record's JSON, so event name and error must stand together
    // in one field. The exact count also catches a second report of the same failure.
    EXPECT_EQ(AnalyticsWith("IAP_Initialize_Failed / Error : IAP Start Failed: AppNotKnown - unknown app"),
              1);
}

TEST_F(InAppPurchaseTest, EveryCatalogueRowIsAStoreProductUnderThePrefix)
{
    SetPrefix("p.");
    EXPECT_EQ(Iap().GetProduct("hotel.gems_80"), nullptr) << "no product before the store answered";
    StartUp();
    const auto& products = Store().Products();
    // Has to stop the test on a mismatch, because the loop below indexes the products by row
    // number and would run past the end if the store had fewer products than the catalogue has
    // rows.
    ASSERT_EQ(static_cast<int>(products.size()), DB_InAppPurchaseCatalog::CountEntities());
    int index = 0;
    DB_InAppPurchaseCatalog::ForEachEntity(
        [&](DB_InAppPurchaseCatalog& _row)
        {
            // The store keeps the order of the catalogue, so the row visited as number n is
            // compared with product n.
            const auto& product = products[static_cast<std::size_t>(index++)];
            EXPECT_EQ(product.Definition.Id, "p." + _row.DRDProductID());
            // Two enum types compared by number, so their values must stay in step.
            EXPECT_EQ(static_cast<int>(product.Definition.Type), static_cast<int>(_row.ProductType()));
        });
    EXPECT_TRUE(
        Logged(Engine::LogType::Log, "[InAppPurchaseManager] Product Added: p.hotel.gems_80 - Consumable"));
    EXPECT_TRUE(
        Logged(Engine::LogType::Log, "[InAppPurchaseManager] Product Added: p.hotel.no_ads - NonConsumable"));
    EXPECT_TRUE(Logged(Engine::LogType::Log, "[InAppPurchaseManager] IAP Started!"));

    // GetProduct takes the catalogue id and adds the prefix itself: "hotel.gems_80" finds the
    // product "p.hotel.gems_80".
    const Platform::Store::Product* gems = Iap().GetProduct("hotel.gems_80");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->Definition.Id, "p.hotel.gems_80");
    EXPECT_EQ(gems->Metadata.LocalizedPriceString, "0.99 USD");
    EXPECT_EQ(Iap().GetProduct("p.hotel.gems_80"), nullptr) << "the prefix is added once";
    EXPECT_EQ(Iap().ActiveProcessType(), eProcessType::Restore)
        << "store deliveries count as restores until a purchase";
}

TEST_F(InAppPurchaseTest, AfterAFailedInitialisationPurchasesAndRestoresAreRefused)
{
    Platform::ServiceSettings::SetSection("store", {{"initialize", {{"outcome", "fails"}}}});
    StartUp();
    // No frame runs before Outcomes is checked, so a refusal put off to a later frame would leave
    // the list empty and fail the test.
    Buy("Handful of Gems");
    EXPECT_EQ(Outcomes, std::vector<std::string>{"failed:Handful of Gems:Unknown:Store not initialized!"})
        << "refused before PurchaseProduct returns";
    EXPECT_TRUE(Logged(Engine::LogType::Error, "[InAppPurchaseManager] Store not initialized!"));
    EXPECT_EQ(AnalyticsWith("IAP_Purchase_Failed / Error : Store not initialized!"), 1);

    Iap().RestorePurchases();
    EXPECT_TRUE(Logged(Engine::LogType::Error,
                       "[InAppPurchaseManager] RestorePurchases failed: IAP is not initialized."));
    // The refusal has to happen in the manager, before the store is asked, so the store's records
    // must hold no restore.
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("store"))
        EXPECT_NE(record.Event, "restore");
}

// --- Purchases

struct PurchaseCase
{
    const char* Name;
    const char* StoreSettings;
    StoreUIMode FakeStoreMode; // Default = the fake store is off
    // Runs between start-up and the purchase. It is empty in rows that need no change, hence the
    // test before the call.
    std::function<void()> AfterStartUp{};
    const char* Item;
    // The complete list of callback lines, so a second callback for the same purchase fails the
    // row as well.
    std::vector<std::string> Expected;
    bool Synchronous;   // the outcome came before PurchaseProduct returned
    const char* Logged; // an error line, "" for none
};

class IapPurchaseTest : public InAppPurchaseTest, public ::testing::WithParamInterface<PurchaseCase>
{
};

TEST_P(IapPurchaseTest, EndsInOneCallback)
{
    const PurchaseCase& test = GetParam();
    // Prefix and settings go in before StartUp: the simulated store is made from its settings at
    // the first use, and the products get their prefixed ids during start-up.
    SetPrefix("p.");
    // Any mode but Default switches the fake store on, so one member of the row sets both the
    // switch and the mode.
    DB_GameSettings::E_Default()->SetFakeInAppPurchaseEnabled(test.FakeStoreMode != StoreUIMode::Default);
    DB_GameSettings::E_Default()->SetFakeStoreUIMode(static_cast<::eFakeStoreUIMode>(test.FakeStoreMode));
    Platform::ServiceSettings::SetSection("store", nlohmann::json::parse(test.StoreSettings));
    StartUp();
    if (test.AfterStartUp)
        test.AfterStartUp();

    Buy(test.Item);
    // Read before any frame runs: refusals by the manager itself are already in the list, while
    // answers that come from the store are not.
    EXPECT_EQ(!Outcomes.empty(), test.Synchronous);
    // Runs after a refusal too, so a late second callback would still show up in the list.
    Frames(5);
    EXPECT_EQ(Outcomes, test.Expected);
    // Holds for refused purchases as well: an attempt sets the mode even when its product is not
    // found.
    EXPECT_EQ(Iap().ActiveProcessType(), eProcessType::Purchase);
    if (*test.Logged != '\0')
    {
        EXPECT_TRUE(Logged(Engine::LogType::Error, fmt::format("[InAppPurchaseManager] {0}", test.Logged)));
    }
    const bool paid = Outcomes.size() == 1 && Outcomes[0].starts_with("success:");
    // Compares two booleans, so the success line must be there for a paid purchase and must be
    // absent for a failed one. An item that is not sold for money has no catalogue row, hence the
    // fallback to an empty id.
    EXPECT_EQ(Logged(Engine::LogType::Log,
                     fmt::format("[InAppPurchaseManager] Purchase Success: p.{0}",
                                 Item(test.Item)->IAPProduct() ? Item(test.Item)->IAPProduct()->DRDProductID()
                                                               : "")),
              paid);
    // Failures found here are reported here; the store's own failures are the shop's to report.
    const bool reportedHere = test.Synchronous;
    // For example, ProductNotAvailable is refused at once and leaves one analytics record, whereas
    // StoreFailsWithoutMessage fails some frames later and leaves none.
    EXPECT_EQ(AnalyticsWith("IAP_Purchase_Failed"), reportedHere ? 1 : 0);
}

// A failure text is the reason, followed by a slash and the message if there is one; code 6
// without a message gives just "DuplicateTransaction". Cancelling the dialog counts as
// UserCancelled unless the script names another reason. A product marked as not available is
// refused with the same callback as an id the store does not know. A delivery without a receipt
// ends as a failure although the store answered.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, IapPurchaseTest,
    ::testing::Values(
        PurchaseCase{.Name = "Succeeds",
                     .StoreSettings = "{}",
                     .FakeStoreMode = StoreUIMode::Default,
                     .Item = "Handful of Gems",
                     .Expected = {"success:Handful of Gems"},
                     .Synchronous = false,
                     .Logged = ""},
        PurchaseCase{.Name = "StandardUserBuys",
                     .StoreSettings = R"({"dialog": {"default": {"answer": "Buy"}}})",
                     .FakeStoreMode = StoreUIMode::StandardUser,
                     .Item = "No Ads",
                     .Expected = {"success:No Ads"},
                     .Synchronous = false,
                     .Logged = ""},
        PurchaseCase{
            .Name = "StandardUserCancels",
            .StoreSettings = R"({"dialog": {"script": [{"answer": "Cancel"}]}})",
            .FakeStoreMode = StoreUIMode::StandardUser,
            .Item = "No Ads",
            .Expected =
                {"failed:No Ads:UserCancelled:Purchase failed: UserCancelled / The purchase was cancelled."},
            .Synchronous = false,
            .Logged = "Purchase failed: UserCancelled / The purchase was cancelled."},
        PurchaseCase{
            .Name = "DeveloperUserDeclines",
            .StoreSettings = R"({"dialog": {"script": [{"answer": "Cancel", "reason": "PaymentDeclined"}]}})",
            .FakeStoreMode = StoreUIMode::DeveloperUser,
            .Item = "Chest of Gems",
            .Expected =
                {"failed:Chest of Gems:PaymentDeclined:Purchase failed: PaymentDeclined / The purchase "
                 "was cancelled."},
            .Synchronous = false,
            .Logged = "Purchase failed: PaymentDeclined / The purchase was cancelled."},
        PurchaseCase{
            .Name = "StoreFailsWithoutMessage",
            .StoreSettings = R"({"purchase": {"outcome": "fails", "code": 6}})",
            .FakeStoreMode = StoreUIMode::Default,
            .Item = "Handful of Gems",
            .Expected = {"failed:Handful of Gems:DuplicateTransaction:Purchase failed: DuplicateTransaction"},
            .Synchronous = false,
            .Logged = "Purchase failed: DuplicateTransaction"},
        PurchaseCase{.Name = "ProductNotAvailable",
                     .StoreSettings = R"({"products": {"p.hotel.gems_80": {"available": false}}})",
                     .FakeStoreMode = StoreUIMode::Default,
                     .Item = "Handful of Gems",
                     .Expected = {"failed:Handful of Gems:ProductUnavailable:Product not found!"},
                     .Synchronous = true,
                     .Logged = "Product not found: hotel.gems_80"},
        PurchaseCase{.Name = "ProductUnknownToTheStore",
                     .StoreSettings = "{}",
                     .FakeStoreMode = StoreUIMode::Default,
                     .AfterStartUp =
                         [] {
                             // Changes the id only after start-up, when the store already has its
                             // products, so the item now points to an id that no product carries.
                             DB_ShopItem::GetEntity("Handful of Gems")
                                 ->IAPProduct()
                                 ->SetDRDProductID("hotel.gems_missing");
                         },
                     .Item = "Handful of Gems",
                     .Expected = {"failed:Handful of Gems:ProductUnavailable:Product not found!"},
                     .Synchronous = true,
                     .Logged = "Product not found: hotel.gems_80"},
        PurchaseCase{.Name = "ItemNotSoldForMoney",
                     .StoreSettings = "{}",
                     .FakeStoreMode = StoreUIMode::Default,
                     .Item = "Free Gems",
                     .Expected = {"failed:Free Gems:ProductUnavailable:Product not found!"},
                     .Synchronous = true,
                     .Logged = "Product not found: "},
        PurchaseCase{.Name = "DeliveryWithoutReceipt",
                     .StoreSettings = R"({"receipts": false})",
                     .FakeStoreMode = StoreUIMode::Default,
                     .Item = "Handful of Gems",
                     .Expected = {"failed:Handful of Gems:Unknown:Purchase failed: Receipt is missing"},
                     .Synchronous = false,
                     .Logged = "Purchase failed: Receipt is missing"}),
    TestSupport::CaseName());

// A delivery counts for the running purchase only if it is for the same product. Any other goes to
// the shop as a restore and leaves the buyer's callbacks waiting.
TEST_F(InAppPurchaseTest, AStrayDeliveryDuringAPurchaseIsNotPaidAsThatPurchase)
{
    SetPrefix("p.");
    StartUp();
    // Meant for the next purchase alone, whose answer is then due in three frames. The stray one
    // made after it answers within one frame and so overtakes it.
    Store().PurchasePlan().Script(Response(Platform::eSimulatedOutcome::Succeeds, 3));
    Buy("Handful of Gems");
    // Another product arrives first: a transaction the store finishes now, not the one being bought.
    Store().InitiatePurchase("p.hotel.no_ads");
    Frames(1);
    EXPECT_TRUE(Outcomes.empty());
    EXPECT_EQ(PurchasedAmount("No Ads"), 1) << "handled as a restore by the shop";
    EXPECT_TRUE(Logged(Engine::LogType::Warning, "[InAppPurchaseManager] Purchase Restored: p.hotel.no_ads"));
    EXPECT_TRUE(Logged(Engine::LogType::Log, "[ShopManager] Product Definition ID: p.hotel.no_ads"));
    // Brings the total to four frames, past the three that the bought product needs.
    Frames(3);
    EXPECT_EQ(Outcomes, std::vector<std::string>{"success:Handful of Gems"});
    EXPECT_EQ(PurchasedAmount("Handful of Gems"), 0) << "the shop records its own purchases";
}

// The store keeps a purchase until the shop has saved its payout and confirms it.
TEST_F(InAppPurchaseTest, APurchaseDeliveryStaysPendingUntilItIsConfirmed)
{
    StartUp();
    Buy("Handful of Gems");
    Frames(2);
    ASSERT_EQ(Outcomes, std::vector<std::string>{"success:Handful of Gems"});
    // The success callback does not settle the transaction by itself: one stays pending until the
    // confirmation below brings the count to zero.
    EXPECT_EQ(Store().PendingCount(), 1u);
    // The delivered product is what ConfirmPendingPurchase has to be given. It must be fetched
    // before another purchase starts, since that leaves ActiveDelivery null until its own delivery
    // arrives.
    const Platform::Store::Product* delivery = Iap().ActiveDelivery();
    ASSERT_NE(delivery, nullptr);
    // This test sets no prefix, so the store id equals the catalogue id.
    EXPECT_EQ(delivery->Definition.Id, "hotel.gems_80");
    EXPECT_EQ(delivery->TransactionId, "sim-1");

    Iap().ConfirmPendingPurchase(*delivery);
    EXPECT_EQ(Store().PendingCount(), 0u);
    EXPECT_TRUE(Logged(Engine::LogType::Log, "[InAppPurchaseManager] Purchase Confirmed: hotel.gems_80"));
    Buy("No Ads");
    EXPECT_EQ(Iap().ActiveDelivery(), nullptr) << "a new purchase has none yet";
}

TEST_F(InAppPurchaseTest, StoreAnswersAfterTheManagerIsGoneReachNobody)
{
    StartUp();
    // With the answer due in three frames, the manager is destroyed while the purchase is still
    // open, and the answer falls within the five frames that follow.
    Store().PurchasePlan().Script(Response(Platform::eSimulatedOutcome::Succeeds, 3));
    Buy("Handful of Gems");
    Engine::GameObject::Destroy(&Iap().gameObject());
    Frames(5);
    EXPECT_TRUE(Outcomes.empty());
    EXPECT_EQ(Store().PendingCount(), 1u) << "kept for the next initialisation";
}

// --- Restores

TEST_F(InAppPurchaseTest, ARestoreDeliversOwnedNonConsumablesToTheShop)
{
    SetPrefix("p.");
    StartUp();
    // Each purchase gets a frame for its delivery, so the two do not overlap and both are finished
    // before the restore starts.
    Buy("No Ads");
    Frames(1);
    Buy("Handful of Gems");
    Frames(1);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    ASSERT_EQ(Outcomes, (std::vector<std::string>{"success:No Ads", "success:Handful of Gems"}));

    Iap().RestorePurchases();
    EXPECT_EQ(Iap().ActiveProcessType(), eProcessType::Restore) << "while the restore runs";
    EXPECT_TRUE(Logged(Engine::LogType::Log, "[InAppPurchaseManager] RestorePurchases started..."));
    Frames(2);
    EXPECT_EQ(Outcomes.size(), 2u) << "a restored product is not the last purchase succeeding again";
    // This amount comes from the restore alone. A purchase made through Buy is not recorded by the
    // shop, as the gems below show, so without the restore it would be 0.
    EXPECT_EQ(PurchasedAmount("No Ads"), 1);
    EXPECT_EQ(PurchasedAmount("Handful of Gems"), 0) << "consumables are not restored";
    EXPECT_TRUE(Logged(Engine::LogType::Log, "[InAppPurchaseManager] RestorePurchases completed. Success!"));
    EXPECT_EQ(Iap().ActiveProcessType(), eProcessType::Purchase) << "back to the purchase that was running";
}

TEST_F(InAppPurchaseTest, ATransactionLeftFromBeforeIsRestoredAtStartUp)
{
    SetPrefix("p.");
    std::filesystem::create_directories(m_Folder);
    // Has to be written before StartUp, because the store picks up its state when it is made. The
    // temporary stream closes the file at the end of this statement, so the content is complete by
    // then. Ownership and pending entry share transaction sim-7, and 8 is the next number.
    std::ofstream(m_Folder / Platform::Store::SimulatedPurchaseStore::kStateFileName)
        << R"({"owned": {"p.hotel.no_ads": "sim-7"}, "pending": [{"product": "p.hotel.no_ads", "transaction": "sim-7"}],
              "next_transaction": 8})";
    StartUp();
    // Nobody asks for a restore here. Deliveries that arrive during start-up count as restores, so
    // the shop books the product and its answer lets the store drop the transaction.
    EXPECT_EQ(PurchasedAmount("No Ads"), 1);
    EXPECT_EQ(Store().PendingCount(), 0u) << "answered Complete";
}

TEST_F(InAppPurchaseTest, AFailedRestoreIsLoggedAndLeavesRestoreMode)
{
    Platform::ServiceSettings::SetSection("store",
                                          {{"restore", {{"outcome", "fails"}, {"message", "offline"}}}});
    StartUp();
    Iap().RestorePurchases();
    Frames(1);
    EXPECT_TRUE(
        Logged(Engine::LogType::Error, "[InAppPurchaseManager] RestorePurchases completed. Failed: offline"));
    // No purchase came before, so the mode to return to is Restore, which has been in force since
    // start-up.
    EXPECT_EQ(Iap().ActiveProcessType(), eProcessType::Restore);
}

TEST_F(InAppPurchaseTest, RestoresMatchPrefixAndDrdProductId)
{
    SetPrefix("p.");
    StartUp();
    // Unlike GetProduct, FakeRestorePurchase takes the id as the store knows it, prefix included.
    // No purchase has been made, so the delivery is handled as a restore by the shop.
    Iap().FakeRestorePurchase("hotel.no_ads");
    EXPECT_EQ(PurchasedAmount("No Ads"), 0) << "the bare id is not the store id";
    Iap().FakeRestorePurchase("p.hotel.no_ads");
    EXPECT_EQ(PurchasedAmount("No Ads"), 1);
}

TEST_F(InAppPurchaseTest, DevelopmentDeliveriesInPurchaseMode)
{
    SetPrefix("p.");
    StartUp();
    // Keeps the store itself silent, so the outcomes below can only come from FakeRestorePurchase.
    Store().PurchasePlan().SetDefault(Response(Platform::eSimulatedOutcome::NeverAnswers));
    Buy("Handful of Gems");
    Iap().FakeRestorePurchase("");
    EXPECT_EQ(Outcomes,
              std::vector<std::string>{"failed:Handful of Gems:ProductUnavailable:Product ID is null"});
    EXPECT_TRUE(Logged(Engine::LogType::Error, "[InAppPurchaseManager] Purchase failed: Product ID is null"));
    // The earlier failure has not cleared the callbacks, so a delivery with the matching id still
    // reaches the same purchase and succeeds.
    Iap().FakeRestorePurchase("p.hotel.gems_80");
    EXPECT_EQ(Outcomes.back(), "success:Handful of Gems");
    EXPECT_FALSE(Logged(Engine::LogType::Log, "[InAppPurchaseManager] Purchase Success: p.hotel.gems_80"))
        << "no receipt, no purchase report";
}

} // namespace
