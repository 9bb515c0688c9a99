/*
 * Checks how currency balances change, what a change sets off and how the wallet finds a balance.
 * The scene holds an analytics manager and a wallet with the balances that WalletManager creates.
 * A change goes through fixed stages: the new amount is stored, the event is raised, and only then
 * is a save requested and the analytics event sent. The save itself is written at the end of the
 * frame, so the tests run a frame before they look at the write count.
 */
#include "support/ManagerSceneTest.h"

#include "core/data/wallet/CurrencyBalance.h"
#include "core/managers/AnalyticManager.h"
#include "core/managers/WalletManager.h"

#include <DB_Currency.h>
#include <DB_CurrencyBalance.h>

#include <string>
#include <vector>

namespace
{

using Db::BigInteger;
using QF::Core::Data::Local::Wallet::CurrencyBalance;
using QF::Core::Managers::AnalyticManager;
using QF::Core::Managers::WalletManager;

// The largest signed 64-bit integer, which operations on an unlimited balance return in place of
// the stored amount.
const BigInteger kInt64Max("9223372036854775807");

class WalletTest : public ManagerSceneTest
{
protected:
    void SetUp() override
    {
        ManagerSceneTest::SetUp();
        Build("WalletScene",
              []
              {
                  Engine::GameObject::Create("Analytics")->AddComponent<AnalyticManager>();
                  Engine::GameObject* wallet = Engine::GameObject::Create("Wallet");
                  wallet->AddComponent<WalletManager>();
                  WalletManager::CreateBalances(*wallet);
              });
        // A fatal failure in SetUp keeps the test body from running, and the bodies dereference
        // the instance.
        ASSERT_NE(WalletManager::Instance(), nullptr);
    }

    // The name must match an active balance exactly, case included: the lookup gives null
    // otherwise, and the result is dereferenced here.
    static CurrencyBalance& Balance(const std::string& _name)
    {
        return *WalletManager::Instance()->GetCurrencyBalance(_name);
    }

