/*
 * Starts shop purchases in the running game, then checks the messages on screen frame by frame and
 * what is left in balances, records, analytics, callbacks and the save file. A test first sets its
 * balance, store plan or ad script, then calls Buy, which starts a routine that needs frames to go
 * on. Timeline or TapDriver::Wait supplies those frames; Timeline counts from its own call, so it
 * has to follow Buy directly for frame 0 to be the purchase's start. State in memory is checked
 * before LoadTheSaveFile, since what is read after it is meant to come from the file.
 */
#include "ShopPurchaseTest.h"
#include "ShopTestSupport.h"
#include "support/CaseName.h"

#include "core/data/PlayerDataSo.h"
#include "core/managers/AdManager.h"
#include "game/boost/BoostManager.h"
#include "game/ui/screens/UIButtonShopItemBase.h"
#include "game/ui/screens/UIScreenShop.h"

#include <DB_Boost.h>
#include <DB_InAppPurchaseCatalog.h>
#include <DB_PlayerProgress.h>
#include <DB_ShopNoAds.h>
#include <platform/ads/AdMediation.h>
#include <platform/ads/HeadlessAdPresenter.h>
#include <platform/ads/SimulatedAdMediation.h>
#include <platform/core/ServiceSettings.h>

#include <functional>
#include <ostream>

namespace
{

using QF::Game::UI::Screens::Shop::UIButtonShopItemBase;

// The message on screen from the frame it came, and the frame a purchase's payout came ("paid").
struct Moment
{
    // Counted from the call of Timeline; 0 is the state before any frame has been waited for.
    int Frame;
    std::string What;
    // Lets EXPECT_EQ compare whole timelines, so a right message one frame late is a failure too.
    bool operator==(const Moment&) const = default;
};

// The test library finds this by argument-dependent lookup, so it has to stay in Moment's
// namespace. A failed comparison then reads {60, "success"} instead of raw bytes.
void PrintTo(const Moment& _moment, std::ostream* _out)
{
    *_out << "{" << _moment.Frame << ", \"" << _moment.What << "\"}";
}

// The fixed timelines end at frame 150, so the 90 frames left over prove that nothing more
// appears. Where the outcome's frame varies, the payout 90 frames later still has to fit, so the
// outcome must come by frame 150.
constexpr int kWatchFrames = 240;

// Holds the frame watching and event counting that the plain tests and the parameterised fixtures
// share.
class ShopPipelineTest : public ShopPurchaseTest
{
protected:
    // Runs `_frames` frames from a purchase's start, noting each change of the message on screen and the
    // first frame at which `_paid` holds.
    static std::vector<Moment> Timeline(const std::function<bool()>& _paid, int _frames = kWatchFrames)
    {
        // Sampled before the first wait, so whatever Buy showed within its own call becomes the
        // entry at frame 0.
        std::string shown = Shown();
        std::vector<Moment> moments{{0, shown}};
        bool paid = false;
        for (int frame = 1; frame <= _frames; ++frame)
        {
            TapDriver::Wait(1);
            // Compares texts, so a message replaced by one with the same text leaves no entry. A
            // message change is stored before a payout of the same frame, and the expected lists
            // must keep that order.
            if (Shown() != shown)
            {
                shown = Shown();
                moments.push_back({frame, shown});
            }
            // The predicate runs once a frame until it first holds and is not called again, which
            // lets a caller gather values inside it up to the payout.
            if (!paid && _paid())
            {
                paid = true;
                moments.push_back({frame, "paid"});
            }
        }
        return moments;
    }

    // Counts by substring, so "Tickets x1" would also count events of "Tickets x15", while
    // "Tickets x5" does not.
    static int NamedEventsWith(const std::string& _name, const std::string& _text)
    {
        int count = 0;
        // The search runs over dumped JSON, where quotes and backslashes are escaped; a text
        // holding them would not be found as written.
        for (const nlohmann::json& parameters : NamedEvents(_name))
            if (parameters.dump().find(_text) != std::string::npos)
                ++count;
        return count;
    }
    // The message is the tail of a longer searched text, so it must match the recorded wording
    // exactly, but more may follow it.
    static int PurchaseFailures(const std::string& _message)
    {
        return Analytics("game-analytics", "error", "IAP_Purchase_Failed / Error : " + _message);
    }

