/*
 * Exercises the simulated analytics services through their public interfaces. A JSON plan says
 * when and how a call answers, frames are run until the answer is due, and then the service state,
 * the served values and the records are compared. Plans reach a service in two ways: through a
 * settings section followed by a reset, or through setters on the simulation itself. The
 * app-analytics tests share a Fetch helper that sets the interval, starts the fetch and runs the
 * frames.
 */
#include "AnalyticsServiceTest.h"
#include "support/CaseName.h"

#include <platform/analytics/SimulatedAppAnalytics.h>
#include <platform/analytics/SimulatedGameEvents.h>

#include <atomic>
#include <optional>
#include <thread>

namespace
{

using Platform::AppAnalyticsService;
using Platform::GameEventsService;
using Platform::SocialAppEvents;

// --- Initialisation of the game-analytics and social services

struct InitCase
{
    const char* Name;
    // JSON text used as the "initialize" setting of both services.
    const char* Plan;
    std::optional<int> ReadyAtFrame; // frames after the call; none = never
};

using TestSupport::PrintTo;

class ServiceInitTest : public AnalyticsServiceTest, public ::testing::WithParamInterface<InitCase>
{
};

// Both services get the same plan and must agree with it frame by frame, so a difference in how
// they count frames shows up here.
TEST_P(ServiceInitTest, GameEventsAndSocialInitialiseAsPlanned)
{
    const InitCase& c = GetParam();
    Platform::ServiceSettings::SetSection("game-analytics", {{"initialize", nlohmann::json::parse(c.Plan)}});
    Platform::ServiceSettings::SetSection("social", {{"initialize", nlohmann::json::parse(c.Plan)}});
    // Comes after the sections are set and before Instance is used, so that the services under
    // test start with the plan.
    ResetServices();
    GameEventsService::Instance().Initialize();
    SocialAppEvents::Instance().Init();
    // Each frame is checked, not just the last, so an answer that comes too early fails as well as
    // a late one. With ThreeFrames, frames 1 and 2 must be false and 3 to 10 true.
    for (int frame = 1; frame <= 10; ++frame)
    {
        Frame();
        // An empty ReadyAtFrame stops the evaluation before the dereference and gives false for
        // all ten frames.
        const bool expected = c.ReadyAtFrame && frame >= *c.ReadyAtFrame;
        EXPECT_EQ(GameEventsService::Instance().IsInitialized(), expected) << "frame " << frame;
        EXPECT_EQ(SocialAppEvents::Instance().IsInitialized(), expected) << "frame " << frame;
    }
    // The "initialized" record marks that an answer arrived, whatever its outcome. The Fails case
    // therefore expects the record although IsInitialized stays false.
    const auto answered = [&](std::string_view _service)
    {
        const std::vector<std::string> events = Events(_service);
        return std::find(events.begin(), events.end(), "initialized") != events.end();
    };
    // Taken from the plan text, so a new case may contain the word never only if its first call is
    // to stay unanswered.
    const bool neverAnswers = std::string_view(c.Plan).find("never") != std::string_view::npos;
    EXPECT_EQ(answered("game-analytics"), !neverAnswers);
    EXPECT_EQ(answered("social"), !neverAnswers);
}

// An empty plan answers in the next frame. The 100 ms case is due in frame 6 and not in frame 5,
// so it depends on the length of a headless frame. In the scripted case the single call uses up
// the failing entry; the default would serve a second call, which the test does not make.
INSTANTIATE_TEST_SUITE_P(
    Plans, ServiceInitTest,
    ::testing::Values(InitCase{"NextFrame", R"({})", 1}, InitCase{"ThreeFrames", R"({"frames": 3})", 3},
                      InitCase{"HundredMs", R"({"ms": 100})", 6},
                      InitCase{"Fails", R"({"outcome": "fails", "code": 5})", std::nullopt},
                      InitCase{"Never", R"({"outcome": "never"})", std::nullopt},
                      InitCase{"ScriptedFailureThenSuccessIsOneCall",
                               R"({"script": [{"outcome": "fails"}], "default": {}})", std::nullopt}),
    TestSupport::CaseName());

TEST_F(AnalyticsServiceTest, GameEventsRemoteValuesArriveAfterTheInitialisation)
{
    Platform::ServiceSettings::SetSection(
        "game-analytics",
        {{"remote-configs", {{"frames", 2}}}, {"remote-values", {{"Config", "B"}, {"Bad", 3}}}});
    ResetServices();
    GameEventsService& service = GameEventsService::Instance();
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("Config", "Default"), "Default") << "not ready yet";
    // Five frames are more than the two the plan asks for, so a wait that began before the
    // initialisation would be over by now.
    Frames(5);
    EXPECT_FALSE(service.IsRemoteConfigsReady()) << "asked only once initialised";

