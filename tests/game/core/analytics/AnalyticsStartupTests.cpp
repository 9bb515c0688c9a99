/*
 * Drives the analytics manager's start-up step against simulated services and checks what they
 * recorded, how many frames the waits took and which warnings were logged. The step is a task that
 * moves on as frames run, so frames are pumped up to a bound before the records are read. Where a
 * test plans how a service answers, the plan is set first, the simulations are made anew, and only
 * then is the scene built. Two tests also compare all records with golden files.
 */
#include "AnalyticsSceneTest.h"
#include "support/CaseName.h"

#include <DB_Currency.h>
#include <DB_GameSettings.h>
#include <DB_PlayerProgress.h>

#include <algorithm>

namespace
{

using QF::Core::Managers::AnalyticManager;

// Keeps only the event names in recorded order, so comparing with a full list also catches an
// extra, repeated or misplaced event.
std::vector<std::string> EventsOf(std::string_view _service)
{
    std::vector<std::string> events;
    for (const Platform::ServiceRecord& record : Platform::ServiceRecorder::Records(_service))
        events.push_back(record.Event);
    return events;
}

bool Contains(const std::vector<std::string>& _events, const std::string& _event)
{
    return std::find(_events.begin(), _events.end(), _event) != _events.end();
}

// A player on game day 2: the first launch was stamped 2 days and 4 hours before the fixed local now
// (2026-03-01 12:00).
class AnalyticsStartupTest : public AnalyticsSceneTest
{
protected:
    void SetUp() override
    {
        AnalyticsSceneTest::SetUp();
        // Stamped before a test builds the manager. February 2026 has 28 days, so 27 February
        // 08:00 to 1 March 12:00 makes the 2 days and 4 hours.
        DB_PlayerProgress::E_Default()->SetFirstLoginTime(
            *Db::DateTime::FromParts(2026, 2, 27, 8, 0, 0, Db::eDateTimeKind::Local));
    }
};

TEST_F(AnalyticsStartupTest, TheStartupStepBringsTheServicesUp)
{
    AnalyticManager& manager = BuildAnalytics();
    Engine::Task<void> step = manager.DOInitialization();
    EXPECT_LT(RunUntilDone(step, 100), 100);
    ASSERT_TRUE(step.IsDone());
    EXPECT_EQ(EventsOf("game-analytics"),
              (std::vector<std::string>{"initialize", "initialized", "remote_configs",
                                        "subscribe_impression_revenue", "set_global_custom_event_fields"}));
    EXPECT_EQ(EventsOf("social"), (std::vector<std::string>{"init", "initialized", "activate_app"}));
    EXPECT_FALSE(HasWarning("did not answer"));
    ExpectGolden("startup");
}

TEST_F(AnalyticsStartupTest, OneBalanceChangeSendsItsEvents)
{
    AnalyticManager& manager = BuildAnalytics();
    // The start-up step is not run here. The golden file covers every record so far, so whatever
    // this frame records belongs to it too.
    RunFrame();
    manager.CurrencySource(DB_Currency::E_Gem(), Db::BigInteger(250), "Shop");
    ExpectGolden("balance_change");
}

// One pair of plans with its expected result. The plans are JSON text, parsed when the test runs;
// {} names neither a delay nor an outcome.
struct WaitCase
{
    const char* Name;
    const char* GameEvents; // initialisation plans
    const char* Social;
    int Frames;     // frames the step takes with the default limit of 10 s
    bool Activated; // the social app was activated
    int Warnings;
};

using TestSupport::PrintTo;

class StartupWaitTest : public AnalyticsStartupTest, public ::testing::WithParamInterface<WaitCase>
{
};

TEST_P(StartupWaitTest, EveryWaitEndsWithinTheLimit)
{
    const WaitCase& c = GetParam();
    // The frame counts in the table hold only for a limit of 10 s, so another default stops the
    // test here.
    ASSERT_FLOAT_EQ(DB_GameSettings::E_Default()->OutsideServiceTimeout(), 10.0f);
    Platform::ServiceSettings::SetSection("game-analytics",
                                          {{"initialize", nlohmann::json::parse(c.GameEvents)}});
    Platform::ServiceSettings::SetSection("social", {{"initialize", nlohmann::json::parse(c.Social)}});
    ResetServices();
    AnalyticManager& manager = BuildAnalytics();
    Engine::Task<void> step = manager.DOInitialization();
    // The bound of 2000 lies above the longest case, 1200 frames, so a step that never ends shows
    // as a wrong count and not as a hang.
    EXPECT_EQ(RunUntilDone(step, 2000), c.Frames);
    ASSERT_TRUE(step.IsDone());
    EXPECT_EQ(Contains(EventsOf("social"), "activate_app"), c.Activated);
    EXPECT_TRUE(Contains(EventsOf("game-analytics"), "subscribe_impression_revenue")) << "start-up goes on";
    // One warning is expected for each wait that runs out. The text carries the limit, which ties
    // the match to the 10 s checked above.
    const auto warnings =
        std::count_if(m_Log.Lines.begin(), m_Log.Lines.end(),
                      [](const auto& _line)
                      {
                          return _line.first == Engine::LogType::Warning &&
                                 _line.second.find("did not answer within 10 s") != std::string::npos;
                      });
    EXPECT_EQ(warnings, c.Warnings);
}

// The waits follow one another, each with its own full limit of 10 s, which is 600 frames. An
// answering game-analytics takes 2 frames, or 31 when planned for 30, and an answering social
// service takes 1. So 2 + 1 = 3, 31 + 1 = 32, 600 + 1 = 601, 2 + 600 = 602 and 600 + 600 = 1200. A
// failed initialisation is waited out like a silent one, and activation depends on the social
// answer alone.
INSTANTIATE_TEST_SUITE_P(Plans, StartupWaitTest,
                         ::testing::Values(WaitCase{.Name = "Answering",
                                                    .GameEvents = R"({})",
                                                    .Social = R"({})",
                                                    .Frames = 3,
                                                    .Activated = true,
                                                    .Warnings = 0},
                                           WaitCase{.Name = "SlowGameEvents",
                                                    .GameEvents = R"({"frames": 30})",
                                                    .Social = R"({})",
                                                    .Frames = 32,
                                                    .Activated = true,
                                                    .Warnings = 0},
                                           WaitCase{.Name = "GameEventsNeverAnswers",
                                                    .GameEvents = R"({"outcome": "never"})",
                                                    .Social = R"({})",
                                                    .Frames = 601,
                                                    .Activated = true,
                                                    .Warnings = 1},
                                           WaitCase{.Name = "GameEventsFails",
                                                    .GameEvents = R"({"outcome": "fails"})",
                                                    .Social = R"({})",
                                                    .Frames = 601,
                                                    .Activated = true,
                                                    .Warnings = 1},
                                           WaitCase{.Name = "SocialNeverAnswers",
                                                    .GameEvents = R"({})",
                                                    .Social = R"({"outcome": "never"})",
                                                    .Frames = 602,
                                                    .Activated = false,
                                                    .Warnings = 1},
                                           WaitCase{.Name = "NothingAnswers",
                                                    .GameEvents = R"({"outcome": "never"})",
                                                    .Social = R"({"outcome": "never"})",
                                                    .Frames = 1200,
                                                    .Activated = false,
                                                    .Warnings = 2}),
                         TestSupport::CaseName());

TEST_F(AnalyticsStartupTest, TheLimitIsAGameSetting)
{
    // Set before the step starts. At 60 frames a second 0.5 s is 30 frames, and the answering
    // social service adds 1, hence the 31 below.
    DB_GameSettings::E_Default()->SetOutsideServiceTimeout(0.5f);
    Platform::ServiceSettings::SetSection("game-analytics", {{"initialize", {{"outcome", "never"}}}});
    ResetServices();
    Engine::Task<void> step = BuildAnalytics().DOInitialization();
    EXPECT_EQ(RunUntilDone(step, 2000), 31);
    EXPECT_TRUE(HasWarning("The game-analytics service did not answer within 0.5 s"));
}

} // namespace
