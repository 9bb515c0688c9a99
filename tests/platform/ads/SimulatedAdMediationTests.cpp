/*
 * Exercises the simulated ad service: start-up, loading, showing, clicks and banners, with answers
 * that are scripted instead of coming from a network. A test sets a plan, a presenter or a
 * settings section, connects to the signals of an ad format, makes the calls and then runs frames,
 * since the answers arrive as frames pass. Results are read from the signals, from the ready and
 * showing queries, and from the records that the service writes under "ads". Settings take effect
 * when the service is reset, so they are written before AdMediation::Reset, and handlers are
 * connected after it.
 */
#include "support/CaseName.h"

#include <platform/Services.h>
#include <platform/ads/AdMediation.h>
#include <platform/ads/HeadlessAdPresenter.h>
#include <platform/ads/SimulatedAdMediation.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>

#include <engine/FrameLoop.h>
#include <engine/Time.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{

using namespace Platform::Ads;
using Platform::eSimulatedOutcome;
using Platform::SimulatedResponse;

const std::string kRewardedUnit = "rewarded-unit";
const std::string kBannerUnit = "banner-unit";

class SimulatedAdMediationTest : public ::testing::Test
{
protected:
    // The mediation is reset last, after the frame loop and the shared services it works with, so
    // each test begins with a new simulation.
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Platform::ResetServicesForTests();
        AdMediation::Reset();
    }
    void TearDown() override
    {
        Platform::ResetServicesForTests();
        Engine::FrameLoop::Reset();
    }

    static void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame);
    }

    // The recorded callbacks and calls of the ad service, by event name.
    static std::vector<std::string> Events()
    {
        // Keeps the order of recording, so a test can compare the whole course of a show with one
        // list.
        std::vector<std::string> names;
        for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("ads"))
            names.push_back(record.Event);
        return names;
    }

    // Looked up on each call because AdMediation::Reset may be called in the middle of a test; a
    // reference kept across it would belong to the earlier service.
    SimulatedAdMediation& Sim() { return *AdMediation::Simulation(); }

    // Brings the service to the point where a rewarded ad can be shown. It relies on a load plan
    // that answers within one frame. A failed assertion leaves just this helper, not the calling
    // test.
    void LoadRewarded()
    {
        Sim().LoadRewardedAd(kRewardedUnit);
        Frames(1);
        ASSERT_TRUE(Sim().IsRewardedAdReady(kRewardedUnit));
        // Removes the records of the load, so that the events a test compares begin with "show".
        Platform::ServiceRecorder::Clear();
    }
};

TEST_F(SimulatedAdMediationTest, InitialisesAfterItsLatencyAndRecordsNoKey)
{
    int initialised = 0;
    Engine::Connections subscriptions;
    subscriptions += Sim().OnSdkInitialized.Connect([&] { ++initialised; });
    // The fields are the outcome, error code, message, delay in frames and delay in milliseconds.
    // With a delay of three frames nothing may arrive after two, and the answer comes with the
    // third.
    Sim().InitPlan().SetDefault({eSimulatedOutcome::Succeeds, 0, {}, 3, 0});
    Sim().SetSdkKey("secret-account-key");
    Sim().InitializeSdk();
    Sim().InitializeSdk(); // a second call while initialising answers once
    Frames(2);
    EXPECT_EQ(initialised, 0);
    Frames(1);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(Sim().IsInitialized());

    // Searches the full JSON text of each ad record for a part of the key, so the key would be
    // found in whichever field it had been written.
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records("ads"))
        EXPECT_EQ(record.ToJson().dump().find("secret"), std::string::npos) << record.ToJson().dump();
}

TEST_F(SimulatedAdMediationTest, InitialisationThatNeverAnswersRaisesNothing)
{
    Platform::ServiceSettings::SetSection("ads", {{"init", {{"outcome", "never"}}}});
    // The section written above is taken up when the service is created anew, so the reset has to
    // follow it.
    AdMediation::Reset();
    int initialised = 0;
    Engine::Connections subscriptions;
    subscriptions += Sim().OnSdkInitialized.Connect([&] { ++initialised; });
    Sim().InitializeSdk();
    Frames(600);
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(Sim().IsInitialized());
    // A service that never answers leaves nothing waiting in the queue; it is not an answer put
    // off to a later frame.
    EXPECT_EQ(Platform::MainThreadQueue::PendingCount(), 0u);
}

