/*
 * Runs the remote-config startup against simulated services and checks which values end up in the
 * "Remote" slot of the game database. A test puts parameter texts in a file or service settings,
 * then RunStartup builds the manager's scene, starts the game-events service and drives
 * RemoteConfigSo's initialization frame by frame. The outcome is read back from three places: the
 * multiplier in the database, the captured log lines and the recorded service calls. Settings have
 * to be in place before the services are reset and started.
 */
#include "game/core/analytics/AnalyticsSceneTest.h"

#include "core/data/RemoteConfigSo.h"
#include "core/data/SaveSources.h"
#include "game/managers/RemoteConfigManager.h"
#include "support/CaseName.h"

#include <DB_GameSettings.h>
#include <DB_PlayerProgress.h>
#include <db/GameDatabase.h>
#include <engine/Log.h>
#include <platform/analytics/SimulatedAppAnalytics.h>

#include <fmt/ranges.h>

#include <mutex>
#include <optional>
#include <thread>

namespace
{

using QF::Core::Data::SO::RemoteConfigSo;
using QF::Game::Managers::RemoteConfigManager;

// A tunable column of slot "Remote".
std::int32_t Multiplier()
{
    return DB_GameSettings::E_Default()->DailyChallengeRewardMultiplier();
}

// Uses one tunable, the daily challenge multiplier, as the probe for the whole slot. Expectations
// are written relative to the value found at set-up, so they hold when the shipped number changes.
class RemoteConfigTest : public AnalyticsSceneTest
{
protected:
    // The baseline is read after the base set-up and before a test changes the database, so it is
    // the value that Db::GameDatabase::ResetInstance brings back later.
    void SetUp() override
    {
        AnalyticsSceneTest::SetUp();
        m_Shipped = Multiplier();
    }

    // The parameter text of slot "Remote" with the multiplier raised by `_by`; the database keeps its values.
    std::string RemoteText(std::int32_t _by)
    {
        // The exporter reads the live database, so the raised value has to be in place while
        // GetRemoteData runs. The shipped value is put back before returning; otherwise a test
        // would find the raised multiplier without having loaded anything.
        DB_GameSettings::E_Default()->SetDailyChallengeRewardMultiplier(m_Shipped + _by);
        const std::string text = RemoteConfigSo::GetRemoteData();
        DB_GameSettings::E_Default()->SetDailyChallengeRewardMultiplier(m_Shipped);
        return text;
    }
    void WriteParameters(const nlohmann::json& _parameters) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the complete file is on disk before startup runs.
        std::ofstream(m_Folder / "RemoteParameters.json") << _parameters.dump();
    }
    static RemoteConfigSo& So() { return *RemoteConfigSo::Instance(); }
    // Builds the manager's scene (the service starts), starts the game-analytics service as the analytics
    // step does, and runs the remote-config step to its end; the frames it took.
    int RunStartup(int _maxFrames = 2000)
    {
        Build("RemoteScene",
              [] { Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigManager>(); });
        // This comes before the step because the step waits for the remote values of the
        // game-events service, and one of those values chooses the parameter to read.
        Platform::GameEventsService::Instance().Initialize();
        Engine::Task<void> step = So().DOInitialization();
        const int frames = RunUntilDone(step, _maxFrames);
        EXPECT_TRUE(step.IsDone());
        return frames;
    }
    // The warnings of waits that ran out.
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> warnings;
        // Both conditions must hold, so unrelated warnings, and lines of another type with the
        // same words, do not disturb the counts.
        for (const auto& [type, line] : m_Log.Lines)
            if (type == Engine::LogType::Warning && line.find("did not answer") != std::string::npos)
                warnings.push_back(line);
        return warnings;
    }
    // Compares whole lines, not parts of them, so an expected text must include its prefix and
    // punctuation.
    bool Logged(const std::string& _line) const
    {
        for (const auto& entry : m_Log.Lines)
            if (entry.second == _line)
                return true;
        return false;
    }
    // Lists the names in the order of the recorded reads and keeps repeats. Comparing with a
    // one-element vector therefore also proves that no second parameter was read.
    std::vector<std::string> ParametersRead() const
    {
        std::vector<std::string> names;
        for (const nlohmann::json& fields : Fields("app-analytics", "get_value"))
            names.push_back(fields["name"]);
        return names;
    }

    std::int32_t m_Shipped = 0;
};