    // The cast is to a reference, so a presenter of another type throws here instead of leaving
    // the test with an ad that was never scripted.
    static Platform::Ads::HeadlessAdPresenter& AdPresenter()
    {
        return dynamic_cast<Platform::Ads::HeadlessAdPresenter&>(
            Platform::Ads::AdMediation::Simulation()->Presenter());
    }
    // Narrowed to long so that it compares with plain integers; the ad counts checked here go no
    // higher than 2.
    static long AmountPaid(const std::string& _item) { return Item(_item)->AmountPaid().get_si(); }
};

// --- Gems

struct GemCase
{
    const char* Name;
    int Gems;
    std::vector<Moment> Moments;
    // Expected both in memory and in the save file.
    int GemsLeft;
    // Picks the expected side of each check: callbacks, record, analytics and tickets.
    bool Paid;
};

using TestSupport::PrintTo;

// The test library builds a new fixture for each case, so each one starts its own game and its
// counters begin at zero.
class GemPurchaseTest : public ShopPipelineTest, public ::testing::WithParamInterface<GemCase>
{
};

// "Tickets x5" costs 25 gems and grants 5 tickets.
TEST_P(GemPurchaseTest, IsPaidOnTheTimelineOrFails)
{
    const GemCase& row = GetParam();
    Balance("Gem").SetBalance(Db::BigInteger(row.Gems));
    // Read before Buy, so the payout is checked as a difference and does not depend on how many
    // tickets the game starts with.
    const Db::BigInteger tickets = Balance("SkipIt").Amount();
    Buy(Item("Tickets x5"));
    const std::vector<Moment> moments =
        Timeline([&] { return Balance("SkipIt").Amount() == tickets + Db::BigInteger(5); });
    // For the paid case the tickets arrive at frame 150, 30 frames after the success message has
    // gone at 120. A failure stays longer: from 60 to 150.
    EXPECT_EQ(moments, row.Moments);

    EXPECT_EQ(Balance("Gem").Amount(), Db::BigInteger(row.GemsLeft));
    // Exactly one of the two callbacks runs, and it runs once.
    EXPECT_EQ(Succeeded, row.Paid ? 1 : 0);
    EXPECT_EQ(Failed, row.Paid ? 0 : 1);
    // RecordCount gives -1 for an item without a record, so a failed purchase must not leave even
    // a record with a count of zero.
    EXPECT_EQ(RecordCount("Tickets x5"), row.Paid ? 1 : -1);
    EXPECT_EQ(NamedEventsWith("buy_shop_item", "Tickets x5"), row.Paid ? 1 : 0);
    EXPECT_EQ(Analytics("game-analytics", "resource", "Shop_Item_Tickets x5"), row.Paid ? 1 : 0)
        << "the spend";
    EXPECT_EQ(PurchaseFailures("Not Enough In-Game Currency"), row.Paid ? 0 : 1);
    EXPECT_FALSE(Shop().IsPurchaseRunning());

    LoadTheSaveFile();
    EXPECT_EQ(RecordCount("Tickets x5"), row.Paid ? 1 : -1) << "in the file";
    EXPECT_EQ(Balance("Gem").Amount(), Db::BigInteger(row.GemsLeft)) << "in the file";
    EXPECT_EQ(Balance("SkipIt").Amount(), tickets + Db::BigInteger(row.Paid ? 5 : 0)) << "in the file";
}

// The two cases stand on either side of the price: 25 - 25 leaves 0 and pays, while 24 is one
// short and stays untouched.
INSTANTIATE_TEST_SUITE_P(
    Table, GemPurchaseTest,
    ::testing::Values(
        GemCase{.Name = "ExactlyTheBalance",
                .Gems = 25,
                .Moments = {{0, "loading"}, {60, "success"}, {120, "none"}, {150, "paid"}},
                .GemsLeft = 0,
                .Paid = true},
        GemCase{.Name = "OneGemShort",
                .Gems = 24,
                .Moments = {{0, "loading"}, {60, "fail: Not Enough In-Game Currency"}, {150, "none"}},
                .GemsLeft = 24,
                .Paid = false}),
    TestSupport::CaseName());

// --- Ad watches

// "Tip Rate x2" costs three watched ads and grants its boost.
TEST_F(ShopPipelineTest, AnAdWatchPriceOfThreeHidesAtOnceTwiceThenPays)
{
    // Leaves no tickets, so the result rests on the ad watches alone.
    Balance("SkipIt").SetBalance(Db::BigInteger(0));
    auto& button = *Engine::GameObject::Create("ItemButton")->AddComponent<UIButtonShopItemBase>();
    const auto boost = DB_Boost::GetEntity("Tip Rate x2");
    auto& boosts = *QF::Game::Components::Boost::BoostManager::Instance();
    // The first two of three watches. Each is a purchase of its own that ends without a payout,
    // and the count has to survive from one to the next.
    for (int watched = 1; watched <= 2; ++watched)
    {
        SCOPED_TRACE(watched);
        // Buying with no ad loaded would end in "Rewarded Ad Not Ready", so each round waits for
        // the next ad first.
        ASSERT_TRUE(TapDriver::WaitUntil(
            [] { return QF::Core::Managers::AdManager::Instance()->IsRewardedAdReady(); }, 600));
        Buy(Item("Tip Rate x2"), &button);
        // A predicate that never holds keeps "paid" out of the list, so the two moments expected
        // are purely message changes.
        const std::vector<Moment> moments = Timeline([] { return false; });
        ASSERT_EQ(moments.size(), 2u);
        EXPECT_EQ(moments[0], (Moment{0, "loading"}));
        EXPECT_EQ(moments[1].What, "none") << "hidden at once when the ad ends";
        // The length of the ad decides the exact frame, so there is only a lower bound: the
        // loading message stands for 60 frames before the outcome.
        EXPECT_GT(moments[1].Frame, 60);
        EXPECT_EQ(AmountPaid("Tip Rate x2"), watched);
        EXPECT_EQ(button.UpdateCount(), watched);
        // A partly paid item is not yet a bought one: progress is in AmountPaid, and the record
        // comes with the third watch.
        EXPECT_EQ(RecordCount("Tip Rate x2"), -1);
        EXPECT_EQ(Succeeded + Failed, 0) << "no callback";
    }
    ASSERT_TRUE(TapDriver::WaitUntil(
        [] { return QF::Core::Managers::AdManager::Instance()->IsRewardedAdReady(); }, 600));
    Buy(Item("Tip Rate x2"), &button);
    const std::vector<Moment> moments = Timeline([&] { return boosts.IsBoostActive(boost); });
    ASSERT_EQ(moments.size(), 4u);
    // The end of the ad is measured, and the later moments are derived from it: success at 100
    // would mean hidden at 160 and paid at 190.
    const int success = moments[1].Frame;
    EXPECT_EQ(moments,
              (std::vector<Moment>{
                  {0, "loading"}, {success, "success"}, {success + 60, "none"}, {success + 90, "paid"}}));
    // The third watch resets the count, so buying the item again would start from three ads.
    EXPECT_EQ(AmountPaid("Tip Rate x2"), 0);
    EXPECT_EQ(RecordCount("Tip Rate x2"), 1);
    EXPECT_EQ(Succeeded, 1);
    EXPECT_EQ(button.UpdateCount(), 3);
    // The fixture lives through all three purchases, so this sums the ads shown, while the
    // purchase event below comes once.
    EXPECT_EQ(Analytics("ads", "show", "Rewarded_Shop_Item_Tip Rate x2"), 3);
    EXPECT_EQ(NamedEventsWith("buy_shop_item", "Tip Rate x2"), 1);
}

TEST_F(ShopPipelineTest, AnAdClosedEarlyFailsAndCountsNothing)
{
    Balance("SkipIt").SetBalance(Db::BigInteger(0));
    // Has to be scripted before Buy, so that the ad shown by this purchase is the one closed
    // early.
    AdPresenter().Script(Platform::Ads::eAdViewResult::ClosedEarly);
    ASSERT_TRUE(TapDriver::WaitUntil(
        [] { return QF::Core::Managers::AdManager::Instance()->IsRewardedAdReady(); }, 600));
    Buy(Item("Tip Rate x2"));
    const std::vector<Moment> moments = Timeline([] { return false; });
    ASSERT_EQ(moments.size(), 3u);
    EXPECT_EQ(moments[1].What, "fail: Rewarded Ad Not Completed");
    // The failure message stays for 90 frames, as it does for a gem purchase that fails.
    EXPECT_EQ(moments[2], (Moment{moments[1].Frame + 90, "none"}));
    EXPECT_EQ(AmountPaid("Tip Rate x2"), 0);
    EXPECT_EQ(Failed, 1);
    EXPECT_EQ(PurchaseFailures("Rewarded Ad Not Completed"), 1);
    EXPECT_FALSE(Shop().IsPurchaseRunning());
}

// No rewarded ad ever loads.
class NoAdShopTest : public ShopPipelineTest
{
protected:
    // The fixture calls this before StartGame, so the setting is in force from the first load. Set
    // in the test body, it could come after an ad had already loaded.
    void BeforeStart() override
    {
        Platform::ServiceSettings::SetSection("ads", {{"load_rewarded", {{"outcome", "fails"}}}});
    }
};

TEST_F(NoAdShopTest, NoAdReadyFailsEvenWithTicketsAndSpendsNone)
{
    // Tickets are at hand here, to show that they do not stand in for the missing ad.
    Balance("SkipIt").SetBalance(Db::BigInteger(4));
    Buy(Item("Tip Rate x2"));
    EXPECT_EQ(Timeline([] { return false; }),
              (std::vector<Moment>{{0, "loading"}, {60, "fail: Rewarded Ad Not Ready"}, {150, "none"}}));
    EXPECT_EQ(Balance("SkipIt").Amount(), Db::BigInteger(4)) << "the ticket is not tried first";
    EXPECT_EQ(AmountPaid("Tip Rate x2"), 0);
    EXPECT_EQ(Failed, 1);
}

// --- Real money

struct RealMoneyCase
{
    const char* Name;
    // Runs in the test body, with the game already started. It is empty for the plain success and
    // must be tested before the call, since an empty std::function throws.
    std::function<void()> Prepare{};
    const char* Fails = ""; // the failure text; "" for a success
};

class RealMoneyPurchaseTest : public ShopPipelineTest, public ::testing::WithParamInterface<RealMoneyCase>
{
};

// "Handful of Gems" is sold as store product "hotel.gems_80" and grants 80 gems.
TEST_P(RealMoneyPurchaseTest, PaysOnceTheStoreDeliversAndConfirmsAfterTheSave)
{
    const RealMoneyCase& row = GetParam();
    // Made a string so that the contents are compared and not the pointers.
    const bool succeeds = std::string(row.Fails).empty();
    if (row.Prepare)
        row.Prepare();
    const Db::BigInteger gems = Balance("Gem").Amount();
    Buy(Item("Handful of Gems"));
    std::size_t pendingBeforePayout = 0;
    const std::vector<Moment> moments = Timeline(
        [&]
        {
            // The predicate is also a probe: each frame before the payout overwrites the count,
            // and on the payout frame the balance has changed, so the last value before it stays.
            if (Balance("Gem").Amount() == gems)
                pendingBeforePayout = Store().PendingCount();
            return Balance("Gem").Amount() == gems + Db::BigInteger(80);
        });
    ASSERT_GE(moments.size(), 3u);
    EXPECT_EQ(moments[0], (Moment{0, "loading"}));
    // The store's answer time is not fixed, so this frame is measured and the rest of the timeline
    // is checked relative to it.
    const int outcome = moments[1].Frame;
    EXPECT_GE(outcome, 60) << "the store is asked after the loading message";
    if (succeeds)
    {
        EXPECT_EQ(moments,
                  (std::vector<Moment>{
                      {0, "loading"}, {outcome, "success"}, {outcome + 60, "none"}, {outcome + 90, "paid"}}));
        EXPECT_EQ(pendingBeforePayout, 1u) << "delivered, answered Pending";
        EXPECT_EQ(Store().PendingCount(), 0u) << "confirmed after the save";
        EXPECT_EQ(Analytics("store", "confirm_pending", "hotel.gems_80"), 1);
        // Once the store is answered, the transaction is no longer held as paid in memory.
        EXPECT_TRUE(DB_PlayerProgress::E_Default()->PaidStoreTransactions().empty());
        EXPECT_EQ(RecordCount("Handful of Gems"), 1);
        EXPECT_EQ(NamedEventsWith("buy_shop_item", "Handful of Gems"), 1);
        EXPECT_EQ(Succeeded, 1);
        LoadTheSaveFile();
        EXPECT_EQ(Balance("Gem").Amount(), gems + Db::BigInteger(80)) << "in the file";
        EXPECT_EQ(RecordCount("Handful of Gems"), 1) << "in the file";
        return;
    }
    EXPECT_EQ(moments,
              (std::vector<Moment>{
                  {0, "loading"}, {outcome, std::string("fail: ") + row.Fails}, {outcome + 90, "none"}}));
    EXPECT_EQ(Balance("Gem").Amount(), gems);
    EXPECT_EQ(RecordCount("Handful of Gems"), -1);
    // A lower bound, so more than one failure record with this text is accepted.
    EXPECT_GE(PurchaseFailures(row.Fails), 1);
    EXPECT_EQ(Failed, 1);
    EXPECT_EQ(Store().PendingCount(), 0u);
}

// Fills in the outcome and the error code; the other fields keep their defaults.
Platform::SimulatedResponse StoreFailure(int _code)
{
    Platform::SimulatedResponse response;
    response.Outcome = Platform::eSimulatedOutcome::Fails;
    response.ErrorCode = _code;
    return response;
}

INSTANTIATE_TEST_SUITE_P(Table, RealMoneyPurchaseTest,
                         ::testing::Values(RealMoneyCase{.Name = "Succeeds"},
                                           RealMoneyCase{.Name = "IsCancelled",
                                                         .Prepare =
                                                             [] {
                                                                 // Scripted before Buy; the code 4 reaches the player
                                                                 // as "UserCancelled" in the failure text.
                                                                 Platform::Store::PurchaseStore::Simulation()
                                                                     ->PurchasePlan()
                                                                     .Script(StoreFailure(4));
                                                             },
                                                         .Fails = "Purchase failed: UserCancelled"},
                                           RealMoneyCase{.Name = "HasAProductTheStoreDoesNotKnow",
                                                         .Prepare =
                                                             [] {
                                                                 // Changes the row after the game has started, so the
                                                                 // purchase asks for an id under which no product is
                                                                 // found.
                                                                 DB_ShopItem::GetEntity("Handful of Gems")
                                                                     ->IAPProduct()
                                                                     ->SetDRDProductID("hotel.gems_missing");
                                                             },
                                                         .Fails = "Product not found!"}),
                         TestSupport::CaseName());

// --- Refusals

TEST_F(ShopPipelineTest, AnItemAtItsLimitIsRefusedBeforeTheStoreIsAsked)
{
    // Records a purchase without running one, which brings the item to its limit while the store's
    // own records stay empty for the check below.
    ShopManager::SaveProductToDB(Item("No Ads"));
    ASSERT_TRUE(Item("No Ads")->PurchaseLimitReached());
    Buy(Item("No Ads"));
    // Even a refusal shows the loading message for 60 frames first, so its timeline equals that of
    // a failed gem purchase.
    EXPECT_EQ(Timeline([] { return false; }),
              (std::vector<Moment>{{0, "loading"}, {60, "fail: Purchase Limit Reached"}, {150, "none"}}));
    EXPECT_EQ(Analytics("store", "purchase", "hotel.no_ads"), 0);
    EXPECT_EQ(RecordCount("No Ads"), 1);
    EXPECT_EQ(Failed, 1);
}

TEST_F(ShopPipelineTest, ASecondPurchaseWhileOneRunsIsRefusedAndTheFirstGoesOn)
{
    Balance("Gem").SetBalance(Db::BigInteger(100));
    Buy(Item("Tickets x5"));
    // Half of the 60 loading frames, so the first purchase is surely still running when the second
    // starts.
    TapDriver::Wait(30);
    Buy(Item("Tickets x15"));
    // No frame passes between Buy and this check, so the refusal has to happen inside the call
    // itself.
    EXPECT_EQ(Failed, 1) << "refused at once";
    EXPECT_EQ(LinesWith("A purchase is running; Tickets x15 is not bought."),
              std::vector<std::string>{"[ShopManager] A purchase is running; Tickets x15 is not bought."});
    // 30 + 150 frames go past the first purchase's payout at 150.
    TapDriver::Wait(150);
    EXPECT_EQ(Succeeded, 1);
    EXPECT_EQ(Balance("Gem").Amount(), Db::BigInteger(75)) << "only the first price";
    EXPECT_EQ(RecordCount("Tickets x5"), 1);
    EXPECT_EQ(RecordCount("Tickets x15"), -1);
    EXPECT_EQ(Shown(), "none");
}

// --- The item's button

struct ButtonCase
{
    const char* Name;
    // Zero means that the item does not come back after its limit is reached.
    float RepurchaseHours;
    bool ButtonActive;
};

class LastPurchaseTest : public ShopPipelineTest, public ::testing::WithParamInterface<ButtonCase>
{
};

// "Tickets x5", sold once: its last allowed purchase takes its button off the shop, unless it comes back
// after a repurchase time.
TEST_P(LastPurchaseTest, TakesTheButtonOffTheShopUnlessItComesBack)
{
    const ButtonCase& row = GetParam();
    // With a limit of 1, this first purchase is also the last one allowed.
    Item("Tickets x5")->SetPurchaseLimit(1);
    Item("Tickets x5")->SetRePurchaseTimeLimit(row.RepurchaseHours);
    Balance("Gem").SetBalance(Db::BigInteger(100));
    auto& shop = *QF::Game::UI::Screens::Shop::UIScreenShop::Instance();
    auto& button = *Engine::GameObject::Create("ItemButton")->AddComponent<UIButtonShopItemBase>();
    Buy(Item("Tickets x5"), &button);
    TapDriver::Wait(kWatchFrames);
    EXPECT_EQ(Succeeded, 1);
    EXPECT_EQ(button.gameObject().activeSelf(), row.ButtonActive);
    // The layout is rebuilt when a button leaves it; a button that stays needs none.
    EXPECT_EQ(shop.RebuildLayoutCount(), row.ButtonActive ? 0 : 1);
    EXPECT_EQ(shop.UpdateItemsCount(), 1) << "after the record";
    EXPECT_EQ(button.UpdateCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LastPurchaseTest,
    ::testing::Values(
        ButtonCase{.Name = "WithoutARepurchaseTime", .RepurchaseHours = 0.0f, .ButtonActive = false},
        ButtonCase{.Name = "WithARepurchaseTime", .RepurchaseHours = 24.0f, .ButtonActive = true}),
    TestSupport::CaseName());

// --- The manager's own cancellation

TEST_F(ShopPipelineTest, AStartUpStepRunAgainEndsARunningPurchaseAtItsWait)
{
    Balance("Gem").SetBalance(Db::BigInteger(100));
    Buy(Item("Tickets x5"));
    TapDriver::Wait(30);
    // As when a cloud save is restored.
    Shop().StartRoutine(Shop().DOInitialization());
    // The purchase notices its cancellation at its wait, so frames must pass before the screen is
    // checked.
    TapDriver::Wait(2);
    EXPECT_EQ(Shown(), "none") << "nothing left over the game";
    EXPECT_FALSE(Shop().IsPurchaseRunning());
    // Waits well past frame 150, where a purchase still alive would have paid out.
    TapDriver::Wait(kWatchFrames);
    EXPECT_EQ(Balance("Gem").Amount(), Db::BigInteger(100)) << "the price was not taken yet";
    // A cancelled purchase reports neither success nor failure, so callers cannot count on a
    // callback.
    EXPECT_EQ(Succeeded + Failed, 0);

    Buy(Item("Tickets x5"));
    TapDriver::Wait(kWatchFrames);
    EXPECT_EQ(Succeeded, 1) << "the new source serves the next purchase";
}

TEST_F(ShopPipelineTest, ADisabledShopEndsItsPurchaseAndBuysAgainOnceEnabled)
{
    // The balance is left as it is, since the purchase ends at frame 30, before any outcome at 60.
    Buy(Item("Tickets x5"));
    TapDriver::Wait(30);
    Shop().SetEnabled(false);
    TapDriver::Wait(2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Shop().IsPurchaseRunning());

    Shop().SetEnabled(true);
    // Exactly one price: were the ended purchase to go on, the 25 gems could not pay for both.
    Balance("Gem").SetBalance(Db::BigInteger(25));
    Buy(Item("Tickets x5"));
    TapDriver::Wait(kWatchFrames);
    EXPECT_EQ(Succeeded, 1);
    EXPECT_EQ(Balance("Gem").Amount(), Db::BigInteger(0));
}

// --- Bundles

struct BundleCase
{
    const char* Name;
    bool NoAdsOwned;
    // The log lines in the order of granting; the comparison fails on a changed order too.
    std::vector<std::string> Granted;
};

class BundlePurchaseTest : public ShopPipelineTest, public ::testing::WithParamInterface<BundleCase>
{
};

// "No Ads Bundle" holds the no-ads entitlement, which "No Ads" also sells alone as a non-consumable product,
// and 250 gems.
TEST_P(BundlePurchaseTest, GrantsAContentSoldAloneOnlyWhileThatItemIsBelowItsLimit)
{
    const BundleCase& row = GetParam();
    if (row.NoAdsOwned)
        ShopManager::SaveProductToDB(Item("No Ads"));
    const Db::BigInteger gems = Balance("Gem").Amount();
    Buy(Item("No Ads Bundle"));
    TapDriver::Wait(kWatchFrames);
    EXPECT_EQ(Succeeded, 1);
    EXPECT_EQ(LinesWith("[ShopManager] Reward Item: "), row.Granted);
    EXPECT_EQ(Balance("Gem").Amount(), gems + Db::BigInteger(250));
    EXPECT_EQ(RecordCount("No Ads Bundle"), 1);
    // When already owned, the 1 comes from the set-up and must not become 2; otherwise the bundle
    // itself adds it.
    EXPECT_EQ(RecordCount("No Ads"), 1) << "the item sold alone is recorded as bought";
    EXPECT_TRUE(DB_ShopNoAds::E_Default()->IsActive());
}

INSTANTIATE_TEST_SUITE_P(Table, BundlePurchaseTest,
                         ::testing::Values(BundleCase{.Name = "NoAdsOwnedIsSkipped",
                                                      .NoAdsOwned = true,
                                                      .Granted = {"[ShopManager] Reward Item: Gem"}},
                                           BundleCase{.Name = "NoAdsNotOwnedIsGranted",
                                                      .NoAdsOwned = false,
                                                      .Granted = {"[ShopManager] Reward Item: Default",
                                                                  "[ShopManager] Reward Item: Gem"}}),
                         TestSupport::CaseName());

} // namespace