// One response of the load plan with what must follow from it. Loaded and Answers together tell
// three endings apart: a loaded ad, a reported failure and silence.
struct LoadCase
{
    const char* Name;
    SimulatedResponse Response;
    bool Loaded;
    int ErrorCode; // of the failure, when one is reported
    // False for a request that gets neither signal. ErrorCode is then not looked at.
    bool Answers = true;
};

using TestSupport::PrintTo;

class AdLoadOutcomeTest : public SimulatedAdMediationTest, public ::testing::WithParamInterface<LoadCase>
{
};

// Makes three requests for one unit: two at once and one after 30 frames. A loaded or still
// waiting unit ignores the repeats, while a failed one starts over, so a failing plan reports
// exactly two errors.
TEST_P(AdLoadOutcomeTest, AnswersAsConfiguredAndRepeatedLoadsAreHarmless)
{
    const LoadCase& param = GetParam();
    Sim().LoadPlan(eAdFormat::Rewarded).SetDefault(param.Response);
    int loaded = 0;
    std::vector<int> failures;
    Engine::Connections subscriptions;
    subscriptions += Sim().Rewarded.OnAdLoaded.Connect(
        [&](const std::string& _unit, const AdInfo& _info)
        {
            EXPECT_EQ(_unit, kRewardedUnit);
            EXPECT_EQ(_info.AdUnitId, kRewardedUnit);
            EXPECT_EQ(_info.NetworkName, SimulatedAdMediation::kNetworkName);
            ++loaded;
        });
    subscriptions += Sim().Rewarded.OnAdLoadFailed.Connect([&](const std::string&, const AdErrorInfo& _error)
                                                           { failures.push_back(_error.Code); });

    Sim().LoadRewardedAd(kRewardedUnit);
    // Asked while the first request is still open, so it must not add an answer; otherwise a
    // failing plan would report three errors instead of two.
    Sim().LoadRewardedAd(kRewardedUnit);
    Frames(30);
    Sim().LoadRewardedAd(kRewardedUnit); // loaded, failed once or still waiting

    // Read before another frame runs, so it shows the result of the first request and not that of
    // the third.
    EXPECT_EQ(Sim().IsRewardedAdReady(kRewardedUnit), param.Loaded);
    EXPECT_EQ(loaded, param.Loaded ? 1 : 0);
    if (param.Answers && !param.Loaded)
    {
        // Lets the third request answer. It was accepted because the failure had closed the first
        // one.
        Frames(30);
        EXPECT_EQ(failures, (std::vector<int>{param.ErrorCode, param.ErrorCode}))
            << "a failure allows a new load";
    }
    else
    {
        EXPECT_TRUE(failures.empty());
    }
    // Asks for the same unit id under another format, which must not find the rewarded ad.
    EXPECT_FALSE(Sim().IsInterstitialReady(kRewardedUnit)) << "formats keep their own units";
}

// A failure with code 0 is reported as NoFill, so listeners still get a usable code. The delay of
// 200 ms has to fit into the 30 frames that the test runs.
INSTANTIATE_TEST_SUITE_P(Outcomes, AdLoadOutcomeTest,
                         ::testing::Values(LoadCase{.Name = "Succeeds",
                                                    .Response = {eSimulatedOutcome::Succeeds, 0, {}, 1, 0},
                                                    .Loaded = true,
                                                    .ErrorCode = 0},
                                           LoadCase{.Name = "SucceedsAfterMs",
                                                    .Response = {eSimulatedOutcome::Succeeds, 0, {}, 1, 200},
                                                    .Loaded = true,
                                                    .ErrorCode = 0},
                                           LoadCase{.Name = "FailsWithCode",
                                                    .Response = {eSimulatedOutcome::Fails,
                                                                 AdErrorCode::NoNetwork, "offline", 1, 0},
                                                    .Loaded = false,
                                                    .ErrorCode = AdErrorCode::NoNetwork},
                                           LoadCase{.Name = "FailsWithoutCodeIsNoFill",
                                                    .Response = {eSimulatedOutcome::Fails, 0, {}, 1, 0},
                                                    .Loaded = false,
                                                    .ErrorCode = AdErrorCode::NoFill},
                                           LoadCase{
                                               .Name = "NeverAnswers",
                                               .Response = {eSimulatedOutcome::NeverAnswers, 0, {}, 1, 0},
                                               .Loaded = false,
                                               .ErrorCode = 0,
                                               .Answers = false}),
                         TestSupport::CaseName());

