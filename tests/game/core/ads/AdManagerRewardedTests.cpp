/*
 * Tests how a rewarded request ends: paid by a ticket, by a watched ad, without a reward, or at
 * once when ads are disabled. Request() hands over two callbacks that count into an Outcome, and
 * the sum of both counters tells whether a request is still open, ended once or ended twice. Load
 * plans and settings meant for the start are set before StartAds, which makes the first load.
 * Further tests cover the start of the attribution service, the growing delays between failed
 * loads and the mediation debugger switch.
 */
#include "AdManagerTest.h"
#include "support/CaseName.h"

#include <fmt/format.h>

namespace
{

using Platform::eSimulatedOutcome;
using Platform::Ads::eAdFormat;
using Platform::Ads::eAdViewResult;

class AdManagerRewardedTest : public AdManagerTest
{
protected:
    // A finished request leaves one counter at 1 and the other at 0; both at 0 means that it is
    // still waiting.
    struct Outcome
    {
        int Rewarded = 0;
        int NotRewarded = 0;
    };

    // Asks for a rewarded ad at `_placement`, counting how the request ends.
    void Request(const std::string& _placement, Outcome& _outcome)
    {
        // Both callbacks hold a reference to _outcome and may run many frames later, so the
        // caller's Outcome must outlive the request.
        Ads().ShowRewardedAd(
            _placement, [&_outcome] { ++_outcome.Rewarded; }, [&_outcome] { ++_outcome.NotRewarded; });
    }
};

TEST_F(AdManagerRewardedTest, ATicketPaysTheRequestAtOnceInsteadOfAnAd)
{
    BuildScene();
    StartAds();
    const auto challenge = WatchAdsChallenge();
    Balance(DB_Currency::E_SkipIt()).SetBalance(3);
    // An ad is ready, so the ticket is used in preference to it and not because nothing was
    // loaded.
    ASSERT_TRUE(Ads().IsRewardedAdReady());
    // Clearing here limits the later counts of shows and currency sinks to this one request.
    Platform::ServiceRecorder::Clear();

    Outcome outcome;
    Request("Daily_Spin", outcome);
    EXPECT_EQ(outcome.Rewarded, 1) << "paid at once, within the call";
    Frames(5);
    EXPECT_EQ(outcome.Rewarded, 1);
    EXPECT_EQ(outcome.NotRewarded, 0);
    EXPECT_EQ(Balance(DB_Currency::E_SkipIt()).Amount(), 2);
    const auto sinks = NamedEvents("currency_sink");
    ASSERT_EQ(sinks.size(), 1u);
    // The recorded source is the placement with "Rewarded_" in front.
    EXPECT_EQ(sinks[0].value("source", ""), "Rewarded_Daily_Spin");
    EXPECT_EQ(CountAdEvents("show"), 0) << "no ad";
    EXPECT_EQ(challenge->CompletedAmount(), 0) << "no challenge step";
    EXPECT_FALSE(Ads().IsCooldownActive()) << "no cooldown restart";
}

TEST_F(AdManagerRewardedTest, WithoutTicketsTheAdIsShownWithItsPlacement)
{
    BuildScene();
    StartAds();
    Balance(DB_Currency::E_SkipIt()).SetBalance(0);
    Platform::ServiceRecorder::Clear();

    Outcome outcome;
    Request("Offline_Earning", outcome);
    EXPECT_EQ(outcome.Rewarded, 0) << "the reward waits for the ad";
    const auto records = Platform::ServiceRecorder::Records(Sim::kServiceName);
    ASSERT_FALSE(records.empty());
    // The recorder was cleared just before the request and no frame has run, so the first record
    // is the show made within the call.
    EXPECT_EQ(records[0].Event, "show");
    EXPECT_EQ(records[0].Fields.value("placement", ""), "Rewarded_Offline_Earning");
    Frames(5);
    EXPECT_EQ(outcome.Rewarded, 1);
    EXPECT_EQ(Balance(DB_Currency::E_SkipIt()).Amount(), 0);
}

// ChallengeStep is the expected progress of the watch-ads challenge. The expected NotRewarded
// count is derived as 1 - Rewarded, so Rewarded must be 0 or 1.
struct EndCase
{
    const char* Name;
    eAdViewResult Result;
    int Rewarded;
    int ChallengeStep;
};

using TestSupport::PrintTo;

class AdManagerRewardedEndTest : public AdManagerRewardedTest, public ::testing::WithParamInterface<EndCase>
{
};

// A reward only for a watched ad; every other end answers "not rewarded" and leaves nothing waiting.
TEST_P(AdManagerRewardedEndTest, TheRequestEndsOnceAsTheAdEnded)
{
    const EndCase& param = GetParam();
    // The ad takes two seconds of frames. The first check falls in the middle, after 1 s, and the
    // second after 3 s, when the ad has ended. A display failure is also reported only after this
    // time.
    BuildScene(param.Result, 2 * kFramesPerSecond);
    StartAds();
    const auto challenge = WatchAdsChallenge();
    const auto cashBefore = Balance(DB_Currency::E_Cash()).Amount();

    Outcome outcome;
    Request("Stage_Upgrade", outcome);
    Seconds(1);
    EXPECT_EQ(outcome.Rewarded + outcome.NotRewarded, 0) << "the ad is still on screen";
    Seconds(2);
    EXPECT_EQ(outcome.Rewarded, param.Rewarded);
    EXPECT_EQ(outcome.NotRewarded, 1 - param.Rewarded);
    EXPECT_EQ(challenge->CompletedAmount(), param.ChallengeStep);
    EXPECT_EQ(Balance(DB_Currency::E_Cash()).Amount(), cashBefore) << "a rewarded ad pays nothing itself";
    // The entry of the last ad stays after its end, but both of its callbacks must be empty, so a
    // late event from the service cannot end the request again.
    ASSERT_TRUE(Ads().GetActiveRewardedAd().has_value());
    EXPECT_FALSE(Ads().GetActiveRewardedAd()->OnAdRewarded) << "nothing left waiting";
    EXPECT_FALSE(Ads().GetActiveRewardedAd()->OnAdNotRewarded);

    Frames(5);
    EXPECT_TRUE(Ads().IsRewardedAdReady()) << "the next ad was loaded";
    // The long wait gives a second callback time to arrive; the sum must still be 1.
    Seconds(60);
    EXPECT_EQ(outcome.Rewarded + outcome.NotRewarded, 1) << "ended exactly once";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AdManagerRewardedEndTest,
    ::testing::Values(
        EndCase{.Name = "Completed", .Result = eAdViewResult::Completed, .Rewarded = 1, .ChallengeStep = 1},
        EndCase{
            .Name = "ClosedEarly", .Result = eAdViewResult::ClosedEarly, .Rewarded = 0, .ChallengeStep = 0},
        EndCase{.Name = "DisplayFailed",
                .Result = eAdViewResult::DisplayFailed,
                .Rewarded = 0,
                .ChallengeStep = 0}),
    TestSupport::CaseName());

TEST_F(AdManagerRewardedTest, ARequestWithNothingLoadedStartsALoadAndEndsNotRewarded)
{
    BuildScene();
    // The load made by StartAds stays open for good, so no ad is ready. Its record is cleared
    // below, which leaves the one load started by the request itself.
    Simulation().LoadPlan(eAdFormat::Rewarded).SetDefault({eSimulatedOutcome::NeverAnswers, 0, {}, 1, 0});
    StartAds();
    Platform::ServiceRecorder::Clear();

    Outcome outcome;
    Request("Cash_Profit_Boost", outcome);
    // The answer comes within the call: the request does not wait for the load it has just
    // started.
    EXPECT_EQ(outcome.NotRewarded, 1);
    EXPECT_EQ(outcome.Rewarded, 0);
    EXPECT_EQ(AdEvents("rewarded"), (std::vector<std::string>{"load"}));
}

TEST_F(AdManagerRewardedTest, ALaterRequestEndsTheOneStillOnScreen)
{
    BuildScene(eAdViewResult::Completed, 30);
    StartAds();
    Outcome first;
    Outcome second;
    Request("Daily_Spin", first);
    // One of the ad's 30 frames has passed, so the second request arrives while the first ad is
    // still on screen.
    Frames(1);
    Request("Daily_Login_Reward", second);
    EXPECT_EQ(first.NotRewarded, 1);
    Seconds(2);
    EXPECT_EQ(first.Rewarded, 0) << "the reward of the ad on screen goes to the latest request";
    // The sum leaves open whether the second request is rewarded, but it must end exactly once.
    EXPECT_EQ(second.Rewarded + second.NotRewarded, 1);
}

TEST_F(AdManagerRewardedTest, WithAdsDisabledTheRewardComesAtOnceWithoutTicketOrService)
{
    DB_AdSettings::E_Default()->SetAdsEnabled(false);
    BuildScene();
    StartAds();
    // Three tickets would pay for this request if ads were enabled. The balance must stay at 3, so
    // the disabled setting is checked before the tickets.
    Balance(DB_Currency::E_SkipIt()).SetBalance(3);

    Outcome outcome;
    Request("Daily_Spin", outcome);
    EXPECT_EQ(outcome.Rewarded, 1);
    EXPECT_EQ(Balance(DB_Currency::E_SkipIt()).Amount(), 3) << "no ticket spent";

    // One interstitial is requested before the first delay and one after it, and the game state is
    // set to the one that lets a banner be created. The empty event list thus covers rewarded ads,
    // interstitials and the banner.
    Ads().ShowInterstitialAd("Player_Level_Up_Collect");
    SetGameState(QF::Core::Managers::GameManager::eGameState::Game);
    Seconds(kFirstDelay + 5);
    Ads().ShowInterstitialAd("Player_Level_Up_Collect");
    Seconds(3);

    EXPECT_TRUE(AdEvents().empty()) << "the ad service is never called";
    EXPECT_TRUE(Simulation().Rewarded.OnAdLoaded.Empty()) << "no unit registered";
    EXPECT_EQ(Popup().VisibilityState(), AdBreakPopup::eVisibility::Hidden);
    EXPECT_FALSE(Simulation().IsBannerCreated(AdManager::BANNER_UNIT_ID()));
    EXPECT_FALSE(Platform::AttributionService::Instance().IsInitialized());
}

TEST_F(AdManagerRewardedTest, TheAdServiceInitialisedStartsAttributionInProduction)
{
    BuildScene();
    // The service answers its initialisation after 3 frames. The start-up step is already done
    // after 2, and attribution starts with the answer in the third.
    Simulation().InitPlan().SetDefault({eSimulatedOutcome::Succeeds, 0, {}, 3, 0});
    Engine::Task<void> step = Ads().DOInitialization();
    // No frame has run yet, so both calls are made directly by the start-up step, with the key set
    // before the initialisation.
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"set_sdk_key", "initialize"}));
    Frames(2);
    EXPECT_TRUE(step.IsDone()) << "start-up does not wait for the service";
    EXPECT_FALSE(Platform::AttributionService::Instance().IsInitialized());
    Frames(1);
    EXPECT_TRUE(Platform::AttributionService::Instance().IsInitialized());
    const auto inits = Platform::ServiceRecorder::Records(Platform::AttributionService::kServiceName);
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits.front().Event, "init_sdk");
    EXPECT_EQ(inits.front().Fields.value("environment", ""), "production");
}

