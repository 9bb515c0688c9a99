/*
 * Exercises the core that the simulated services share: the queue that puts callbacks off to later
 * frames, the settings with their scripted answers, and the recorder that keeps events in memory
 * and in files. All of this is static state, so the fixture resets it before each test and clears
 * up afterwards. Frames are run by hand in fixed steps, which makes it predictable when a callback
 * falls due. A table of bad and borderline numbers goes through several settings readers, and both
 * the value read and the error line are compared.
 */
#include "support/CaseName.h"
#include "support/LogCapture.h"

#include <platform/Services.h>

#include <platform/cloud/DirectoryCloudStore.h>
#include <platform/core/MainThreadQueue.h>
#include <platform/core/ServiceRecorder.h>
#include <platform/core/ServiceSettings.h>

#include <engine/FrameLoop.h>
#include <engine/Time.h>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{

class ServiceCoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::FrameLoop::Reset();
        Platform::ResetServicesForTests();
    }
    void TearDown() override
    {
        Platform::MainThreadQueue::Clear();
        // Turns file output off even when a test stopped early at an ASSERT, so that later records
        // don't land in its folder.
        Platform::ServiceRecorder::SetOutputFolder({});
        Engine::FrameLoop::Reset();
    }
    // Runs one frame of fixed length, so time in these tests depends on the number of calls and
    // not on the clock.
    static void Frame() { Engine::FrameLoop::RunFrame(Engine::kUnitsPerHeadlessFrame); }
};

TEST_F(ServiceCoreTest, CallbacksRunOnTheFrameTheyAreDueInPostingOrder)
{
    std::vector<std::string> ran;
    // Posted first but due later, so the order below has to come from the due frame before the
    // posting order.
    Platform::MainThreadQueue::PostAfterFrames(2, [&] { ran.push_back("frames2"); });
    Platform::MainThreadQueue::Post([&] { ran.push_back("next"); });
    Platform::MainThreadQueue::PostAfterMilliseconds(60, [&] { ran.push_back("ms60"); });
    // Posts from another thread. The join makes sure the callback is queued before the first frame
    // runs.
    std::thread worker([] { Platform::MainThreadQueue::Post([] {}); });
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the frame pumps";

    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
    Frame();
    Frame();
    // Three frames make about 50 ms, so "ms60" must still be missing here; a fourth brings about
    // 66.7 ms.
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "frames2"}));
    // A headless frame is 16.67 ms: 60 ms have passed only when the fourth frame starts.
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "frames2", "ms60"}));
    // Also covers the worker's callback, which leaves no entry in the list: an empty queue shows
    // that it was taken off too.
    EXPECT_EQ(Platform::MainThreadQueue::PendingCount(), 0u);
}

TEST_F(ServiceCoreTest, APostMadeWhilePumpingWaitsForTheNextFrame)
{
    int inner = 0;
    // The inner post is made while the queue is being worked through. If it ran in the same frame,
    // a callback that posts itself again would never let that frame end.
    Platform::MainThreadQueue::Post([&] { Platform::MainThreadQueue::Post([&] { ++inner; }); });
    Frame();
    EXPECT_EQ(inner, 0);
    Frame();
    EXPECT_EQ(inner, 1);
}

