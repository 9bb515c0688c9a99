/*
 * Drives the currency balances and checks what the bar bound to each of them displays, spawns and
 * opens. A test changes a balance, optionally passing a sender object and a burst duration, steps
 * frames, then reads the bar's value, its list of bursts and the children of the top layer. The
 * displayed value is separate from the balance: with default settings adds and spends run it
 * toward the balance over half a second, while SetBalance moves it at once. The first step of a
 * run happens inside the add or spend call, so after n waited frames the value stands at n + 1
 * steps of 1/60 s.
 */
#include "game/core/ui/WidgetTestScene.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/ResourceBar/UIResourceBar.h"
#include "game/kit/CompositeWidgets.h"
#include "support/CaseName.h"

#include <DB_Shop.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/UIParticleEffect.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Db::BigInteger;
using QF::Game::UI::Screens::Shop::UIScreenShop;
using QF::UI::Core::Components::ResourceBar::UIResourceBar;

// Each name also forms an object name such as CashBar, which Bar() looks up. The spacing in SetUp
// fits four entries; a fifth would be anchored at 1.125, beyond the canvas edge.
constexpr std::array<const char*, 4> kCurrencies = {"Cash", "Gem", "SkipIt", "Star"};
// Seconds of flight. Longer than the 0.5 s count-up, so a test can see the value settled while the
// particles are still in the air.
constexpr float kLongBurst = 1.0f;
// Short enough to end well before a long burst that was started one frame earlier.
constexpr float kShortBurst = 0.15f;
// At 1/60 s a frame this is the full length of a count-up.
constexpr int kHalfSecond = 30; // frames

// A bar for each currency along the top and a sender near the bottom, built with the game's builder.
class ResourceBarTest : public WidgetTestScene
{
protected:
    void SetUp() override
    {
        WidgetTestScene::SetUp();
        BuildWidgets(
            [](Node _canvas)
            {
                for (std::size_t i = 0; i < kCurrencies.size(); ++i)
                {
                    // Centres the bars in quarters of the width: 0.125, 0.375, 0.625 and 0.875.
                    const float x = 0.125f + 0.25f * static_cast<float>(i);
                    QF::Game::Kit::ResourceBar(
                        _canvas.Child(std::string(kCurrencies[i]) + "Bar").At({x, 1}, {250, 100}, {0, -80}),
                        kCurrencies[i]);
                }
                // Passed to AddBalance as the sender; a burst takes it as its EmitterConstraint.
                _canvas.Child("Sender").At({0.5f, 0}, {240, 240}, {0, 200}).Image("ui/white", {1, 1, 1, 1});
            });
    }

    static UIResourceBar& Bar(const std::string& _currency)
    {
        // Nothing checks the lookup, so the currency has to be one that SetUp built a bar for.
        return *TapDriver::FindObject(_currency + "Bar")->GetComponent<UIResourceBar>();
    }
    static Engine::GameObject* Sender() { return TapDriver::FindObject("Sender"); }
    static std::string Shown(const std::string& _currency) { return Bar(_currency).textValue->text(); }
    // Counts direct children of whatever kind, so the zero checks also need the top layer to hold
    // nothing else.
    static int ParticlesUnderTopLayer() { return TopLayer().gameObject().childCount(); }
};

TEST_F(ResourceBarTest, BindsToItsBalanceAndShowsIt)
{
    for (const char* currency : kCurrencies)
    {
        SCOPED_TRACE(currency);
        // Compares addresses: the bar must hold the very balance object, not one with an equal
        // amount.
        EXPECT_EQ(Bar(currency).BoundBalance(), &Balance(currency));
        EXPECT_EQ(Bar(currency).Balance(), Balance(currency).Amount());
        EXPECT_TRUE(Bar(currency).textValue->gameObject().activeSelf());
        EXPECT_FALSE(Bar(currency).imageInfinity->gameObject().activeSelf());
    }
    EXPECT_EQ(Shown("Gem"), "50") << "the shipped start balance";
}