TEST_F(AdManagerRewardedTest, FailedLoadsRetryAfterDoublingDelaysUpTo64Seconds)
{
    BuildScene();
    auto& plan = Simulation().LoadPlan(eAdFormat::Rewarded);
    // The default applies only once the nine scripted results are used up: seven failures, one
    // success and one more failure. Each answers a frame after its load.
    plan.SetDefault({eSimulatedOutcome::Succeeds, 0, {}, 1, 0});
    for (int failure = 0; failure < 7; ++failure)
        plan.Script({eSimulatedOutcome::Fails, Platform::Ads::AdErrorCode::NoFill, {}, 1, 0});
    plan.Script({eSimulatedOutcome::Succeeds, 0, {}, 1, 0});
    plan.Script({eSimulatedOutcome::Fails, Platform::Ads::AdErrorCode::NoFill, {}, 1, 0});
    StartAds();
    // The seven waits add up to 190 s; the 2 s on top leave room for the answers. The delay
    // doubles from 2 s and stays at 64 s from the sixth failure on.
    Seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 2);
    EXPECT_TRUE(Ads().IsRewardedAdReady());
    EXPECT_EQ(Ads().RewardedRetryAttempt(), 0) << "a load resets the count";

    // Frames from each failure to the next load.
    std::vector<int> gaps;
    // The value -1 means that no failure is waiting for its retry. The first load of the run
    // therefore gives no gap, and std::exchange sets the value back after each retry so that one
    // failure is paired with one load.
    std::int64_t failedAt = -1;
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records(Sim::kServiceName))
    {
        // Interstitial and banner loads are left out, since one of them falling between a rewarded
        // failure and its retry would close the gap too early.
        if (record.Fields.value("format", "") != "rewarded")
            continue;
        if (record.Event == "load_failed")
            failedAt = record.Frame;
        else if (record.Event == "load" && failedAt >= 0)
            gaps.push_back(static_cast<int>(record.Frame - std::exchange(failedAt, -1)));
    }
    std::vector<int> expected;
    for (int seconds : {2, 4, 8, 16, 32, 64, 64})
        expected.push_back(seconds * kFramesPerSecond);
    // The gaps must match to the frame: the first is exactly 2 * kFramesPerSecond.
    EXPECT_EQ(gaps, expected);

    std::vector<std::string> retries;
    for (const auto& [type, line] : m_Log.Lines)
        if (line.find("Retrying in") != std::string::npos)
            retries.push_back(line);
    ASSERT_EQ(retries.size(), 7u);
    EXPECT_EQ(retries.front(), "[Ad Manager] Rewarded Ad Load Failed. Retrying in 2 seconds");
    EXPECT_EQ(retries.back(), "[Ad Manager] Rewarded Ad Load Failed. Retrying in 64 seconds");

    // After a success the sequence starts again at 2 s: the next failure comes from the load after a show.
    Ads().ShowRewardedAd("Daily_Spin");
    Frames(5);
    // The count is 1 and not 8, because the success in between set it back to 0.
    EXPECT_EQ(Ads().RewardedRetryAttempt(), 1);
}

} // namespace

namespace
{

class AdManagerDebuggerTest : public AdManagerTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(AdManagerDebuggerTest, TheMediationDebuggerOpensOnlyWhenSwitchedOn)
{
    // The setting is written before the scene is built and the ads start. With it on, the debugger
    // must open exactly once, so a second opening would fail as well.
    DB_AdSettings::E_Default()->SetMediationDebuggerEnabled(GetParam());
    BuildScene();
    StartAds();
    EXPECT_EQ(CountAdEvents("mediation_debugger"), GetParam() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switch, AdManagerDebuggerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& _info)
                         { return std::string(_info.param ? "On" : "Off"); });

} // namespace