// Covers the order of the two loads: remote values arrive at startup, the local save is loaded
// later and must not overwrite them. The save holds the shipped multiplier and chapter 3, so the
// final state of shipped + 5 with chapter 3 is only reached if the local load skips the "Remote"
// slot.
TEST_F(RemoteConfigTest, ASuccessfulFetchAppliesTheRemoteValuesBeforeTheLocalLoadAndKeepsThem)
{
    WriteParameters({{"Parameters_Default", RemoteText(5)}});
    // A local save made earlier, with player progress of its own.
    DB_PlayerProgress::E_Default()->SetCurrentChapterIndex(3);
    Data().SaveToFile(QF::Core::Data::kSourceAppQuit);
    // Drops the in-memory changes so that chapter 3 exists only in the save file. The two
    // assertions below confirm this; without them the later checks could pass on leftover values.
    Db::GameDatabase::ResetInstance();
    ASSERT_EQ(Multiplier(), m_Shipped);
    const std::int32_t shippedChapter = DB_PlayerProgress::E_Default()->CurrentChapterIndex();
    ASSERT_NE(shippedChapter, 3);

    RunStartup();
    EXPECT_EQ(RemoteConfigManager::Instance()->LastFetchStatus(), Platform::eLastFetchStatus::Success);
    EXPECT_EQ(Multiplier(), m_Shipped + 5);
    EXPECT_EQ(DB_PlayerProgress::E_Default()->CurrentChapterIndex(), shippedChapter) << "not loaded yet";
    ASSERT_EQ(Data().LoadFile(), QF::Core::Data::eLoadResult::Loaded);
    EXPECT_EQ(DB_PlayerProgress::E_Default()->CurrentChapterIndex(), 3);
    EXPECT_EQ(Multiplier(), m_Shipped + 5) << "the local load keeps slot \"Remote\"";
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

struct SelectorCase
{
    const char* Name;
    const char* Config; // the game-analytics remote value "Config", or null for none
    // The full parameter name that startup is expected to request, which is "Parameters_" followed
    // by the selection key.
    const char* Read;
    // How far the multiplier ends above the shipped value; 0 means that nothing was loaded.
    std::int32_t Applied;
};

using TestSupport::PrintTo;

class RemoteConfigSelectorTest : public RemoteConfigTest, public ::testing::WithParamInterface<SelectorCase>
{
};

// The two parameters raise the multiplier by different amounts, so the result tells which one was
// loaded. With "B" the key becomes "B", "Parameters_B" is read and the multiplier ends at shipped
// + 2. With "Nowhere" the missing parameter is read and nothing is applied: there is no fall back
// to "Parameters_Default", which would have given shipped + 1.
TEST_P(RemoteConfigSelectorTest, TheConfigValueSelectsTheParameter)
{
    const SelectorCase& c = GetParam();
    WriteParameters({{"Parameters_Default", RemoteText(1)}, {"Parameters_B", RemoteText(2)}});
    // For a null Config the section is left alone, so the key falls back to "Default".
    if (c.Config != nullptr)
        Platform::ServiceSettings::SetSection("game-analytics", {{"remote-values", {{"Config", c.Config}}}});
    // Follows the settings change so that the services used by RunStartup start out with the new
    // section.
    ResetServices();
    RunStartup();
    EXPECT_EQ(So().SelectionKey(), c.Config != nullptr ? c.Config : "Default");
    EXPECT_EQ(ParametersRead(), std::vector<std::string>{c.Read});
    EXPECT_EQ(Multiplier(), m_Shipped + c.Applied);
}

INSTANTIATE_TEST_SUITE_P(
    Selectors, RemoteConfigSelectorTest,
    ::testing::Values(
        SelectorCase{.Name = "NoConfigValue", .Config = nullptr, .Read = "Parameters_Default", .Applied = 1},
        SelectorCase{.Name = "ConfigB", .Config = "B", .Read = "Parameters_B", .Applied = 2},
        SelectorCase{.Name = "ConfigNamingNoParameter",
                     .Config = "Nowhere",
                     .Read = "Parameters_Nowhere",
                     .Applied = 0}),
    TestSupport::CaseName());

// One way for startup to get no remote values. The initializers below are designated, so they must
// keep the order in which these fields are declared.
struct FailureCase
{
    const char* Name;
    nlohmann::json AppAnalytics{}; // settings section
    nlohmann::json GameEvents{};   // settings section
    bool ThrottledByAnEarlierFetch = false;
    // Exact length of the initialization step. It separates a failure that is answered at once (4
    // frames) from a wait that has to run out (601 or 603 frames).
    int Frames;
    // Number of "did not answer" warnings, which is one for each wait that ran out.
    int Warnings;
    const char* LogLine; // written by the service's continuation, or "" for none
};

class RemoteConfigFailureTest : public RemoteConfigTest, public ::testing::WithParamInterface<FailureCase>
{
};

// A usable parameter is present in each case, so a multiplier of shipped + 5 would show that
// values got in despite the failure. The step must also end by itself, in the expected number of
// frames.
TEST_P(RemoteConfigFailureTest, StartupGoesOnWithTheShippedValues)
{
    const FailureCase& c = GetParam();
    WriteParameters({{"Parameters_Default", RemoteText(5)}});
    if (c.ThrottledByAnEarlierFetch)
    {
        // A run a quarter of an hour ago fetched.
        Advance(-std::chrono::minutes(15));
        bool done = false;
        // The second number is the minimum fetch interval in milliseconds, one hour. The earlier
        // fetch happens at 11:45 and the clock then returns to 12:00, so the startup fetch is
        // refused until 12:45, the time in the expected log line.
        Platform::AppAnalyticsService::Instance().SetConfigSettingsAsync({0, 3600000});
        Platform::AppAnalyticsService::Instance().FetchAndActivate([&](bool) { done = true; });
        // The fetch answers through a callback, and one frame is enough for it to arrive. The
        // assertion makes sure that there really was an earlier fetch to be throttled by.
        RunFrame();
        ASSERT_TRUE(done);
        Advance(std::chrono::minutes(15));
        // Gives startup a fresh database, so the check on the multiplier concerns this run only.
        Db::GameDatabase::ResetInstance();
    }
    Platform::ServiceSettings::SetSection("app-analytics", c.AppAnalytics);
    Platform::ServiceSettings::SetSection("game-analytics", c.GameEvents);
    ResetServices();

    EXPECT_EQ(RunStartup(), c.Frames);
    EXPECT_EQ(Multiplier(), m_Shipped);
    EXPECT_EQ(Warnings().size(), static_cast<std::size_t>(c.Warnings))
        << fmt::format("{0}", fmt::join(Warnings(), "\n"));
    // An empty LogLine skips the check; it does not assert that nothing was logged.
    if (*c.LogLine != '\0')
    {
        EXPECT_TRUE(Logged(c.LogLine)) << c.LogLine;
    }
}

// The cases fall into two groups. A fetch that fails or is throttled has given its answer, so the
// step goes on after 4 frames without a warning. A fetch that stays pending, never answers or is
// never reached leaves the step waiting until its limit, with one warning. In the last case the
// fetch fails as well, yet there is still a single warning, because only the game-events wait runs
// out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigFailureTest,
    ::testing::Values(FailureCase{.Name = "FetchError",
                                  .AppAnalytics = {{"fetch", {{"outcome", "fails"}, {"code", 500}}}},
                                  .Frames = 4,
                                  .Warnings = 0,
                                  .LogLine = "Fetch failed for unknown reason"},
                      FailureCase{.Name = "FetchThrottled",
                                  .AppAnalytics = {{"fetch", {{"outcome", "fails"}, {"code", 2}}}},
                                  .Frames = 4,
                                  .Warnings = 0,
                                  .LogLine = ""},
                      FailureCase{.Name = "ThrottledByAnEarlierRun",
                                  .ThrottledByAnEarlierFetch = true,
                                  .Frames = 4,
                                  .Warnings = 0,
                                  .LogLine = "Fetch throttled until 2026-03-01 12:45:00"},
                      FailureCase{.Name = "FetchEndsPending",
                                  .AppAnalytics = {{"fetch-pending", true}},
                                  .Frames = 603,
                                  .Warnings = 1,
                                  .LogLine = "Latest Fetch call still pending."},
                      FailureCase{.Name = "FetchNeverAnswers",
                                  .AppAnalytics = {{"fetch", {{"outcome", "never"}}}},
                                  .Frames = 603,
                                  .Warnings = 1,
                                  .LogLine = ""},
                      FailureCase{.Name = "DependenciesMissing",
                                  .AppAnalytics = {{"dependencies", {{"outcome", "fails"}, {"code", 3}}}},
                                  .Frames = 603,
                                  .Warnings = 1,
                                  .LogLine = "Could not resolve all app-analytics dependencies: Missing"},
                      FailureCase{.Name = "GameEventsRemoteValuesNeverReady",
                                  .AppAnalytics = {{"fetch", {{"outcome", "fails"}}}},
                                  .GameEvents = {{"remote-configs", {{"outcome", "never"}}}},
                                  .Frames = 601,
                                  .Warnings = 1,
                                  .LogLine = ""}),
    TestSupport::CaseName());