// A way for the ad to end and the full list of records, in order, that the show must leave.
struct ShowCase
{
    const char* Name;
    eAdViewResult Result;
    std::vector<std::string> Events;
};

class RewardedShowTest : public SimulatedAdMediationTest, public ::testing::WithParamInterface<ShowCase>
{
};

TEST_P(RewardedShowTest, CallbacksFollowHowTheAdEnded)
{
    // Set up completely before it is handed over: the move gives the presenter to the service, and
    // the local pointer is empty afterwards.
    auto presenter = std::make_unique<HeadlessAdPresenter>();
    presenter->SetDefault(GetParam().Result);
    presenter->SetFrames(3);
    Sim().SetPresenter(std::move(presenter));
    LoadRewarded();

    int rewards = 0;
    std::string hiddenPlacement;
    Engine::Connections subscriptions;
    subscriptions += Sim().Rewarded.OnAdReceivedReward.Connect(
        [&](const std::string&, const AdReward&, const AdInfo&) { ++rewards; });
    subscriptions += Sim().Rewarded.OnAdHidden.Connect([&](const std::string&, const AdInfo& _info)
                                                       { hiddenPlacement = _info.Placement; });

    Sim().ShowRewardedAd(kRewardedUnit, "Rewarded_Daily_Spin", {});
    // Checked before any frame runs: the ad is used up by the call itself, whatever the presenter
    // reports later. A second show needs a new load.
    EXPECT_FALSE(Sim().IsRewardedAdReady(kRewardedUnit)) << "showing uses the loaded ad";
    // More than the presenter's three frames, so the show has ended before the records are read.
    Frames(10);

    EXPECT_EQ(Events(), GetParam().Events);
    EXPECT_EQ(rewards, GetParam().Result == eAdViewResult::Completed ? 1 : 0);
    // A failed display raises no hidden signal, so the string keeps its empty start value. In the
    // other cases the placement given to the show call comes back.
    EXPECT_EQ(hiddenPlacement,
              GetParam().Result == eAdViewResult::DisplayFailed ? "" : "Rewarded_Daily_Spin");
    EXPECT_FALSE(Sim().IsShowing(eAdFormat::Rewarded));
}

// Revenue is paid once the ad is displayed, even when it is closed early. The reward needs a
// completed view and comes before the hidden signal, so a listener to both hears of the reward
// first.
INSTANTIATE_TEST_SUITE_P(
    Results, RewardedShowTest,
    ::testing::Values(
        ShowCase{"Completed",
                 eAdViewResult::Completed,
                 {"show", "displayed", "revenue_paid", "reward_received", "hidden"}},
        ShowCase{"ClosedEarly", eAdViewResult::ClosedEarly, {"show", "displayed", "revenue_paid", "hidden"}},
        ShowCase{"DisplayFailed", eAdViewResult::DisplayFailed, {"show", "display_failed"}}),
    TestSupport::CaseName());

// Without an answer from the presenter the show stays open: no displayed, hidden or failed signal
// follows, and the format still counts as showing after 600 frames.
TEST_F(SimulatedAdMediationTest, APresenterThatNeverAnswersKeepsTheAdShowing)
{
    auto presenter = std::make_unique<HeadlessAdPresenter>();
    presenter->SetNeverAnswers(true);
    Sim().SetPresenter(std::move(presenter));
    LoadRewarded();
    Sim().ShowRewardedAd(kRewardedUnit, "P", {});
    Frames(600);
    EXPECT_EQ(Events(), (std::vector<std::string>{"show"}));
    EXPECT_TRUE(Sim().IsShowing(eAdFormat::Rewarded));
}

// Two different ways to fail: showing a unit that was never loaded, and a loaded ad that the
// presenter cannot display. The code tells them apart.
TEST_F(SimulatedAdMediationTest, ShowingWithoutALoadedAdFailsToDisplay)
{
    std::vector<int> codes;
    Engine::Connections subscriptions;
    subscriptions += Sim().Interstitial.OnAdDisplayFailed.Connect(
        [&](const std::string&, const AdErrorInfo& _error, const AdInfo&) { codes.push_back(_error.Code); });
    Sim().ShowInterstitial("inter-unit", {}, {});
    Frames(1);
    EXPECT_EQ(codes, (std::vector<int>{AdErrorCode::FullscreenAdNotReady}));

    auto presenter = std::make_unique<HeadlessAdPresenter>();
    presenter->SetDefault(eAdViewResult::DisplayFailed);
    Sim().SetPresenter(std::move(presenter));
    Sim().LoadInterstitial("inter-unit");
    Frames(1);
    Sim().ShowInterstitial("inter-unit", {}, {});
    Frames(3);
    // The list was not cleared, so it holds the code of the first part followed by that of the
    // second.
    EXPECT_EQ(codes, (std::vector<int>{AdErrorCode::FullscreenAdNotReady, AdErrorCode::DisplayFailed}));
}