    service.Initialize();
    // The initialisation answers in this frame, and the two-frame wait counts from there: the
    // second frame is still too early and the third is the first with values.
    Frame();
    ASSERT_TRUE(service.IsInitialized());
    Frame();
    EXPECT_FALSE(service.IsRemoteConfigsReady());
    Frame();
    ASSERT_TRUE(service.IsRemoteConfigsReady());
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("Config", "Default"), "B");
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("Missing", "Default"), "Default");
    // The setting holds the number 3, which is not turned into the text "3"; the caller gets its
    // own default.
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("Bad", "Default"), "Default") << "only texts are served";
}

TEST_F(AnalyticsServiceTest, GameEventsRemoteValuesThatFailNeverBecomeReady)
{
    auto simulation = std::make_unique<Platform::SimulatedGameEvents>();
    // Configured before the hand-over, because the move below leaves this pointer empty.
    simulation->SetRemoteConfigsPlan(Plan(R"({"outcome": "fails"})"));
    // The value is present, so getting the default at the end must come from the failed answer and
    // not from a missing key.
    simulation->SetRemoteValue("Config", "B");
    GameEventsService::SetInstance(std::move(simulation));
    GameEventsService::Instance().Initialize();
    // Enough frames for the initialisation and for the failing answer that follows it.
    Frames(5);
    EXPECT_TRUE(GameEventsService::Instance().IsInitialized());
    EXPECT_FALSE(GameEventsService::Instance().IsRemoteConfigsReady());
    EXPECT_EQ(GameEventsService::Instance().GetRemoteConfigsValueAsString("Config", "Default"), "Default");
}

TEST_F(AnalyticsServiceTest, AnswersOfAResetServiceAreDropped)
{
    GameEventsService::Instance().Initialize();
    SocialAppEvents::Instance().Init();
    // Falls between the calls and their answers, which are due in the next frame.
    ResetServices();
    // Runs past the frame in which the old answers were due. They must neither mark the new
    // instances as initialised nor leave a record.
    Frames(3);
    EXPECT_FALSE(GameEventsService::Instance().IsInitialized());
    EXPECT_FALSE(SocialAppEvents::Instance().IsInitialized());
    // Records outlive the reset, so the request is still listed, but no "initialized" follows it.
    EXPECT_EQ(Events("game-analytics"), std::vector<std::string>{"initialize"});
}

// --- Records