TEST_F(ResourceBarTest, CountingStartsWithTheFirstParticleAndReachesTheBalanceAfterHalfASecond)
{
    UIResourceBar& bar = Bar("Cash");
    int arrivals = 0;
    const Engine::Connection counted = bar.fbParticleFinished->Events.OnPlay.Connect([&] { ++arrivals; });

    Balance("Cash").AddBalance(BigInteger(1000), "Test", Sender(), kLongBurst);
    // The burst is emitted at once and its start begins the count-up in the same call: one frame of 1/60 s
    // of the 0.5 s is 33 thousandths.
    ASSERT_EQ(bar.SpawnedParticleEffects().size(), 1u);
    Engine::UIParticleEffect& burst = *bar.SpawnedParticleEffects().front();
    EXPECT_EQ(&burst.gameObject().parent()->transform(), &TopLayer().transform()) << "under the top layer";
    EXPECT_EQ(burst.EmitterConstraint.Get(), Sender());
    EXPECT_NEAR(burst.Lifetime, kLongBurst, 1e-6f);
    EXPECT_EQ(bar.Balance(), BigInteger(33));
    // Copied now because the burst is gone by the time the arrivals are compared with it.
    const int particles = burst.BurstCount;

    TapDriver::Wait(15); // 16 frames of count-up: 0.2667 s of 0.5 s
    // 16/30 is 0.5333, cut to 533 thousandths, and 1000 x 533 / 1000 gives 533.
    EXPECT_EQ(bar.Balance(), BigInteger(533));
    TapDriver::Wait(kHalfSecond - 15);
    EXPECT_EQ(bar.Balance(), BigInteger(1000));
    EXPECT_EQ(Shown("Cash"), "1K");
    EXPECT_EQ(arrivals, 0) << "the particles fly for a whole second";

    // With the half second already waited this makes 1.5 s, past the end of the 1 s flight.
    TapDriver::WaitSeconds(kLongBurst);
    EXPECT_EQ(arrivals, particles) << "one arrival feedback per particle";
    EXPECT_TRUE(bar.SpawnedParticleEffects().empty());
    EXPECT_EQ(ParticlesUnderTopLayer(), 0) << "the finished burst is destroyed";
}

TEST_F(ResourceBarTest, ASecondAddRestartsFromTheValueShown)
{
    UIResourceBar& bar = Bar("Cash");
    Balance("Cash").AddBalance(BigInteger(1000), "Test"); // no sender: counting starts at once
    TapDriver::Wait(15);
    ASSERT_EQ(bar.Balance(), BigInteger(533));

    // The balance becomes 2000 while the bar shows 533. The new run starts from the shown value,
    // and its first step is already taken here: 48411 / 1000 is cut to 48, which gives 581.
    Balance("Cash").AddBalance(BigInteger(1000), "Test");
    // From 533 toward 2000: 533 + 1467 x 33 / 1000.
    EXPECT_EQ(bar.Balance(), BigInteger(581));
    BigInteger last = bar.Balance();
    // A first run that was still writing would put 566 (17 of 30 steps toward 1000) on the next
    // frame, below the 581 already shown, and fail the comparison.
    for (int frame = 0; frame <= kHalfSecond; ++frame)
    {
        TapDriver::Wait(1);
        EXPECT_GE(bar.Balance(), last) << "frame " << frame;
        last = bar.Balance();
    }
    EXPECT_EQ(bar.Balance(), BigInteger(2000));
    EXPECT_EQ(ParticlesUnderTopLayer(), 0) << "no sender, no burst";
}

TEST_F(ResourceBarTest, ASpendCountsDownThroughIntermediateValuesUnlessAutoAdjustIsOff)
{
    for (const bool autoAdjust : {true, false})
    {
        SCOPED_TRACE(autoAdjust ? "autoAdjust" : "no autoAdjust");
        UIResourceBar& bar = Bar("Cash");
        bar.autoAdjust = autoAdjust;
        // Both passes use the same bar, so this also undoes the 900 left by the first one.
        Balance("Cash").SetBalance(BigInteger(1000));
        ASSERT_EQ(Shown("Cash"), "1K") << "a direct change shows at once";

        Balance("Cash").SpendBalance(BigInteger(100), "Test");
        // Sampled before a frame passes, so the first entry is what the spend call itself left on
        // the bar: 100 x 33 / 1000 is cut to 3, hence 997.
        std::vector<std::string> seen{Shown("Cash")};
        for (int frame = 0; frame <= kHalfSecond; ++frame)
        {
            TapDriver::Wait(1);
            // Records changes only; a jump straight to the target therefore leaves a single entry.
            if (seen.back() != Shown("Cash"))
                seen.push_back(Shown("Cash"));
        }
        EXPECT_EQ(seen.back(), "900");
        if (autoAdjust)
        {
            EXPECT_GT(seen.size(), 10u) << "passes through values between";
            EXPECT_EQ(seen.front(), "997") << "1000 - 100 x 33 / 1000";
        }
        else
            EXPECT_EQ(seen, std::vector<std::string>{"900"}) << "jumps at once";
    }
}