    // Counts of what an operation touched: events raised, save requested, analytics sent.
    struct Touched
    {
        int Events = 0;
        bool Saved = false;
        std::size_t Analytics = 0;
    };
    // Subscribes to the balance's three events, runs the operation and then one frame, and returns
    // the differences. The record and write counts are taken just before the operation, so earlier
    // activity does not count.
    Touched Watch(CurrencyBalance& _balance, const std::function<void()>& _operation)
    {
        Touched touched;
        Engine::Connections subscriptions;
        subscriptions +=
            _balance.ActionAddBalance.Connect([&](Engine::GameObject*, float, bool) { ++touched.Events; });
        subscriptions += _balance.ActionSpendBalance.Connect([&] { ++touched.Events; });
        subscriptions += _balance.ActionBalanceChanged.Connect([&] { ++touched.Events; });
        const std::size_t before = Platform::ServiceRecorder::Records().size();
        const std::uint64_t writes = Data().WriteCount();
        _operation();
        RunFrame(); // coalesced saves are written at the end of the frame
        touched.Saved = Data().WriteCount() > writes;
        touched.Analytics = Platform::ServiceRecorder::Records().size() - before;
        // The handlers hold a reference to the local result, so they have to be disconnected
        // before it goes out of scope.
        subscriptions.Clear();
        return touched;
    }
};

TEST_F(WalletTest, OperationsClampAndReportTheAmountAsked)
{
    // Amounts are kept as text: BigInteger is built from it, and the amount in the analytics event
    // is compared with it directly.
    struct Case
    {
        const char* Name;
        const char* Start;
        const char* Max;
        char Operation; // a(dd), s(pend), =(set)
        const char* Amount;
        const char* Expected;
        const char* Event; // named analytics event, or "" for none
    };
    // The three operations clamp differently. Adding stops at the cap only: 90 + 50 gives 100, but
    // 3 + (-10) gives -7. Spending stops at zero: 3 - 10 gives 0. Setting raises a negative amount
    // to 0 but ignores the cap, so 500 stays 500 with a cap of 100.
    const Case cases[] = {
        {.Name = "add below the cap",
         .Start = "10",
         .Max = "100",
         .Operation = 'a',
         .Amount = "5",
         .Expected = "15",
         .Event = "currency_source"},
        {.Name = "add past the cap",
         .Start = "90",
         .Max = "100",
         .Operation = 'a',
         .Amount = "50",
         .Expected = "100",
         .Event = "currency_source"},
        {.Name = "add at the cap",
         .Start = "100",
         .Max = "100",
         .Operation = 'a',
         .Amount = "1",
         .Expected = "100",
         .Event = "currency_source"},
        {.Name = "add a negative amount, no floor",
         .Start = "3",
         .Max = "100",
         .Operation = 'a',
         .Amount = "-10",
         .Expected = "-7",
         .Event = "currency_source"},
        {.Name = "spend within the balance",
         .Start = "10",
         .Max = "100",
         .Operation = 's',
         .Amount = "4",
         .Expected = "6",
         .Event = "currency_sink"},
        {.Name = "spend more than the balance",
         .Start = "3",
         .Max = "100",
         .Operation = 's',
         .Amount = "10",
         .Expected = "0",
         .Event = "currency_sink"},
        {.Name = "set a negative amount",
         .Start = "3",
         .Max = "100",
         .Operation = '=',
         .Amount = "-5",
         .Expected = "0",
         .Event = ""},
        {.Name = "set above the cap",
         .Start = "3",
         .Max = "100",
         .Operation = '=',
         .Amount = "500",
         .Expected = "500",
         .Event = ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CurrencyBalance& gem = Balance("Gem");
        // Each case sets its own start and cap, so the cases do not depend on their order. This
        // happens outside Watch and is not counted.
        gem.SetAmount(BigInteger(c.Start));
        gem.SetMaxAmount(BigInteger(c.Max));
        // Cleared for each case, because exactly one event of the given name is expected below and
        // earlier cases leave theirs behind.
        Platform::ServiceRecorder::Clear();
        BigInteger returned;
        const Touched touched =
            Watch(gem,
                  [&]
                  {
                      if (c.Operation == 'a')
                          returned = gem.AddBalance(BigInteger(c.Amount), "Debug Command");
                      else if (c.Operation == 's')
                          returned = gem.SpendBalance(BigInteger(c.Amount), "Debug Command");
                      else
                          returned = gem.SetBalance(BigInteger(c.Amount));
                  });
        EXPECT_EQ(returned, BigInteger(c.Expected));
        EXPECT_EQ(gem.Amount(), BigInteger(c.Expected));
        // One in total over all three events, so an add does not raise the general change event as
        // well. It holds even when the amount stays the same: adding 1 at the cap of 100 still
        // raises the event, saves and reports.
        EXPECT_EQ(touched.Events, 1);
        EXPECT_TRUE(touched.Saved);
        // Setting a balance sends no analytics, so there is no event to inspect.
        if (*c.Event == '\0')
        {
            EXPECT_EQ(touched.Analytics, 0u);
            continue;
        }
        const auto events = NamedEvents(c.Event);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["currency"], "Gem");
        EXPECT_EQ(events[0]["amount"], c.Amount) << "the amount asked, not the amount that remained";
        EXPECT_EQ(events[0]["source"], "Debug Command");
    }
}

TEST_F(WalletTest, AnUnlimitedBalanceNeverChanges)
{
    CurrencyBalance& cash = Balance("Cash");
    // Stored before the flag goes on. The operations use 5, so a write that slipped through would
    // change the 42.
    cash.SetAmount(BigInteger(42));
    cash.SetIsUnlimited(true);
    Platform::ServiceRecorder::Clear();
    const std::function<BigInteger()> operations[] = {
        [&] { return cash.AddBalance(BigInteger(5), "Tip"); },
        [&] { return cash.SpendBalance(BigInteger(5), "Use_Stage_Upgrade"); },
        [&] { return cash.SetBalance(BigInteger(5)); },
    };
    for (const auto& operation : operations)
    {
        BigInteger returned;
        const Touched touched = Watch(cash, [&] { returned = operation(); });
        EXPECT_EQ(returned, kInt64Max);
        EXPECT_EQ(cash.Amount(), BigInteger(42));
        EXPECT_EQ(touched.Events, 0);
        EXPECT_FALSE(touched.Saved);
        EXPECT_EQ(touched.Analytics, 0u);
    }
}

TEST_F(WalletTest, TheEventSeesTheNewAmountBeforeTheSaveAndTheReport)
{
    CurrencyBalance& cash = Balance("Cash");
    cash.SetAmount(BigInteger(10));
    Platform::ServiceRecorder::Clear();
    Engine::GameObject* sender = Engine::GameObject::Create("Button");
    // Each starting value differs from what is expected below, so the checks fail if the handler
    // never runs.
    struct Seen
    {
        BigInteger Amount;
        bool SavePending = true;
        std::size_t Reports = 99;
        Engine::GameObject* Sender = nullptr;
        float Duration = 0;
        bool Override = false;
    } seen;
    Engine::Connections subscriptions;
    subscriptions += cash.ActionAddBalance.Connect(
        [&](Engine::GameObject* _sender, float _duration, bool _override)
        {
            // The values follow the order of the members of Seen.
            seen = {cash.Amount(),
                    Data().HasPendingSave(),
                    NamedEvents("currency_source").size(),
                    _sender,
                    _duration,
                    _override};
            // What a subscriber writes goes into the same save.
            DB_CurrencyBalance::GetEntity("Star")->SetAmount(BigInteger(7));
        });
    cash.AddBalance(BigInteger(5), "Customer Do Work", sender, 0.25f, true);

    EXPECT_EQ(seen.Amount, BigInteger(15));
    // During the event the save has not been requested yet, which is why the handler's change to
    // Star is in memory in time to be part of it.
    EXPECT_FALSE(seen.SavePending);
    EXPECT_EQ(seen.Reports, 0u);
    EXPECT_EQ(seen.Sender, sender);
    EXPECT_FLOAT_EQ(seen.Duration, 0.25f);
    EXPECT_TRUE(seen.Override);
    // No frame has run since the add, so the requested save is still waiting.
    EXPECT_TRUE(Data().HasPendingSave());
    EXPECT_EQ(NamedEvents("currency_source").size(), 1u);

    RunFrame();
    // Changes Star in memory after the file was written. The 7 read back below can then only come
    // from the file.
    DB_CurrencyBalance::GetEntity("Star")->SetAmount(BigInteger(0));
    ASSERT_EQ(Data().LoadFile(), QF::Core::Data::eLoadResult::Loaded);
    EXPECT_EQ(DB_CurrencyBalance::GetEntity("Star")->Amount(), BigInteger(7));
    EXPECT_EQ(DB_CurrencyBalance::GetEntity("Cash")->Amount(), BigInteger(15));
}

TEST_F(WalletTest, LookupsMatchExactNamesOnActiveObjectsOnly)
{
    WalletManager& wallet = *WalletManager::Instance();
    ASSERT_EQ(wallet.CurrencyBalances().size(), 4u);
    EXPECT_EQ(wallet.GetCurrencyBalance(DB_Currency::E_Gem()), wallet.GetCurrencyBalance("Gem"));
    EXPECT_EQ(wallet.GetCurrencyBalance("cash"), nullptr);
    // A currency that exists in the database but has no balance in the wallet.
    EXPECT_EQ(wallet.GetCurrencyBalance(DB_Currency::E_RealMoney()), nullptr);

    // Switching the object off takes the balance out of both the lookup and the list, which drops
    // from 4 to 3.
    wallet.GetCurrencyBalance("SkipIt")->gameObject().SetActive(false);
    EXPECT_EQ(wallet.GetCurrencyBalance("SkipIt"), nullptr);
    EXPECT_EQ(wallet.CurrencyBalances().size(), 3u);
}

TEST_F(WalletTest, StartBalanceSetsTheMatchingCurrencyOnly)
{
    WalletManager& wallet = *WalletManager::Instance();
    const std::uint64_t writes = Data().WriteCount();
    wallet.SetStartBalance(DB_Currency::E_RealMoney(), BigInteger(100));
    // Saves are written at the end of a frame, so without this one the count would be unchanged
    // even if a save had been requested.
    RunFrame();
    EXPECT_EQ(Data().WriteCount(), writes) << "no balance of that currency: nothing written";

    wallet.SetStartBalance(DB_Currency::E_Cash(), BigInteger(100));
    EXPECT_EQ(wallet.GetCurrencyBalance("Cash")->Amount(), BigInteger(100));
    RunFrame();
    // Exactly one more write: the call for the unmatched currency left nothing pending that would
    // add another.
    EXPECT_EQ(Data().WriteCount(), writes + 1);
}

} // namespace
