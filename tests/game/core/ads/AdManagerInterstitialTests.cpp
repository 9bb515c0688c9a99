/*
 * Covers when an interstitial break may show, what it pays and what keeps it from showing. A
 * request opens the break popup at once, the ad follows a second later, and closing the ad pays
 * the reward and hides the popup. Requests are held back by a first delay after the start and by a
 * cooldown after a break or an earned reward, so the tests step simulated time to just before and
 * just after these limits. They then read the recorded ad events, the cash balance and the popup.
 */
#include "AdManagerTest.h"
#include "support/CaseName.h"

namespace
{

using Platform::eSimulatedOutcome;
using Platform::Ads::eAdFormat;
using Platform::Ads::eAdViewResult;

constexpr const char* kPlacement = "Player_Level_Up_Collect";

class AdManagerInterstitialTest : public AdManagerTest
{
protected:
    // Counts the shows since the recorder was last cleared.
    int InterstitialShows() { return CountAdEvents("show", "interstitial"); }
};

TEST_F(AdManagerInterstitialTest, AfterTheFirstDelayOneBreakShowsThenTheCooldownBlocksTheNext)
{
    BuildScene();
    StartAds();
    ASSERT_TRUE(Ads().IsInterReady());

    // The request comes one second before the limit and the check one second after it. Nothing has
    // shown although shows are allowed by then, so an early request is dropped and not kept for
    // later.
    Seconds(kFirstDelay - 1);
    Ads().ShowInterstitialAd(kPlacement);
    Seconds(2);
    EXPECT_EQ(Popup().VisibilityState(), AdBreakPopup::eVisibility::Hidden) << "before the first delay";
    EXPECT_EQ(InterstitialShows(), 0);
    ASSERT_TRUE(Ads().CanShowInterstitial());

    const auto cashBefore = Balance(DB_Currency::E_Cash()).Amount();
    Platform::ServiceRecorder::Clear();
    Ads().ShowInterstitialAd(kPlacement);
    EXPECT_EQ(Popup().VisibilityState(), AdBreakPopup::eVisibility::Shown)
        << "the break is announced at once";
    // The cooldown begins with the announcement, while the ad itself is still a second away.
    EXPECT_TRUE(Ads().IsCooldownActive());
    Seconds(1);
    EXPECT_EQ(InterstitialShows(), 1) << "the interstitial 1 s after the popup";
    Frames(5);
    EXPECT_EQ(Popup().VisibilityState(), AdBreakPopup::eVisibility::Hidden) << "paid when the ad closed";
    EXPECT_EQ(Balance(DB_Currency::E_Cash()).Amount(), cashBefore + 500)
        << "no income yet: the minimum reward";
    const auto sources = NamedEvents("currency_source");
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].value("source", ""), kPlacement);

    // About one second of the cooldown has already passed, so this request comes some 4 s before
    // its end and is dropped. The next 2 s and 5 s lead to about 3 s past the end, where shows are
    // allowed again.
    Seconds(kCooldown - 5);
    Ads().ShowInterstitialAd(kPlacement);
    Seconds(2);
    EXPECT_EQ(InterstitialShows(), 1) << "nothing during the cooldown";
    Seconds(5);
    EXPECT_TRUE(Ads().CanShowInterstitial()) << "allowed again after the cooldown";
    EXPECT_FALSE(Ads().IsCooldownActive());
}

TEST_F(AdManagerInterstitialTest, DestroyedInTheMiddleOfItsWaitsItsRoutinesNeverResume)
{
    BuildScene();
    StartAds(); // the interstitial timer waits its first delay, the banner routine polls for play
    Ads().ShowInterstitialAd("Destroy", true); // and the break popup's lead time runs
    Seconds(0.5);
    Engine::GameObject::Destroy(&Ads().gameObject());
    const std::size_t calls = AdEvents().size();
    // The game state and the wait give each routine what it was waiting for: a living manager
    // would create its banner and its timer would run out. An unchanged event count therefore
    // shows that the routines ended with the object.
    SetGameState(QF::Core::Managers::GameManager::eGameState::Game);
    Seconds(kFirstDelay + 5);
    EXPECT_EQ(AdEvents().size(), calls) << "no interstitial shown, no banner created after the destroy";
}

