/*
 * Runs the hotel-cloud command-line tool as a child process on the folder a store in this process
 * also uses. Values and announcements thus pass between the two only through files, and the tests
 * check both directions. Run collects the exit status and both output streams. The statuses
 * expected are 0 for success, 1 for a key that doesn't exist and 2 for wrong usage. Where the tool
 * has not been built, the tests are skipped rather than failed.
 */
#include "CloudStoreTest.h"
#include "support/CaseName.h"
#include "support/ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct ToolRun
{
    // Keeps this value when the program can't be started, since Run sets it only after a
    // successful start.
    int Status = ChildProcess::kStillRunning;
    std::string Out;
    std::string Err;
};

std::string ReadAll(const std::filesystem::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tool beside this test program's build folder, or HOTEL_CLOUD_TOOL.
std::filesystem::path ToolPath()
{
    if (const char* path = std::getenv("HOTEL_CLOUD_TOOL"))
        return path;
    // With an error code, a failed read gives an empty path instead of throwing.
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Goes up from the program's own folder: /b/tests/t leads to /b/platform/tools/hotel-cloud.
    return self.parent_path().parent_path() / "platform" / "tools" / "hotel-cloud";
}

class HotelCloudToolTest : public CloudStoreTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, because it sets m_Root and clears old files.
        CloudStoreTest::SetUp();
        // GTEST_SKIP returns from SetUp, and the test body is then not run.
        if (!std::filesystem::exists(ToolPath()))
            GTEST_SKIP() << "hotel-cloud is not built at " << ToolPath();
        // Only the root is made, as a place for the output files. The store folder stays absent,
        // which the wrong-usage tests rely on.
        std::filesystem::create_directories(m_Root);
    }

    // Runs the tool directly (no shell) with "--dir <store folder>" and the arguments.
    ToolRun Run(std::vector<std::string> _args, bool _withDir = true)
    {
        std::vector<std::string> all;
        if (_withDir)
            all.insert(all.end(), {"--dir", m_Folder.string()});
        all.insert(all.end(), _args.begin(), _args.end());
        // Both files lie beside the store folder, not in it, where they could be taken for keys.
        const auto out = m_Root / "out.txt";
        const auto err = m_Root / "err.txt";
        ChildProcess tool;
        ToolRun run;
        // The output is read only after the wait, so that a finished tool has written all of it.
        if (tool.Start(ToolPath(), all, {out, err}))
            run.Status = tool.Wait(std::chrono::seconds(60));
        run.Out = ReadAll(out);
        run.Err = ReadAll(err);
        return run;
    }
};

TEST_F(HotelCloudToolTest, ValuesWrittenByTheToolAreTheStoresAndBack)
{
    EXPECT_EQ(Run({"set", "Version", "--text", "1.0.3"}).Status, 0);
    EXPECT_EQ(Run({"set", "ChapterIndex", "--int", "-2"}).Status, 0);
    EXPECT_EQ(Run({"set", "Default", "--bytes-base64", "AAEC/w=="}).Status, 0);

    const auto store = MakeStore();
    EXPECT_EQ(store->GetText("Version"), "1.0.3");
    EXPECT_EQ(store->GetInt("ChapterIndex"), -2);
    EXPECT_EQ(store->GetBytes("Default"), (std::vector<std::uint8_t>{0, 1, 2, 255}));

    ASSERT_TRUE(store->SetText("CloudSyncTime", "2026-03-01T12:00:00+01:00"));
    // The tool ends the value with a line feed of its own; bytes are printed as Base64, in the
    // same form "set" accepts.
    EXPECT_EQ(Run({"get", "CloudSyncTime"}).Out, "2026-03-01T12:00:00+01:00\n");
    EXPECT_EQ(Run({"get", "Default"}).Out, "AAEC/w==\n");
    EXPECT_EQ(Run({"get", "ChapterIndex"}).Out, "-2\n");
    EXPECT_EQ(Run({"list"}).Out, "ChapterIndex\tint32\nCloudSyncTime\ttext\nDefault\tbytes\nVersion\ttext\n");

    EXPECT_EQ(Run({"remove", "Version"}).Status, 0);
    EXPECT_FALSE(store->HasKey("Version"));
    const ToolRun missing = Run({"get", "Version"});
    // A missing key is an ordinary outcome with status 1, kept apart from the 2 that wrong usage
    // gives.
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("no key \"Version\""), std::string::npos) << missing.Err;
    EXPECT_EQ(Run({"remove", "Version"}).Status, 1);
}