TEST_F(AnalyticsServiceTest, EveryCallIsRecordedOnTheAnalyticsChannel)
{
    GameEventsService& game = GameEventsService::Instance();
    // 0.5 and the other fractions here are exact in binary, so the float arguments can be compared
    // for equality with the double values read back from JSON.
    game.SetGlobalFields({{"Chapter", 1}, {"PlayTimeMinute", 0.5f}});
    game.NewDesignEvent("Shop:Open", 1.0f, {{"Stage", 2}});
    game.NewProgressionEvent(Platform::eAnalyticsProgressionStatus::Start, "Chapter_1", "Stage_1", "", 3);
    game.NewResourceEvent(Platform::eAnalyticsResourceFlowType::Sink, "Gem", 5.0f, "Currency", "Shop");
    game.NewBusinessEvent("EUR", 199, "Gems", "gems_1", "Shop");
    game.NewAdEvent(Platform::eAnalyticsAdAction::FailedShow, Platform::eAnalyticsAdType::RewardedVideo,
                    "net", "Spin", Platform::eAnalyticsAdError::NoFill);
    game.NewErrorEvent(Platform::eAnalyticsErrorSeverity::Error, "boom");
    SocialAppEvents::Instance().LogEvent("AdImpression", 0.25f, {{"ad_platform", std::string("mobile")}});
    SocialAppEvents::Instance().LogEvent("open_shop", std::nullopt, {});
    AppAnalyticsService::Instance().LogEvent("ad_revenue",
                                             {{"ad_source", std::string("net")}, {"value", 0.5}});

    // Takes the records of all services at once, so a call recorded on another channel by any of
    // the three fails here.
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records())
        EXPECT_EQ(record.Channel, Platform::eServiceChannel::Analytics)
            << record.Service << " " << record.Event;
    EXPECT_EQ(LastFields("game-analytics", "set_global_custom_event_fields")["fields"],
              nlohmann::json({{"Chapter", 1}, {"PlayTimeMinute", 0.5}}));
    EXPECT_EQ(LastFields("game-analytics", "design"),
              nlohmann::json({{"event_id", "Shop:Open"}, {"value", 1.0}, {"fields", {{"Stage", 2}}}}));
    EXPECT_EQ(LastFields("game-analytics", "progression")["progression02"], "Stage_1");
    EXPECT_EQ(LastFields("game-analytics", "resource")["flow"], "Sink");
    EXPECT_EQ(LastFields("game-analytics", "business")["amount"], 199);
    EXPECT_EQ(LastFields("game-analytics", "ad"), nlohmann::json({{"action", "FailedShow"},
                                                                  {"ad_type", "RewardedVideo"},
                                                                  {"ad_network", "net"},
                                                                  {"placement", "Spin"},
                                                                  {"no_ad_reason", "NoFill"}}));
    EXPECT_EQ(LastFields("game-analytics", "error"),
              nlohmann::json({{"severity", "Error"}, {"message", "boom"}}));
    // A missing value is recorded as an explicit null and missing parameters as an empty object,
    // so the fields of a record do not depend on the arguments.
    EXPECT_EQ(LastFields("social", "log_event"), nlohmann::json({{"name", "open_shop"},
                                                                 {"value_to_sum", nullptr},
                                                                 {"parameters", nlohmann::json::object()}}));
    // LastFields sees just the second social event, so the first one is read by index.
    EXPECT_EQ(Platform::ServiceRecorder::Records("social")[0].Fields["value_to_sum"], 0.25);
    EXPECT_EQ(
        LastFields("app-analytics", "log_event"),
        nlohmann::json({{"name", "ad_revenue"}, {"parameters", {{"ad_source", "net"}, {"value", 0.5}}}}));
}

TEST_F(AnalyticsServiceTest, AttributionKeepsTheAppTokenOutOfItsRecords)
{
    EXPECT_TRUE(Platform::AttributionService::ConfiguredAppToken().empty())
        << "no token is built in by default";
    Platform::AttributionService& attribution = Platform::AttributionService::Instance();
    Platform::AttributionEvent purchase;
    purchase.EventToken = "abc123";
    purchase.SetRevenue(1.99, "EUR");
    // Sent before InitSdk on purpose: the event is still recorded, with "initialized" false,
    // rather than dropped or held back.
    attribution.TrackEvent(purchase);
    attribution.InitSdk({"secret-app-token", Platform::eAttributionEnvironment::Production});
    EXPECT_TRUE(attribution.IsInitialized());
    Platform::AttributionAdRevenue revenue;
    revenue.Source = Platform::AttributionService::kAdRevenueSourceMediation;
    revenue.SetRevenue(0.01, "USD");
    revenue.AddCallbackParameter("ad_format", "Banner");
    attribution.TrackAdRevenue(revenue);

    EXPECT_EQ(Events("attribution"),
              (std::vector<std::string>{"track_event", "init_sdk", "track_ad_revenue"}));
    EXPECT_FALSE(LastFields("attribution", "track_event")["initialized"]) << "tracked before the init";
    // The record tells that a token was given without repeating it. The whole object is compared,
    // so an added field would fail too.
    EXPECT_EQ(LastFields("attribution", "init_sdk"),
              nlohmann::json({{"has_app_token", true}, {"environment", "production"}}));
    EXPECT_EQ(LastFields("attribution", "track_ad_revenue")["callback_parameters"],
              nlohmann::json({{"ad_format", "Banner"}}));
    // Searches the full text of each record from any service, so the token would be found in a
    // nested field or under an unexpected name as well.
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records())
        EXPECT_EQ(record.ToJson().dump().find("secret-app-token"), std::string::npos);
}