// A text that cannot be read has to be refused as a whole: JsonTODB returns false and the database
// stays as it was. The cases share one database, so a value let in by one would also show up in
// those after it.
TEST_F(RemoteConfigTest, UnreadableParameterTextsLeaveTheShippedValues)
{
    const std::pair<const char*, std::string> cases[] = {
        {"the empty registered default", ""},
        {"not Base64", "not base64 at all"},
        {"Base64 of something else", "AAAAAAAA"},
    };
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        So().SetByteOutput(text);
        EXPECT_FALSE(So().JsonTODB());
        EXPECT_EQ(Multiplier(), m_Shipped);
    }
}

// An empty text counts as a successful fetch with nothing to load, so the status is Success
// although the multiplier does not move.
TEST_F(RemoteConfigTest, AnEmptyParameterAtStartupLoadsNothing)
{
    // No parameters file: the fetch succeeds and only the registered empty default exists.
    RunStartup();
    EXPECT_EQ(RemoteConfigManager::Instance()->LastFetchStatus(), Platform::eLastFetchStatus::Success);
    EXPECT_EQ(So().ByteOutput(), "");
    EXPECT_EQ(Multiplier(), m_Shipped);
    EXPECT_EQ(Fields("app-analytics", "set_defaults")[0]["defaults"],
              nlohmann::json({{"Parameters_Default", ""}}));
}