TEST_F(SimulatedAdMediationTest, SettingsScriptLoadsAndShows)
{
    // A script is used up entry by entry, then the default applies. The first load times out and
    // later ones succeed; the first show is closed early and the second is completed.
    Platform::ServiceSettings::SetSection(
        "ads",
        {{"load_rewarded", {{"script", {{{"outcome", "fails"}, {"code", AdErrorCode::NetworkTimeout}}}}}},
         {"show", {{"script", {"closed_early"}}, {"default", "completed"}}},
         {"revenue_usd", 0.5}});
    // Must stand between the settings and the connections: the new service reads the section, and
    // handlers connected earlier would belong to the one before.
    AdMediation::Reset();
    std::vector<int> failures;
    std::vector<double> revenues;
    int rewards = 0;
    Engine::Connections subscriptions;
    subscriptions += Sim().Rewarded.OnAdLoadFailed.Connect([&](const std::string&, const AdErrorInfo& _error)
                                                           { failures.push_back(_error.Code); });
    subscriptions += Sim().Rewarded.OnAdRevenuePaid.Connect([&](const std::string&, const AdInfo& _info)
                                                            { revenues.push_back(_info.RevenueUsd); });
    subscriptions += Sim().Rewarded.OnAdReceivedReward.Connect(
        [&](const std::string&, const AdReward&, const AdInfo&) { ++rewards; });

    Sim().LoadRewardedAd(kRewardedUnit);
    Frames(2);
    EXPECT_EQ(failures, (std::vector<int>{AdErrorCode::NetworkTimeout}));
    // Both shows pay the configured 0.5, but just the second one gives a reward. Each round loads
    // again because a show uses up its ad.
    for (int show = 0; show < 2; ++show)
    {
        Sim().LoadRewardedAd(kRewardedUnit);
        Frames(2);
        Sim().ShowRewardedAd(kRewardedUnit, "P", {});
        Frames(4);
    }
    EXPECT_EQ(revenues, (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(rewards, 1) << "the first show was closed early";
}

TEST_F(SimulatedAdMediationTest, MalformedShowSettingKeepsTheDefault)
{
    // A plain string stands where an object with a script or a default is expected.
    Platform::ServiceSettings::SetSection("ads", {{"show", "skipped"}});
    // Used directly, without the mediation, and created after the section is written so that it
    // meets the malformed value.
    HeadlessAdPresenter presenter;
    // Starts with a value other than the expected one, so Completed can come just from the
    // presenter's answer.
    eAdViewResult result = eAdViewResult::DisplayFailed;
    presenter.Present({eAdFormat::Rewarded, "P", {}, [&](eAdViewResult _result) { result = _result; }});
    Frames(1);
    EXPECT_EQ(result, eAdViewResult::Completed);
}

// Clicks at four moments: before a load, with an ad loaded but not shown, during the show and
// after it has ended. Just the third may be reported.
TEST_F(SimulatedAdMediationTest, ClicksReachOnlyAnAdOnScreen)
{
    auto presenter = std::make_unique<HeadlessAdPresenter>();
    // Keeps the ad on screen long enough for the click made one frame into the show; the ten
    // frames after that click are enough to end it.
    presenter->SetFrames(5);
    Sim().SetPresenter(std::move(presenter));
    int clicks = 0;
    Engine::Connections subscriptions;
    subscriptions += Sim().Rewarded.OnAdClicked.Connect([&](const std::string&, const AdInfo&) { ++clicks; });
    Sim().ClickAd(eAdFormat::Rewarded);
    LoadRewarded();
    Sim().ClickAd(eAdFormat::Rewarded);
    Sim().ShowRewardedAd(kRewardedUnit, "P", {});
    Frames(1);
    Sim().ClickAd(eAdFormat::Rewarded);
    Frames(10);
    Sim().ClickAd(eAdFormat::Rewarded);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SimulatedAdMediationTest, BannerLifecycle)
{
    std::vector<std::string> seen;
    Engine::Connections subscriptions;
    subscriptions +=
        Sim().Banner.OnAdLoaded.Connect([&](const std::string&, const AdInfo&) { seen.push_back("loaded"); });
    subscriptions += Sim().Banner.OnAdRevenuePaid.Connect([&](const std::string&, const AdInfo&)
                                                          { seen.push_back("revenue"); });
    subscriptions += Sim().Banner.OnAdClicked.Connect([&](const std::string&, const AdInfo&)
                                                      { seen.push_back("clicked"); });
    subscriptions += Sim().Banner.OnAdExpanded.Connect([&](const std::string&, const AdInfo&)
                                                       { seen.push_back("expanded"); });
    subscriptions += Sim().Banner.OnAdCollapsed.Connect([&](const std::string&, const AdInfo&)
                                                        { seen.push_back("collapsed"); });

    // Creating the banner also loads it, without a separate load call. It stays invisible until
    // ShowBanner, and the revenue signal comes with that show.
    Sim().CreateBanner(kBannerUnit, eBannerPosition::BottomCenter, {0, 0, 0, 1});
    Frames(1);
    EXPECT_TRUE(Sim().IsBannerCreated(kBannerUnit));
    EXPECT_FALSE(Sim().IsBannerVisible(kBannerUnit));
    Sim().ShowBanner(kBannerUnit);
    Frames(1);
    Sim().ClickAd(eAdFormat::Banner);
    Sim().ExpandBanner(kBannerUnit);
    Sim().CollapseBanner(kBannerUnit);
    Sim().HideBanner(kBannerUnit);
    Sim().ExpandBanner(kBannerUnit); // hidden: nothing
    // One list for five signals checks their order as well as their number, and shows that the
    // expand made after the hide added nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "revenue", "clicked", "expanded", "collapsed"}));

    Sim().DestroyBanner(kBannerUnit);
    EXPECT_FALSE(Sim().IsBannerCreated(kBannerUnit));
    // The first record since SetUp is that of CreateBanner. It is copied into a value of its own,
    // so the checks do not depend on how long the list of records lives.
    const nlohmann::json create = Platform::ServiceRecorder::Records("ads").front().Fields;
    EXPECT_EQ(create["position"], "bottom_center");
    EXPECT_EQ(create["background"], nlohmann::json::array({0.0, 0.0, 0.0, 1.0}));
}

TEST_F(SimulatedAdMediationTest, ABannerDestroyedWhileLoadingNeverReportsTheLoad)
{
    int loaded = 0;
    Engine::Connections subscriptions;
    subscriptions += Sim().Banner.OnAdLoaded.Connect([&](const std::string&, const AdInfo&) { ++loaded; });
    // With a delay of three frames, the first load is due at frame 3 and the second, begun after
    // one frame, at frame 4.
    Sim().LoadPlan(eAdFormat::Banner).SetDefault({eSimulatedOutcome::Succeeds, 0, {}, 3, 0});
    Sim().CreateBanner(kBannerUnit, eBannerPosition::BottomCenter, {});
    Frames(1);
    Sim().DestroyBanner(kBannerUnit);
    // Uses the same unit id again, so an answer matched by id alone would be taken for that of the
    // new banner.
    Sim().CreateBanner(kBannerUnit, eBannerPosition::BottomCenter, {});
    // Brings the total to three frames, the moment when the first load would have answered.
    Frames(2);
    EXPECT_EQ(loaded, 0) << "the first load's answer belongs to the destroyed banner";
    Frames(1);
    EXPECT_EQ(loaded, 1);
}

TEST_F(SimulatedAdMediationTest, AnswersPendingWhenTheServiceGoesAreDropped)
{
    int loaded = 0;
    Engine::Connections subscriptions;
    subscriptions += Sim().Rewarded.OnAdLoaded.Connect([&](const std::string&, const AdInfo&) { ++loaded; });
    Sim().LoadRewardedAd(kRewardedUnit);
    // No frame has run since the request, so its answer is still pending when the service goes.
    // The frames that follow must not deliver it to the handler.
    AdMediation::Reset();
    Frames(3);
    EXPECT_EQ(loaded, 0);
}

} // namespace