TEST_F(ResourceBarTest, AnUnlimitedBalanceShowsTheInfinitySignAndNeverChanges)
{
    UIResourceBar& bar = Bar("Gem");
    Balance("Gem").SetIsUnlimited(true);
    // Bound again on the next enable.
    bar.gameObject().SetActive(false);
    bar.gameObject().SetActive(true);
    TapDriver::Wait(1);

    EXPECT_TRUE(bar.imageInfinity->gameObject().activeSelf());
    EXPECT_FALSE(bar.textValue->gameObject().activeSelf());
    EXPECT_FALSE(bar.buttonAdd->gameObject().activeSelf());
    // The text is hidden, so the bar's own value is compared before and after; the test does not
    // fix which value that is.
    const BigInteger shown = bar.Balance();
    Balance("Gem").AddBalance(BigInteger(10), "Test", Sender(), kLongBurst);
    Balance("Gem").SpendBalance(BigInteger(10), "Test");
    TapDriver::WaitSeconds(kLongBurst);
    EXPECT_EQ(bar.Balance(), shown);
    EXPECT_EQ(ParticlesUnderTopLayer(), 0);

    // The handler is called directly, as the button has just been found inactive.
    bar.OnClickButtonAdd();
    EXPECT_EQ(UIScreenShop::Instance()->ShowCount(), 0) << "nothing to buy";
}

// One row of the table below: a label, the currency whose button is tapped and the shop category
// expected to open.
struct AddButtonCase
{
    const char* name;
    const char* currency;
    // A function instead of the category itself, because googletest builds the table before a
    // fixture runs; the call waits until the test body.
    std::shared_ptr<DB_Shop> (*category)(); // none: the shop stays closed
};

using TestSupport::PrintTo;

class ResourceBarAddButton : public ResourceBarTest, public ::testing::WithParamInterface<AddButtonCase>
{
};

TEST_P(ResourceBarAddButton, OpensTheShopOnTheCurrencysPacks)
{
    const AddButtonCase& c = GetParam();
    TapOn(*Bar(c.currency).buttonAdd);
    UIScreenShop& shop = *UIScreenShop::Instance();
    if (c.category == nullptr)
    {
        EXPECT_EQ(shop.ShowCount(), 0);
        EXPECT_EQ(shop.ShownCategory(), nullptr);
        return;
    }
    EXPECT_EQ(shop.ShowCount(), 1);
    ASSERT_NE(shop.ShownCategory(), nullptr);
    // Compares shared pointers, so it must be the same category object.
    EXPECT_EQ(shop.ShownCategory(), c.category());
}

INSTANTIATE_TEST_SUITE_P(ResourceBar, ResourceBarAddButton,
                         ::testing::Values(AddButtonCase{"Cash", "Cash", &DB_Shop::E_CashPacks},
                                           AddButtonCase{"Gem", "Gem", &DB_Shop::E_GemsPacks},
                                           AddButtonCase{"SkipIt", "SkipIt", &DB_Shop::E_SkipItPacks},
                                           AddButtonCase{"StarOpensNothing", "Star", nullptr}),
                         TestSupport::CaseName());

TEST_F(ResourceBarTest, EachBurstIsDestroyedAtItsOwnEnd)
{
    UIResourceBar& bar = Bar("Cash");
    Balance("Cash").AddBalance(BigInteger(500), "Test", Sender(), kLongBurst);
    // The list keeps spawn order: the long burst is at the front and the later, short one at the
    // back.
    Engine::UIParticleEffect* longBurst = bar.SpawnedParticleEffects().front();
    TapDriver::Wait(1);
    Balance("Cash").AddBalance(BigInteger(500), "Test", Sender(), kShortBurst);
    ASSERT_EQ(bar.SpawnedParticleEffects().size(), 2u);
    // Handles turn false once their object is destroyed, which a raw pointer cannot show. The raw
    // longBurst is used below only after its handle has been asserted.
    const Engine::Handle<Engine::UIParticleEffect> shortBurst = bar.SpawnedParticleEffects().back();
    const Engine::Handle<Engine::UIParticleEffect> longHandle = longBurst;

    // 0.2 s in all: past the short burst's 0.15 s, with most of the long one's second still to go.
    TapDriver::WaitSeconds(kShortBurst + 0.05);
    EXPECT_FALSE(shortBurst) << "the short burst ended first and went";
    ASSERT_TRUE(longHandle) << "the long burst still flies";
    EXPECT_EQ(bar.SpawnedParticleEffects(), std::vector<Engine::UIParticleEffect*>{longBurst});
    EXPECT_EQ(longBurst->ParticleCount(), longBurst->BurstCount);

    TapDriver::WaitSeconds(kLongBurst);
    EXPECT_FALSE(longHandle);
    EXPECT_TRUE(bar.SpawnedParticleEffects().empty());
    EXPECT_EQ(ParticlesUnderTopLayer(), 0);
    EXPECT_EQ(bar.Balance(), BigInteger(1000));
}