// --- App-analytics: dependency check, continuations, fetch

class AppAnalyticsTest : public AnalyticsServiceTest
{
protected:
    // The reference cast throws std::bad_cast when the current instance is of another class, so
    // the test fails instead of configuring the wrong object. Call it again after a reset rather
    // than keeping the reference, since it belongs to the instance of that moment.
    Platform::SimulatedAppAnalytics& Simulation()
    {
        return dynamic_cast<Platform::SimulatedAppAnalytics&>(AppAnalyticsService::Instance());
    }
    // Fetches with a one-hour minimum interval; the activation flag, or none when the fetch never answers.
    std::optional<bool> Fetch(int _frames = 3)
    {
        std::optional<bool> activated;
        AppAnalyticsService::Instance().SetConfigSettingsAsync({0, 3600000});
        // The continuation writes to a local of this method. A plan must therefore answer within
        // _frames or not at all; an answer during a later frame would write to a variable that is
        // gone.
        AppAnalyticsService::Instance().FetchAndActivate([&](bool _activated) { activated = _activated; });
        Frames(_frames);
        return activated;
    }
};

struct DependencyCase
{
    const char* Name;
    const char* Plan;
    Platform::eDependencyStatus Expected;
};

class DependencyTest : public AppAnalyticsTest, public ::testing::WithParamInterface<DependencyCase>
{
};

TEST_P(DependencyTest, TheContinuationRunsOnAWorkerThreadWithTheStatus)
{
    Simulation().SetDependenciesPlan(Plan(GetParam().Plan));
    // Atomic because the worker sets it and the main thread reads it; the two plain variables
    // below rely on it for their visibility.
    std::atomic<bool> ran = false;
    std::thread::id thread;
    // Starts as Other, which is also an expected result, so the check of ran is what proves that
    // the continuation wrote it.
    Platform::eDependencyStatus status = Platform::eDependencyStatus::Other;
    AppAnalyticsService::Instance().CheckDependencies(
        [&](Platform::eDependencyStatus _status)
        {
            thread = std::this_thread::get_id();
            status = _status;
            // Set last, so that a main thread that sees true also sees the thread id and status
            // written before it.
            ran = true;
        });
    EXPECT_FALSE(ran) << "never synchronously";
    // No sleeping or polling is needed, because the frame does not end before the worker has run
    // the continuation.
    Frame();
    ASSERT_TRUE(ran) << "the main thread waits for the continuation";
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(status, GetParam().Expected);
    EXPECT_EQ(LastFields("app-analytics", "dependencies_checked")["status"],
              Platform::ToString(GetParam().Expected));
}

// A plan that succeeds means Available. For a failing one the code picks the status: 1 gives
// Disabled, 3 gives Missing, and 77 falls through to Other.
INSTANTIATE_TEST_SUITE_P(Statuses, DependencyTest,
                         ::testing::Values(DependencyCase{"Available", R"({})",
                                                          Platform::eDependencyStatus::Available},
                                           DependencyCase{"Disabled", R"({"outcome": "fails", "code": 1})",
                                                          Platform::eDependencyStatus::Disabled},
                                           DependencyCase{"Missing", R"({"outcome": "fails", "code": 3})",
                                                          Platform::eDependencyStatus::Missing},
                                           DependencyCase{"Other", R"({"outcome": "fails", "code": 77})",
                                                          Platform::eDependencyStatus::Other}),
                         TestSupport::CaseName());