TEST_F(AdManagerInterstitialTest, OnAnAdFreeDayNoInterstitialShowsForTheWholeRun)
{
    DB_AdSettings::E_Default()->SetAdFreeDays(2);
    BuildScene();
    StartAds();
    // The moments lie a first delay plus a cooldown apart, so neither of these can be the reason
    // that no ad shows.
    for (int moment = 0; moment < 5; ++moment)
    {
        Seconds(kFirstDelay + kCooldown);
        Ads().ShowInterstitialAd(kPlacement);
    }
    Seconds(2);
    EXPECT_EQ(InterstitialShows(), 0);
    EXPECT_FALSE(Ads().CanShowInterstitial());
}

TEST_F(AdManagerInterstitialTest, AnEarnedRewardStartsOrRestartsTheFullCooldown)
{
    BuildScene();
    StartAds();
    Seconds(kFirstDelay + 1);
    ASSERT_TRUE(Ads().CanShowInterstitial());

    Ads().ShowRewardedAd("Daily_Spin");
    Frames(5);
    EXPECT_FALSE(Ads().CanShowInterstitial()) << "a reward while allowed starts the cooldown at once";
    EXPECT_TRUE(Ads().IsCooldownActive());

    Seconds(kCooldown / 2);
    // Half the cooldown is gone here. The second reward must bring the timer back to nearly the
    // full value, not let it run on from this point.
    const float halfway = Ads().CooldownTimer();
    EXPECT_LT(halfway, kCooldown / 2 + 1);
    Ads().ShowRewardedAd("Daily_Spin");
    Frames(5);
    EXPECT_GT(Ads().CooldownTimer(), kCooldown - 1) << "a reward during the cooldown starts it again";

    // Counted from the first reward the cooldown would be over by now, so only a restarted one
    // still blocks. The 3 s after it lead to about one second past its end.
    Seconds(kCooldown - 2);
    EXPECT_FALSE(Ads().CanShowInterstitial());
    Seconds(3);
    EXPECT_TRUE(Ads().CanShowInterstitial());
}

TEST_F(AdManagerInterstitialTest, AnInterstitialThatFailsToDisplayKeepsTheBreakUnpaidUntilALaterOneCloses)
{
    BuildScene(eAdViewResult::DisplayFailed);
    StartAds();
    Seconds(kFirstDelay + 1);
    const auto cashBefore = Balance(DB_Currency::E_Cash()).Amount();
    Ads().ShowInterstitialAd(kPlacement);
    Seconds(2);
    EXPECT_EQ(CountAdEvents("display_failed", "interstitial"), 1);
    EXPECT_EQ(Popup().VisibilityState(), AdBreakPopup::eVisibility::Shown);
    EXPECT_EQ(Balance(DB_Currency::E_Cash()).Amount(), cashBefore);
    EXPECT_TRUE(Ads().IsInterReady()) << "loaded again";

    // The new presenter has default settings and replaces the failing one, so the next ad can be
    // displayed and closed.
    auto presenter = std::make_unique<Platform::Ads::HeadlessAdPresenter>();
    Simulation().SetPresenter(std::move(presenter));
    // Waiting a whole cooldown lets the second request through whether or not the failed break
    // started one.
    Seconds(kCooldown + 1);
    Ads().ShowInterstitialAd("Boost_Offer_Close");
    Seconds(2);
    EXPECT_EQ(Popup().VisibilityState(), AdBreakPopup::eVisibility::Hidden);
    EXPECT_EQ(Balance(DB_Currency::E_Cash()).Amount(), cashBefore + 500);
    EXPECT_EQ(NamedEvents("currency_source").back().value("source", ""), kPlacement)
        << "the popup was already open: it keeps the first break's source";
}

// Each case switches off one thing and leaves the other setting in its normal state, so a failure
// points to a single cause.
struct OffCase
{
    const char* Name;
    bool NoAds;
    bool InterstitialEnabled;
};

using TestSupport::PrintTo;

class AdManagerInterstitialOffTest : public AdManagerInterstitialTest,
                                     public ::testing::WithParamInterface<OffCase>
{
};