TEST_F(ServiceCoreTest, ThePumpComesBackAfterAFrameLoopReset)
{
    // Nothing but Post is called between the reset and the frame, so Post alone must be enough to
    // get the queue pumped by the fresh frame loop.
    Engine::FrameLoop::Reset();
    int ran = 0;
    Platform::MainThreadQueue::Post([&] { ++ran; });
    Frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(ServiceCoreTest, ResponsePlansGiveTheScriptThenTheDefault)
{
    // "initialize" has a script of two answers and a default for all later ones, "bad" has an
    // outcome word that isn't known, and "mode" is a plain string for the typed getters.
    Platform::ServiceSettings::SetSection("store", nlohmann::json::parse(R"({
        "initialize": {"default": {"outcome": "fails", "code": 3, "message": "no network"},
                       "script": [{"frames": 5}, {"outcome": "never"}]},
        "bad": {"outcome": "maybe"},
        "mode": "StandardUser"})"));

    Platform::ResponsePlan plan = Platform::ServiceSettings::GetPlan("store", "initialize", {});
    // The first script entry gives only its frames. Its outcome is Succeeds and not the "fails" of
    // the default beside it, so script entries are not filled up from that default.
    Platform::SimulatedResponse first = plan.Next();
    EXPECT_EQ(first.Outcome, Platform::eSimulatedOutcome::Succeeds);
    EXPECT_EQ(first.LatencyFrames, 5);
    EXPECT_EQ(plan.Next().Outcome, Platform::eSimulatedOutcome::NeverAnswers);
    // Asks twice, because the default must keep answering once the script is used up.
    for (int i = 0; i < 2; ++i)
    {
        Platform::SimulatedResponse fallback = plan.Next();
        EXPECT_EQ(fallback.Outcome, Platform::eSimulatedOutcome::Fails);
        EXPECT_EQ(fallback.ErrorCode, 3);
        EXPECT_EQ(fallback.ErrorMessage, "no network");
    }

    // The fallback never answers, unlike a plain response, which succeeds. That way the result
    // shows whether the fallback was really used.
    Platform::SimulatedResponse never;
    never.Outcome = Platform::eSimulatedOutcome::NeverAnswers;
    const Platform::ResponsePlan defaults(never);
    EXPECT_EQ(Platform::ServiceSettings::GetPlan("store", "bad", defaults).Next().Outcome,
              Platform::eSimulatedOutcome::NeverAnswers)
        << "a malformed plan falls back to the default";
    EXPECT_EQ(Platform::ServiceSettings::GetPlan("store", "absent", defaults).Next().Outcome,
              Platform::eSimulatedOutcome::NeverAnswers);
    EXPECT_EQ(Platform::ServiceSettings::GetString("store", "mode", "Default"), "StandardUser");
    EXPECT_EQ(Platform::ServiceSettings::GetInt("store", "mode", 7), 7)
        << "a value of another type reads as the default";
    // Parsing a response directly throws on a negative frame count, whereas GetPlan above takes a
    // malformed plan and hands back its default.
    EXPECT_THROW(Platform::SimulatedResponse::FromJson(nlohmann::json::parse(R"({"frames": -1})")),
                 std::invalid_argument);
}

TEST_F(ServiceCoreTest, SettingsFileLoadsAndAMalformedOneLeavesDefaults)
{
    const auto folder = std::filesystem::temp_directory_path() / "hotel-service-settings";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "services.json").string();
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before LoadFile opens the file.
    std::ofstream(path) << R"({"ads": {"enabled": false}})";
    Platform::ServiceSettings::LoadFile(path);
    EXPECT_FALSE(Platform::ServiceSettings::GetBool("ads", "enabled", true));

    // Opening the stream again empties the file first, so only the broken text remains.
    std::ofstream(path) << "{ not json";
    Platform::ServiceSettings::LoadFile(path);
    // The default is true and the first file said false, so getting true shows that the failed
    // load also dropped the earlier settings instead of keeping them.
    EXPECT_TRUE(Platform::ServiceSettings::GetBool("ads", "enabled", true));
    std::filesystem::remove_all(folder);
}

// A number of services.json beyond what its reader keeps: refused with an error line, the default kept.
struct OutOfRangeCase
{
    const char* Name;
    const char* Section; // the "store" section
    // Picks the reader the row goes through. Each one returns text, so whole numbers, plans and
    // prices fit in one table.
    std::function<std::string()> Read;
    std::string Expected;
    std::string Logged; // the error line; empty = none
};

using TestSupport::PrintTo;

class OutOfRangeSetting : public ServiceCoreTest, public ::testing::WithParamInterface<OutOfRangeCase>
{
};

// Puts the row's section in place, reads it once and compares the value and the complete list of
// error lines. An error logged twice fails just like a missing one.
TEST_P(OutOfRangeSetting, IsRefusedAndTheDefaultKept)
{
    Platform::ServiceSettings::SetSection("store", nlohmann::json::parse(GetParam().Section));
    // Created after the section is set and before the value is read, so the captured lines belong
    // to the read.
    QF::Tests::LogCapture log;
    EXPECT_EQ(GetParam().Read(), GetParam().Expected);
    std::vector<std::string> errors;
    // Only error lines count; lines of other types don't disturb the comparison.
    for (const auto& [type, line] : log.Lines)
        if (type == Engine::LogType::Error)
            errors.push_back(line);
    if (GetParam().Logged.empty())
        EXPECT_EQ(errors, std::vector<std::string>{});
    else
        EXPECT_EQ(errors, std::vector<std::string>{GetParam().Logged});
}