// Exports a changed slot, resets the database and imports the text again. Exporting once more must
// give the identical text, which covers the other columns of the slot and not just the multiplier.
TEST_F(RemoteConfigTest, ExportAndImportLeaveTheRemoteSlotUnchanged)
{
    DB_GameSettings::E_Default()->SetDailyChallengeRewardMultiplier(m_Shipped + 7);
    So().DBToJson();
    const std::string exported = So().ByteOutput();
    Db::GameDatabase::ResetInstance();
    // Shows that the reset removed the + 7, so its return below can only come from the import.
    ASSERT_EQ(Multiplier(), m_Shipped);
    ASSERT_TRUE(So().JsonTODB());
    EXPECT_EQ(Multiplier(), m_Shipped + 7);
    EXPECT_EQ(RemoteConfigSo::GetRemoteData(), exported);
}

// No parameters are written by the test itself, so the + 3 can reach the database only through the
// file that SaveToFile produced.
TEST_F(RemoteConfigTest, TheDevelopmentExportIsServedAsTheDefaultParameter)
{
    DB_GameSettings::E_Default()->SetDailyChallengeRewardMultiplier(m_Shipped + 3);
    So().SaveToFile();
    EXPECT_TRUE(Logged("[RemoteConfigSo] Remote Data Saved " + RemoteConfigSo::SavePath()));
    std::ifstream in(RemoteConfigSo::SavePath());
    std::string saved;
    // Reads a single line; the comparison below therefore also requires the export to contain no
    // line break.
    std::getline(in, saved);
    EXPECT_EQ(saved, RemoteConfigSo::GetRemoteData());
    Db::GameDatabase::ResetInstance();

    RunStartup();
    EXPECT_EQ(Multiplier(), m_Shipped + 3);
}