TEST_F(ResourceBarTest, ADisabledBarFollowsNothingUntilItIsEnabledAgain)
{
    UIResourceBar& bar = Bar("Cash");
    Balance("Cash").AddBalance(BigInteger(1000), "Test");
    TapDriver::Wait(3);
    bar.gameObject().SetActive(false);
    // Only a few steps in, so the value is far below 1000 and a count-up that kept running would
    // visibly change it.
    const BigInteger frozen = bar.Balance();
    Balance("Cash").AddBalance(BigInteger(1000), "Test", Sender(), kLongBurst);
    TapDriver::WaitSeconds(0.5);
    EXPECT_EQ(bar.Balance(), frozen) << "the count-up stopped with the disable";
    EXPECT_EQ(ParticlesUnderTopLayer(), 0) << "no burst toward a hidden bar";

    bar.gameObject().SetActive(true);
    // Enabling goes straight from the frozen value to the balance's 2000, made up of the adds
    // before and during the disable, without a count-up.
    EXPECT_EQ(bar.Balance(), BigInteger(2000)) << "shown at once when bound again";
}

TEST_F(ResourceBarTest, WithoutABurstTemplateASenderStillCountsUp)
{
    UIResourceBar& bar = Bar("Cash");
    // With a template the count-up begins as the burst starts. Without one the add has to begin
    // it, with the same first value of 33.
    bar.particleAttraction = nullptr;
    Balance("Cash").AddBalance(BigInteger(1000), "Test", Sender(), kLongBurst);
    EXPECT_EQ(bar.Balance(), BigInteger(33)) << "the first frame of the count-up";
    TapDriver::Wait(kHalfSecond);
    EXPECT_EQ(bar.Balance(), BigInteger(1000));
    EXPECT_EQ(ParticlesUnderTopLayer(), 0);
}

TEST_F(ResourceBarTest, GetIconFromDbClearStartsNoCountUp)
{
    UIResourceBar& bar = Bar("Cash");
    // With this flag off an add leaves the displayed value alone: the balance reaches 1000 while
    // the bar stays at 0.
    bar.getIconFromDB = false;
    Balance("Cash").AddBalance(BigInteger(1000), "Test");
    TapDriver::WaitSeconds(1.0);
    EXPECT_EQ(bar.Balance(), BigInteger(0));
    Balance("Cash").SetBalance(BigInteger(1200));
    EXPECT_EQ(Shown("Cash"), "1.2K") << "a direct change still shows";
}

TEST_F(ResourceBarTest, ABarDestroyedInTheMiddleOfARestartedCountUpLeavesNothingRunning)
{
    UIResourceBar& bar = Bar("Cash");
    const Engine::Handle<UIResourceBar> handle(&bar);
    Balance("Cash").AddBalance(BigInteger(1000), "Test");
    TapDriver::Wait(5);
    // The second count-up cancels the first, which ends at its next wait: destroyed before either ends.
    Balance("Cash").AddBalance(BigInteger(1000), "Test");
    Engine::GameObject::Destroy(&bar.gameObject());
    // Gives both count-ups frames in which they would resume if the destroy had not ended them.
    TapDriver::Wait(kHalfSecond);
    EXPECT_FALSE(handle);

    Balance("Cash").AddBalance(BigInteger(1000), "Test");
    Balance("Cash").SpendBalance(BigInteger(10), "Test");
    TapDriver::Wait(2);
    // Three adds of 1000 less the 10 spent.
    EXPECT_EQ(Balance("Cash").Amount(), BigInteger(2990)) << "the balance goes on without its bar";
}

} // namespace