struct FetchCase
{
    const char* Name;
    const char* Plan;
    bool Pending = false;
    Platform::eLastFetchStatus Status;
    // Compared just for the Failure status, so the other cases leave it out. The cases use
    // designated initialisers, which must follow the order of these fields.
    Platform::eFetchFailureReason Reason{};
};

class FetchOutcomeTest : public AppAnalyticsTest, public ::testing::WithParamInterface<FetchCase>
{
};

TEST_P(FetchOutcomeTest, TheLastFetchInfoTellsHowItEnded)
{
    const FetchCase& c = GetParam();
    // Written for each case, so the value check at the end depends on how the fetch ended and not
    // on whether the file exists.
    WriteDataFile("RemoteParameters.json", R"({"Parameters_Default": "AAAA"})");
    Simulation().SetFetchPlan(Plan(c.Plan));
    Simulation().SetFetchPending(c.Pending);
    const std::optional<bool> activated = Fetch();
    // The continuation runs even for failed and pending fetches, with false. The dereference below
    // needs this check first.
    ASSERT_TRUE(activated.has_value());
    const Platform::RemoteConfigInfo info = AppAnalyticsService::Instance().Info();
    EXPECT_EQ(info.LastFetchStatus, c.Status);
    const bool success = c.Status == Platform::eLastFetchStatus::Success;
    EXPECT_EQ(*activated, success);
    if (c.Status == Platform::eLastFetchStatus::Failure)
    {
        EXPECT_EQ(info.LastFetchFailureReason, c.Reason);
    }
    EXPECT_EQ(AppAnalyticsService::Instance().GetValue("Parameters_Default"), success ? "AAAA" : "");
}

// The failure code selects the reason: 1 is Invalid, 2 is Throttled and 500 ends up as Error. The
// Pending case has a plan that would succeed, so its status comes from the Pending flag alone.
INSTANTIATE_TEST_SUITE_P(Outcomes, FetchOutcomeTest,
                         ::testing::Values(FetchCase{.Name = "Success",
                                                     .Plan = R"({})",
                                                     .Status = Platform::eLastFetchStatus::Success},
                                           FetchCase{.Name = "Invalid",
                                                     .Plan = R"({"outcome": "fails", "code": 1})",
                                                     .Status = Platform::eLastFetchStatus::Failure,
                                                     .Reason = Platform::eFetchFailureReason::Invalid},
                                           FetchCase{.Name = "Throttled",
                                                     .Plan = R"({"outcome": "fails", "code": 2})",
                                                     .Status = Platform::eLastFetchStatus::Failure,
                                                     .Reason = Platform::eFetchFailureReason::Throttled},
                                           FetchCase{.Name = "Error",
                                                     .Plan = R"({"outcome": "fails", "code": 500})",
                                                     .Status = Platform::eLastFetchStatus::Failure,
                                                     .Reason = Platform::eFetchFailureReason::Error},
                                           FetchCase{.Name = "Pending",
                                                     .Plan = R"({})",
                                                     .Pending = true,
                                                     .Status = Platform::eLastFetchStatus::Pending}),
                         TestSupport::CaseName());

TEST_F(AppAnalyticsTest, AFetchThatNeverAnswersNeverContinues)
{
    Simulation().SetFetchPlan(Plan(R"({"outcome": "never"})"));
    // A hundred frames, against the three that suffice for the other fetches. The status stays
    // Pending because the request is never closed.
    EXPECT_FALSE(Fetch(100).has_value());
    EXPECT_EQ(AppAnalyticsService::Instance().Info().LastFetchStatus, Platform::eLastFetchStatus::Pending);
}