TEST_P(AdManagerInterstitialOffTest, NoInterstitialUnitAndNoMomentShowsEvenForced)
{
    // Both settings are in place before the scene is built and the ads start. The test expects
    // that the interstitial is then not set up at all: no load is requested and no hidden handler
    // is connected.
    s_NoAds = GetParam().NoAds;
    DB_AdSettings::E_Default()->SetInterstitialEnabled(GetParam().InterstitialEnabled);
    BuildScene();
    StartAds();
    Seconds(kFirstDelay + 1);
    Ads().ShowInterstitialAd(kPlacement, true);
    Seconds(2);
    EXPECT_EQ(CountAdEvents("load", "interstitial"), 0);
    EXPECT_EQ(InterstitialShows(), 0);
    EXPECT_TRUE(Simulation().Interstitial.OnAdHidden.Empty());
    EXPECT_EQ(CountAdEvents("load", "rewarded"), 1) << "rewarded ads stay";
}

INSTANTIATE_TEST_SUITE_P(Off, AdManagerInterstitialOffTest,
                         ::testing::Values(OffCase{"NoAdsBought", true, true},
                                           OffCase{"InterstitialsSwitchedOff", false, false}),
                         TestSupport::CaseName());

TEST_F(AdManagerInterstitialTest, InterstitialLoadFailuresRetryAndResetOnALoad)
{
    BuildScene();
    auto& plan = Simulation().LoadPlan(eAdFormat::Interstitial);
    // Scripted results are used up in order before the default applies, so the first two loads
    // fail, one frame after each request, and the third succeeds.
    plan.Script({eSimulatedOutcome::Fails, Platform::Ads::AdErrorCode::NoNetwork, {}, 1, 0});
    plan.Script({eSimulatedOutcome::Fails, Platform::Ads::AdErrorCode::NoNetwork, {}, 1, 0});
    StartAds();
    EXPECT_EQ(Ads().InterRetryAttempt(), 1);
    Seconds(2);
    Frames(1); // the second failure's answer
    EXPECT_EQ(Ads().InterRetryAttempt(), 2);
    // The second failure makes the manager wait 4 s after the first wait of 2 s. At 3.9 s nothing
    // is loaded yet; 0.2 s later the third load has succeeded and the count is back at 0.
    Seconds(3.9);
    EXPECT_FALSE(Ads().IsInterReady());
    Seconds(0.2);
    EXPECT_TRUE(Ads().IsInterReady());
    EXPECT_EQ(Ads().InterRetryAttempt(), 0);
}

} // namespace

namespace
{

TEST_F(AdManagerInterstitialTest, ADestroyedManagerIsNeverCalledBack)
{
    BuildScene();
    StartAds();
    SetGameState(QF::Core::Managers::GameManager::eGameState::Game);
    Seconds(kFirstDelay + 1);
    // The rewarded ad for the next call was loaded during StartAds, so the failing default affects
    // the load that follows it.
    Simulation().LoadPlan(eAdFormat::Rewarded).SetDefault({eSimulatedOutcome::Fails, 0, {}, 1, 0});
    Ads().ShowRewardedAd("Daily_Spin");   // shown, then its next load fails and a retry waits
    Ads().ShowInterstitialAd(kPlacement); // the show routine waits its second
    Frames(3);

    Engine::GameObject::Destroy(&Ads().gameObject());
    Frames(1);
    Platform::ServiceRecorder::Clear();
    // The wait outlasts the cooldown and also 64 s, the longest retry delay, so a timer still
    // running would show up in the counts.
    Seconds(kCooldown + 70);

    EXPECT_EQ(CountAdEvents("show"), 0);
    EXPECT_EQ(CountAdEvents("load"), 0) << "no retry of a destroyed manager";
    // The simulation lives on after the manager, so a handler left connected would call into a
    // destroyed object.
    EXPECT_TRUE(Simulation().Rewarded.OnAdLoaded.Empty());
    EXPECT_TRUE(Simulation().Interstitial.OnAdHidden.Empty());
    EXPECT_TRUE(Simulation().Banner.OnAdLoaded.Empty());
    EXPECT_TRUE(Simulation().OnSdkInitialized.Empty());
}

} // namespace