TEST_F(HotelCloudToolTest, AnnouncedChangesReachTheGamesStoreAtItsNextSynchronisation)
{
    const auto store = MakeStore();
    std::vector<std::string> events;
    Engine::Connections subscriptions;
    subscriptions += store->SavedDataChanged.Connect([&](Platform::eCloudChangeReason _reason)
                                                     { events.emplace_back(ToName(_reason)); });
    subscriptions += store->UserChanged.Connect(
        [&](const Platform::CloudUser& _user, const std::string&)
        { events.push_back(fmt::format("{0} {1}", _user.Id, ToName(_user.AccountStatus))); });
    // The tool has exited before the store synchronises, so the announcements must last in the
    // folder until they are picked up, and come out in the order they were made.
    ASSERT_EQ(Run({"changed", "QuotaViolationChange"}).Status, 0);
    ASSERT_EQ(Run({"user-changed", "player-9", "Restricted"}).Status, 0);
    store->Synchronize();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"QuotaViolationChange", "player-9 Restricted"}));
}

// The defaults for Args and WithDir let a row name only what matters to it. Designated
// initialisers must follow the order of these members.
struct BadUse
{
    const char* Name;
    std::vector<std::string> Args{};
    bool WithDir = true;
    const char* Says;
};

using TestSupport::PrintTo;

class HotelCloudBadUseTest : public HotelCloudToolTest, public ::testing::WithParamInterface<BadUse>
{
};

TEST_P(HotelCloudBadUseTest, IsRefusedWithStatusTwoAndTheReason)
{
    const BadUse& c = GetParam();
    const ToolRun run = Run(c.Args, c.WithDir);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
    // Every refusal prints the usage text as well as its reason, both to the error stream, so a
    // script that reads standard output gets nothing.
    EXPECT_NE(run.Err.find("usage: hotel-cloud"), std::string::npos);
    EXPECT_TRUE(run.Out.empty());
    EXPECT_FALSE(std::filesystem::exists(m_Folder)) << "nothing was written";
}

// Near misses are included: "12x" starts with a valid number, 2147483648 is one past the 32-bit
// maximum, and "abc" is one character short of a full Base64 group of four. The row without a
// command still passes --dir and gets the same message as a missing folder.
INSTANTIATE_TEST_SUITE_P(
    Commands, HotelCloudBadUseTest,
    ::testing::Values(
        BadUse{.Name = "NoArguments", .WithDir = false, .Says = "--dir FOLDER"},
        BadUse{.Name = "NoFolder", .Args = {"list"}, .WithDir = false, .Says = "--dir FOLDER"},
        BadUse{.Name = "NoCommand", .Says = "--dir FOLDER"},
        BadUse{.Name = "UnknownCommand", .Args = {"erase", "Default"}, .Says = "unknown command"},
        BadUse{.Name = "MissingKey", .Args = {"get"}, .Says = "wrong number of arguments"},
        BadUse{.Name = "ExtraArgument", .Args = {"list", "all"}, .Says = "wrong number of arguments"},
        BadUse{
            .Name = "KeyOutsideTheFolder", .Args = {"set", "../x", "--text", "t"}, .Says = "not a valid key"},
        BadUse{.Name = "HiddenKey", .Args = {"get", ".events.jsonl"}, .Says = "not a valid key"},
        BadUse{.Name = "UnknownValueOption", .Args = {"set", "K", "--float", "1"}, .Says = "--bytes-base64"},
        BadUse{.Name = "NotAnInt", .Args = {"set", "K", "--int", "12x"}, .Says = "not a 32-bit integer"},
        BadUse{.Name = "IntTooLarge",
               .Args = {"set", "K", "--int", "2147483648"},
               .Says = "not a 32-bit integer"},
        BadUse{.Name = "NotBase64", .Args = {"set", "K", "--bytes-base64", "abc"}, .Says = "not Base64"},
        BadUse{.Name = "UnknownReason", .Args = {"changed", "Meteor"}, .Says = "unknown change reason"},
        BadUse{.Name = "UnknownStatus",
               .Args = {"user-changed", "p", "Gone"},
               .Says = "unknown account status"}),
    TestSupport::CaseName());

} // namespace