TEST_F(AppAnalyticsTest, FetchesWithinTheMinimumIntervalAreThrottledAcrossRuns)
{
    ASSERT_EQ(Fetch(), true);
    // The time of the last successful fetch has to outlive the instance, or the next fetch would
    // be allowed at once.
    AppAnalyticsService::Reset(); // the next run of the game
    // The clock goes from 12:00 to 12:59, one minute short of the interval.
    Advance(std::chrono::minutes(59));
    ASSERT_EQ(Fetch(), false);
    const Platform::RemoteConfigInfo info = AppAnalyticsService::Instance().Info();
    EXPECT_EQ(info.LastFetchStatus, Platform::eLastFetchStatus::Failure);
    EXPECT_EQ(info.LastFetchFailureReason, Platform::eFetchFailureReason::Throttled);
    // Going back 59 minutes gives the time of the first fetch, 12:00. The throttle ends at 13:00,
    // which is 3600 seconds later; rounding down to whole seconds removes any finer clock units.
    const Engine::Clock::LocalTime throttledFrom = Engine::Clock::LocalNow() - std::chrono::minutes(59);
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(info.ThrottledEndTime - throttledFrom),
              std::chrono::seconds(3600));

    // Now 13:01, or 61 minutes after the success but just 2 after the refused attempt. The fetch
    // passes only if refusals do not restart the interval.
    Advance(std::chrono::minutes(2));
    EXPECT_EQ(Fetch(), true) << "an hour after the last successful fetch";
}

TEST_F(AppAnalyticsTest, ValuesComeFromTheParametersFileThenTheDefaults)
{
    WriteDataFile("RemoteParameters.json", R"({"Parameters_B": "BBBB", "Number": 4})");
    // The line break at the end of the file must not show up in the served value, which is
    // compared as "EXPORT==" below.
    WriteDataFile("RemoteData.json", "EXPORT==\n");
    AppAnalyticsService::Instance().SetDefaultsAsync({{"Parameters_Default", ""}, {"Other", "x"}}, {});
    EXPECT_EQ(AppAnalyticsService::Instance().GetValue("Other"), "x") << "defaults before any fetch";
    // The file already holds BBBB, but its values are not served until a fetch has activated them.
    EXPECT_EQ(AppAnalyticsService::Instance().GetValue("Parameters_B"), "");
    ASSERT_EQ(Fetch(), true);
    EXPECT_EQ(AppAnalyticsService::Instance().GetValue("Parameters_B"), "BBBB");
    EXPECT_EQ(AppAnalyticsService::Instance().GetValue("Parameters_Default"), "EXPORT==")
        << "the development export stands in for the default parameter";
    EXPECT_EQ(AppAnalyticsService::Instance().GetValue("Number"), "") << "only texts are served";
    // Not in the file, so the default stays in force after the activation.
    EXPECT_EQ(AppAnalyticsService::Instance().GetValue("Other"), "x");
}

TEST_F(AppAnalyticsTest, TheParametersFileStaysInTheDataFolder)
{
    // A real file next to the data folder: if the path were followed, the test would read OUTSIDE
    // instead of merely missing a file.
    const std::filesystem::path outside =
        m_Folder.parent_path() / fmt::format("outside-{0}.json", ::getpid());
    std::ofstream(outside) << R"({"Parameters_Default": "OUTSIDE"})";
    WriteDataFile("RemoteParameters.json", R"({"Parameters_Default": "INSIDE"})");
    // Seen from the data folder, "../" leads to the temporary directory where the outside file
    // lies.
    Platform::ServiceSettings::SetSection("app-analytics",
                                          {{"parameters-file", "../" + outside.filename().string()}});
    AppAnalyticsService::Reset();
    ASSERT_EQ(Fetch(), true);
    // The configured path is refused and RemoteParameters.json is used in its place; the fetch
    // itself still succeeds.
    EXPECT_EQ(AppAnalyticsService::Instance().GetValue("Parameters_Default"), "INSIDE");
    // Lies beside m_Folder, so the fixture's own clean-up does not reach it.
    std::filesystem::remove(outside);
}

} // namespace