// The default 7 differs from every number in the rows, so a result of "7" means the setting was
// refused.
std::string IntSetting()
{
    return std::to_string(Platform::ServiceSettings::GetInt("store", "n", 7));
}

// The latency of the plan's first answer, or "default" when the plan fell back.
std::string PlanLatency()
{
    // 99 marks the fallback plan. A row must not use 99 frames itself, or its plan would be
    // reported as "default".
    Platform::SimulatedResponse fallback;
    fallback.LatencyFrames = 99;
    const Platform::ResponsePlan plan =
        Platform::ServiceSettings::GetPlan("store", "p", Platform::ResponsePlan(fallback));
    // Next uses up a plan's answers, so it is called on a copy and the const plan stays as it was
    // read.
    const int frames = Platform::ResponsePlan(plan).Next().LatencyFrames;
    return frames == 99 ? "default" : std::to_string(frames);
}

// Reads a price with the limits 0 and 1000000 and the default 0.99. The section name is passed
// along for the error line, and fmt prints the shortest form, "0.99", where std::to_string would
// give "0.990000".
std::string Price()
{
    const auto& section = Platform::ServiceSettings::Section("store");
    return fmt::format("{0}", Platform::ServiceSettings::NumberIn(section, "price", 0.0, 1e6, 0.99, "store"));
}

std::string CloudAvailability()
{
    // The fixture fills only "store", while these options read "cloud", so the section is copied
    // over first.
    Platform::ServiceSettings::SetSection("cloud", Platform::ServiceSettings::Section("store"));
    return std::to_string(Platform::DirectoryCloudStoreOptions::FromSettings().AvailableAfterFrames);
}

// 99999999999999 fits in 64 bits but not in 32, and 2147483648 is the first number past the top;
// both must be refused, not cut down. A float is fine as long as it is whole and in range, so
// -2147483648.0 is kept and 2.5 isn't. A single bad number spoils a whole plan: in PlanCodePastInt
// only the code is wrong, yet the latency comes from the fallback too. Frames and milliseconds
// start at 0, while codes may be negative.
INSTANTIATE_TEST_SUITE_P(
    ServiceSettings, OutOfRangeSetting,
    ::testing::Values(
        OutOfRangeCase{
            .Name = "IntPastInt64",
            .Section = R"({"n": 99999999999999})",
            .Read = IntSetting,
            .Expected = "7",
            .Logged = "[Services] store.n: 99999999999999 is refused: not a whole number from -2147483648 to "
                      "2147483647; the default 7 is kept."},
        OutOfRangeCase{
            .Name = "IntOnePastIntMax",
            .Section = R"({"n": 2147483648})",
            .Read = IntSetting,
            .Expected = "7",
            .Logged = "[Services] store.n: 2147483648 is refused: not a whole number from -2147483648 to "
                      "2147483647; the default 7 is kept."},
        OutOfRangeCase{
            .Name = "IntHugeFloat",
            .Section = R"({"n": 1e300})",
            .Read = IntSetting,
            .Expected = "7",
            .Logged = "[Services] store.n: 1e+300 is refused: not a whole number from -2147483648 to "
                      "2147483647; the default 7 is kept."},
        OutOfRangeCase{
            .Name = "IntFraction",
            .Section = R"({"n": 2.5})",
            .Read = IntSetting,
            .Expected = "7",
            .Logged =
                "[Services] store.n: 2.5 is refused: not a whole number from -2147483648 to 2147483647; "
                "the default 7 is kept."},
        OutOfRangeCase{.Name = "IntMinAndWholeFloatAreKept",
                       .Section = R"({"n": -2147483648.0})",
                       .Read = IntSetting,
                       .Expected = "-2147483648",
                       .Logged = ""},
        OutOfRangeCase{
            .Name = "PlanFramesHugeFloat",
            .Section = R"({"p": {"frames": 1e300}})",
            .Read = PlanLatency,
            .Expected = "default",
            .Logged =
                "[Services] store.p: \"frames\" must be a whole number from 0 to 2147483647, not 1e+300; "
                "using the default."},
        OutOfRangeCase{
            .Name = "PlanCodePastInt",
            .Section = R"({"p": {"default": {"code": 99999999999999}}})",
            .Read = PlanLatency,
            .Expected = "default",
            .Logged =
                "[Services] store.p: \"code\" must be a whole number from -2147483648 to 2147483647, not "
                "99999999999999; using the default."},
        OutOfRangeCase{
            .Name = "PlanMillisecondsNegative",
            .Section = R"({"p": {"script": [{"ms": -1}]}})",
            .Read = PlanLatency,
            .Expected = "default",
            .Logged =
                "[Services] store.p: \"ms\" must be a whole number from 0 to 2147483647, not -1; using the "
                "default."},
        OutOfRangeCase{.Name = "PlanFramesInRange",
                       .Section = R"({"p": {"frames": 2147483647}})",
                       .Read = PlanLatency,
                       .Expected = "2147483647",
                       .Logged = ""},
        OutOfRangeCase{
            .Name = "PriceHugeFloat",
            .Section = R"({"price": 1e300})",
            .Read = Price,
            .Expected = "0.99",
            .Logged =
                "[Services] store.price: 1e+300 is refused: not a number from 0 to 1000000; the default 0.99 "
                "is kept."},
        OutOfRangeCase{
            .Name = "CloudAvailabilityPastInt",
            .Section = R"({"availability": 99999999999999})",
            .Read = CloudAvailability,
            .Expected = "1",
            .Logged =
                "[cloud] \"availability\" must be \"never\" or a number of frames (a whole number from 0 "
                "to 2147483647), not 99999999999999"}),
    TestSupport::CaseName());