TEST_F(RemoteConfigTest, TheContinuationsRunOnAWorkerThread)
{
    // The handler is called on whichever thread logs, so the list needs a lock, and the thread id
    // has to be taken inside the handler.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::thread::id>> lines;
    Engine::Connection handler = Engine::Debug::Connect(
        [&](const std::string& _line, const std::string&, Engine::LogType)
        {
            std::lock_guard lock(mutex);
            lines.emplace_back(_line, std::this_thread::get_id());
        });
    RunStartup();
    // Disconnected before the list is searched, because threadOf reads it without taking the lock.
    handler.Disconnect();

    // Gives the thread of the first matching line, or nullopt if the line was never logged, so a
    // missing line fails the assertion below rather than being compared as a thread.
    const auto threadOf = [&](const std::string& _line) -> std::optional<std::thread::id>
    {
        for (const auto& [line, thread] : lines)
            if (line == _line)
                return thread;
        return std::nullopt;
    };
    const auto defaults = threadOf("Default Remote Config values set.");
    const auto loaded = threadOf("Remote data loaded and ready (last fetch time 2026-03-01 12:00:00).");
    ASSERT_TRUE(defaults && loaded);
    EXPECT_NE(*defaults, std::this_thread::get_id());
    EXPECT_NE(*loaded, std::this_thread::get_id());
    EXPECT_TRUE(RemoteConfigManager::Instance()->IsRemoteConfigReady());
    EXPECT_EQ(Fields("app-analytics", "set_config_settings")[0],
              nlohmann::json({{"fetch_timeout_ms", 0}, {"minimum_fetch_interval_ms", 3600000}}));
    // The cast to a reference throws std::bad_cast if the running service is not the simulated
    // one.
    EXPECT_TRUE(dynamic_cast<Platform::SimulatedAppAnalytics&>(Platform::AppAnalyticsService::Instance())
                    .IsCollectionEnabled());
}

// Destroys the manager right after its scene is built, while the service's work is still to come.
// The following frames let the continuations run with no manager left, and the Success status
// shows that the chain still reached the fetch.
TEST_F(RemoteConfigTest, ContinuationsOutliveADestroyedManager)
{
    Build("RemoteScene",
          [] { Engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigManager>(); });
    Engine::GameObject::Destroy(&RemoteConfigManager::Instance()->gameObject());
    for (int frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_EQ(RemoteConfigManager::Instance(), nullptr);
    EXPECT_EQ(Platform::AppAnalyticsService::Instance().Info().LastFetchStatus,
              Platform::eLastFetchStatus::Success)
        << "the service went on to the fetch";
}

} // namespace