TEST_F(ServiceCoreTest, RecordsGoToMemoryAndToTheChannelFiles)
{
    const auto folder = std::filesystem::temp_directory_path() / "hotel-service-records";
    // Files left by an interrupted run would put old lines ahead of the ones read back below, so
    // the folder starts out empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Platform::ServiceRecorder::SetOutputFolder(folder.string());
    // The channel picks the file: this record belongs in analytics.jsonl and the next one in
    // services.jsonl, while both are kept in the same memory list.
    Platform::ServiceRecorder::Record(Platform::eServiceChannel::Analytics, "game-analytics", "design",
                                      {{"id", "Tutorial:Start"}});
    Platform::ServiceRecorder::Record(Platform::eServiceChannel::Services, "ads", "show");
    // Output to the folder ends before the files are opened for reading.
    Platform::ServiceRecorder::SetOutputFolder({});

    EXPECT_EQ(Platform::ServiceRecorder::Records().size(), 2u);
    // With a name, Records returns only the records of that service, here one of the two.
    ASSERT_EQ(Platform::ServiceRecorder::Records("ads").size(), 1u);
    std::ifstream analytics(folder / "analytics.jsonl");
    std::string line;
    // Each record is one JSON object on a line of its own, so a single getline gives a complete
    // document to parse.
    ASSERT_TRUE(std::getline(analytics, line));
    const nlohmann::json parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["service"], "game-analytics");
    EXPECT_EQ(parsed["fields"]["id"], "Tutorial:Start");
    EXPECT_FALSE(std::getline(analytics, line)) << "the ad record went to the other file";
    std::ifstream services(folder / "services.jsonl");
    ASSERT_TRUE(std::getline(services, line));
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "show");
    std::filesystem::remove_all(folder);
}

} // namespace

namespace
{

// Runs without the fixture, so it clears the recorder itself, before to count from zero and after
// to leave nothing behind.
TEST(ServiceRecorderTest, MemoryKeepsOnlyTheLatestRecords)
{
    Platform::ServiceRecorder::Clear();
    const std::size_t extra = 5;
    // Writes five records more than are kept, numbered from 0 in their "n" field.
    for (std::size_t i = 0; i < Platform::ServiceRecorder::kMaxKeptRecords + extra; ++i)
        Platform::ServiceRecorder::Record(Platform::eServiceChannel::Services, "ads", "load", {{"n", i}});
    const auto records = Platform::ServiceRecorder::Records();
    ASSERT_EQ(records.size(), Platform::ServiceRecorder::kMaxKeptRecords);
    // Records 0 to 4 were pushed out, so the oldest one left carries number 5, the same as extra.
    EXPECT_EQ(records.front().Fields["n"], extra);
    Platform::ServiceRecorder::Clear();
}

} // namespace
