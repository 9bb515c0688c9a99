/*
 * Runs the built program as a child process and checks what a player would see of it: exit status,
 * standard output, standard error and the files in its data folder. ProgramTest gives each test a
 * fresh folder, Start launches the program with its output sent to files there, and Finish waits
 * and reads those files into a Result. Tests that need the program alive keep the ChildProcess and
 * poll its files with WaitFor before sending a signal; the others call Run. Prepared files the
 * program has to write go through GiveToPlayer first, or under root they would stay root's.
 */
#include "LogRotation.h"
#include "SavedTimes.h"
#include "support/CaseName.h"
#include "support/ChildProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{

using namespace std::chrono_literals;

// Gives the whole file, byte for byte. A file that is missing or cannot be opened gives an empty
// string, so a poll may call this before the program has written anything.
std::string ReadAll(const std::filesystem::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The built `hotel` run as a player runs it, in a folder of the test's own. Under root, the program runs as
// the unprivileged user "nobody" (65534), for whom a folder's mode counts.
class ProgramTest : public ::testing::Test
{
protected:
    struct Result
    {
        int Status = ChildProcess::kStillRunning;
        std::string Out;
        std::string Err;
    };
    static constexpr const char* kUnprivileged = "65534";

    void SetUp() override
    {
        // The process id keeps test processes that run side by side apart. Tests within one
        // process reuse the path one after another, so the folder is emptied before each.
        m_Root = std::filesystem::temp_directory_path() / fmt::format("hotel-program-{0}", ::getpid());
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        GiveToPlayer(m_Root);
    }
    // Under root, makes a file the test wrote the unprivileged player's.
    static void GiveToPlayer(const std::filesystem::path& _path)
    {
        if (::geteuid() == 0)
        {
            ASSERT_EQ(::chown(_path.c_str(), 65534, 65534), 0) << _path;
        }
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    // Starts the program with `_args`; its output goes to <name>.out and <name>.err in the test's folder.
    void Start(ChildProcess& _process, const std::vector<std::string>& _args, const std::string& _name)
    {
        std::filesystem::path program = HOTEL_EXECUTABLE;
        std::vector<std::string> args = _args;
        if (::geteuid() == 0)
        {
            // Gives the command line setpriv --reuid=65534 --regid=65534 --clear-groups <program>
            // <args>. The supplementary groups go too, because root's could still grant access to
            // a folder. setpriv replaces itself with the program, so the process id stays the
            // child's and signals reach the program directly.
            args.insert(args.begin(),
                        {fmt::format("--reuid={0}", kUnprivileged), fmt::format("--regid={0}", kUnprivileged),
                         "--clear-groups", program.string()});
            program = "/usr/bin/setpriv";
        }
        ASSERT_TRUE(_process.Start(program, args, {m_Root / (_name + ".out"), m_Root / (_name + ".err")}));
    }
    Result Finish(ChildProcess& _process, const std::string& _name, std::chrono::milliseconds _limit = 120s)
    {
        Result result;
        // The files are read after the wait, once the program has finished writing. The Result
        // keeps copies, so a later Run, which uses the same run.out and run.err, does not change
        // it.
        result.Status = _process.Wait(_limit);
        result.Out = ReadAll(m_Root / (_name + ".out"));
        result.Err = ReadAll(m_Root / (_name + ".err"));
        return result;
    }
    Result Run(const std::vector<std::string>& _args)
    {
        ChildProcess process;
        Start(process, _args, "run");
        return Finish(process, "run");
    }

    std::filesystem::path m_Root;
};

// Polls `_ready` for up to a minute (a hang guard).
template <class Ready> bool WaitFor(Ready _ready)
{
    for (int poll = 0; poll < 3000 && !_ready(); ++poll)
        std::this_thread::sleep_for(20ms);
    // Asks once more, so a condition met during the last sleep still counts. `_ready` is thus
    // called again after it has held, and must stay true from then on.
    return _ready();
}

TEST_F(ProgramTest, ASecondGameOnTheSameDataFolderStopsUntilTheFirstHasDied)
{
    const std::string folder = (m_Root / "data").string();
    ChildProcess first;
    // A million simulated seconds keep this game alive until the test kills it; a short run could
    // end and free the folder before the second one starts.
    Start(first, {"--headless", "--seconds", "1000000", "--data-dir", folder}, "first");
    const std::string firstPid = fmt::format("{0}\n", first.Pid());
    // Compares the whole file, newline included, so a lock file that exists but is empty or half
    // written does not count.
    ASSERT_TRUE(WaitFor([&] { return ReadAll(m_Root / "data" / "hotel.lock") == firstPid; }))
        << "the first game did not take the data folder";

    const Result second = Run({"--headless", "--seconds", "1", "--data-dir", folder});
    EXPECT_EQ(second.Status, 1);
    EXPECT_EQ(second.Err,
              fmt::format("hotel: the data folder {0} is in use by another game (process {1}); quit that "
                          "game or choose another folder with --data-dir\n",
                          folder, first.Pid()));
    EXPECT_EQ(second.Out, "");

    // SIGKILL cannot be caught, so the first game gets no chance to release anything itself. The
    // status 128 + 9 = 137 shows that the signal ended it, and the wait that it is gone before the
    // third run starts.
    first.Signal(SIGKILL);
    ASSERT_EQ(first.Wait(60s), 128 + SIGKILL);
    const Result third = Run({"--headless", "--seconds", "1", "--data-dir", folder});
    EXPECT_EQ(third.Status, 0) << third.Err;
    EXPECT_NE(third.Out.find("headless run finished"), std::string::npos) << third.Out;
}

// A headless run stopped by SIGTERM or SIGINT ends as a closed window does: focus lost, then quit, whose save
// stamps the logout at the end of the run. Killed without that path, the file would keep the stamps of the
// last periodic save (the logout stamped at start-up).
class StopSignal : public ProgramTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(StopSignal, EndsAHeadlessRunWithTheQuitSave)
{
    const std::string folder = (m_Root / "data").string();
    ChildProcess game;
    Start(game, {"--headless", "--seconds", "1000000", "--data-dir", folder}, "game");
    ASSERT_TRUE(WaitFor(
        [&]
        {
            // The leave save waits for this state, set a frame after "Initialization Completed" is logged.
            return ReadAll(m_Root / "data" / "hotel.log").find("[Game Manager] Init State Initialized") !=
                   std::string::npos;
        }))
        << "start-up did not complete";
    game.Signal(GetParam());
    const Result result = Finish(game, "game");
    // Status 0 means the program ended itself; a signal it did not handle would give 128 plus the
    // signal's number.
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(ReadAll(m_Root / "data" / "hotel.log").find(fmt::format("Stopping on signal {0}", GetParam())),
              std::string::npos);

    static constexpr std::string_view kSeconds = "simulated seconds: ";
    const std::size_t at = result.Out.find(kSeconds);
    ASSERT_NE(at, std::string::npos) << result.Out;
    const double seconds = std::stod(result.Out.substr(at + kSeconds.size()));
    const SavedTimes saved = SavedTimes::Read(folder);
    EXPECT_EQ(saved.LastLogout, saved.LastSave) << "the last write was not a leave save";
    // The login is stamped a few seconds into start-up; the quit at the run's last frame.
    const double played = (saved.LastLogout - saved.FirstLogin).TotalSeconds();
    // For a run of 5000 simulated seconds, the time from login to logout must be above 4990 and at
    // most 5000. The ten seconds leave room for the start-up before the login stamp; a logout
    // stamped at start-up would give a value near zero.
    EXPECT_GT(played, seconds - 10.0);
    EXPECT_LE(played, seconds);
}

INSTANTIATE_TEST_SUITE_P(Program, StopSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& _info)
                         { return std::string(_info.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

// Each log past its bound at start-up is set aside as "<name>.1", replacing the earlier one; a log at its
// bound is kept and appended to.
TEST_F(ProgramTest, LogsPastTheirBoundAreSetAsideAtStartUp)
{
    const auto folder = m_Root / "data";
    // Made ahead of the program so that old logs can lie in it. Under root it must then be handed
    // over, since setting a log aside changes the folder's entries.
    std::filesystem::create_directory(folder);
    GiveToPlayer(folder);
    const auto write = [&](const char* _name, std::uintmax_t _bytes)
    {
        std::ofstream(folder / _name, std::ios::binary) << std::string(_bytes, 'x');
        GiveToPlayer(folder / _name);
    };
    // One byte past the bound is enough to be set aside, while services.jsonl sits exactly on it
    // and stays. The 10-byte hotel.log.1 is the earlier file that must give way, told apart by its
    // size.
    write("hotel.log", Hotel::kMaxLogBytes + 1);
    write("hotel.log.1", 10);
    write("analytics.jsonl", Hotel::kMaxLogBytes + 1);
    write("services.jsonl", Hotel::kMaxLogBytes);

    const Result result = Run({"--headless", "--seconds", "5", "--data-dir", folder.string()});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(std::filesystem::file_size(folder / "hotel.log.1"), Hotel::kMaxLogBytes + 1);
    EXPECT_EQ(std::filesystem::file_size(folder / "analytics.jsonl.1"), Hotel::kMaxLogBytes + 1);
    EXPECT_TRUE(ReadAll(folder / "hotel.log").starts_with("Hotel ")) << "the new log starts with this run";
    EXPECT_TRUE(ReadAll(folder / "analytics.jsonl").starts_with("{")) << "the new log starts with this run";
    // This log grows past the bound during the run and still gets no .1 file: its size counts at
    // start-up, not while the program writes.
    EXPECT_GT(std::filesystem::file_size(folder / "services.jsonl"), Hotel::kMaxLogBytes) << "appended";
    EXPECT_FALSE(std::filesystem::exists(folder / "services.jsonl.1"));
}

enum class eFolder
{
    None,
    File,     // {root}/file is a file
    ReadOnly, // {root}/readonly is a folder its user cannot write
};

// A bad start: the first line the program writes to standard error, and its status. "{root}" stands for the
// test's folder.
struct BadStartCase
{
    const char* Name;
    std::vector<std::string> Args;
    eFolder Folder;
    // In the cases below, 2 for a faulty command line and 1 for a data folder that cannot be used.
    int Status;
    std::string Message;
};

using TestSupport::PrintTo;

class BadStart : public ProgramTest, public ::testing::WithParamInterface<BadStartCase>
{
protected:
    // The case table does not know the test's folder, so it writes {root} and this puts the path
    // in: with /tmp/hotel-program-42, "{root}/file" becomes /tmp/hotel-program-42/file. Each
    // marker in the text is replaced; 6 is its length.
    std::string WithRoot(const std::string& _text) const
    {
        std::string text = _text;
        for (std::size_t at; (at = text.find("{root}")) != std::string::npos;)
            text.replace(at, 6, m_Root.string());
        return text;
    }
};

TEST_P(BadStart, EndsBeforeStartUpWithItsStatusAndReason)
{
    if (GetParam().Folder == eFolder::File)
        std::ofstream(m_Root / "file") << "not a folder";
    if (GetParam().Folder == eFolder::ReadOnly)
    {
        std::filesystem::create_directory(m_Root / "readonly");
        // Mode 0555: the folder can be listed and entered, but nothing can be created in it. Under
        // root it stays root's, so the bits for others apply to the program. It stays empty, so
        // TearDown can still remove it, which needs write access only to the folder above.
        std::filesystem::permissions(
            m_Root / "readonly", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec);
    }
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().Args)
        args.push_back(WithRoot(arg));

    const Result result = Run(args);
    EXPECT_EQ(result.Status, GetParam().Status) << result.Err;
    // Compares the first line alone, as usage text may follow a command line fault. Without a
    // newline, find gives npos and the whole text is compared.
    EXPECT_EQ(result.Err.substr(0, result.Err.find('\n')), WithRoot(GetParam().Message));
    EXPECT_EQ(result.Out, "") << "the run started";
    if (GetParam().Status == 1)
    {
        EXPECT_EQ(result.Err, WithRoot(GetParam().Message) + "\n") << "a data folder fault prints no usage";
    }
}

const std::vector<std::string> kHeadless = {"--headless", "--seconds", "1"};

// Puts the common options first, so what a case adds ends the command line:
// Headless({"--data-dir"}) gives --headless --seconds 1 --data-dir, with no value after the last
// option.
std::vector<std::string> Headless(std::vector<std::string> _more)
{
    _more.insert(_more.begin(), kHeadless.begin(), kHeadless.end());
    return _more;
}

// In the first two cases an option stands where a value belongs; taken as the value, --seconds
// would become a folder name. The number cases lie outside their ranges: 9223372036854775808 is
// one more than the largest signed 64-bit value, and 1e10 is ten times the limit. Where a folder
// cannot be created or written, the message ends with the system's own reason.
INSTANTIATE_TEST_SUITE_P(
    Program, BadStart,
    ::testing::Values(
        BadStartCase{.Name = "DataDirTakesNoOption",
                     .Args = {"--headless", "--data-dir", "--seconds", "1"},
                     .Folder = eFolder::None,
                     .Status = 2,
                     .Message = "hotel: --data-dir needs a folder, not the option '--seconds'"},
        BadStartCase{.Name = "ScreenshotTakesNoOption",
                     .Args = Headless({"--screenshot", "--data-dir", "{root}/data"}),
                     .Folder = eFolder::None,
                     .Status = 2,
                     .Message = "hotel: --screenshot needs a file name, not the option '--data-dir'"},
        BadStartCase{.Name = "DataDirAtTheEnd",
                     .Args = Headless({"--data-dir"}),
                     .Folder = eFolder::None,
                     .Status = 2,
                     .Message = "hotel: --data-dir needs a value"},
        BadStartCase{.Name = "FramesPastTheirBound",
                     .Args = {"--headless", "--frames", "9223372036854775808"},
                     .Folder = eFolder::None,
                     .Status = 2,
                     .Message = "hotel: --frames takes a whole number from 0 to 9223372036854775807, not "
                                "'9223372036854775808'"},
        BadStartCase{
            .Name = "SecondsPastTheirBound",
            .Args = {"--headless", "--seconds", "1e10"},
            .Folder = eFolder::None,
            .Status = 2,
            .Message = "hotel: --seconds takes a number of seconds from 0 to 1000000000, not '1e10'"},
        BadStartCase{
            .Name = "SeedBelowItsBound",
            .Args = {"--headless", "--seed", "-1"},
            .Folder = eFolder::None,
            .Status = 2,
            .Message = "hotel: --seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
        BadStartCase{.Name = "UnknownOption",
                     .Args = {"--fast"},
                     .Folder = eFolder::None,
                     .Status = 2,
                     .Message = "hotel: unknown option '--fast'"},
        BadStartCase{.Name = "DataFolderIsAFile",
                     .Args = Headless({"--data-dir", "{root}/file"}),
                     .Folder = eFolder::File,
                     .Status = 1,
                     .Message = "hotel: the data folder {root}/file is a file, not a folder"},
        BadStartCase{.Name = "DataFolderBelowAFile",
                     .Args = Headless({"--data-dir", "{root}/file/data"}),
                     .Folder = eFolder::File,
                     .Status = 1,
                     .Message = "hotel: the data folder {root}/file/data cannot be created: Not a directory"},
        BadStartCase{
            .Name = "DataFolderReadOnly",
            .Args = Headless({"--data-dir", "{root}/readonly"}),
            .Folder = eFolder::ReadOnly,
            .Status = 1,
            .Message = "hotel: the data folder {root}/readonly cannot be written: Permission denied"},
        BadStartCase{
            .Name = "DataFolderInAReadOnlyFolder",
            .Args = Headless({"--data-dir", "{root}/readonly/data"}),
            .Folder = eFolder::ReadOnly,
            .Status = 1,
            .Message = "hotel: the data folder {root}/readonly/data cannot be created: Permission denied"}),
    TestSupport::CaseName());

// A run's progress lines stay in the log file; standard error is left to what needs a look, and --verbose
// echoes everything there too.
TEST_F(ProgramTest, StandardErrorCarriesOnlyWarningsAndErrorsUnlessVerbose)
{
    const std::filesystem::path folder = m_Root / "data";
    const Result quiet = Run({"--headless", "--seconds", "20", "--data-dir", folder.string()});
    ASSERT_EQ(quiet.Status, 0) << quiet.Err;
    EXPECT_EQ(quiet.Err.find("starting"), std::string::npos) << quiet.Err;
    EXPECT_EQ(quiet.Err.find("Hotel stopped"), std::string::npos) << quiet.Err;
    EXPECT_EQ(quiet.Err.find("canceled."), std::string::npos) << quiet.Err;
    // Shows that the line was logged; without this check, the searches above would also pass if
    // nothing had been written anywhere.
    EXPECT_NE(ReadAll(folder / "hotel.log").find("Hotel stopped"), std::string::npos);
    EXPECT_NE(quiet.Out.find("hotel: headless run finished"), std::string::npos) << "the summary is output";

    const Result verbose = Run({"--headless", "--seconds", "20", "--data-dir", folder.string(), "--verbose"});
    ASSERT_EQ(verbose.Status, 0) << verbose.Err;
    EXPECT_NE(verbose.Err.find("Hotel stopped"), std::string::npos) << verbose.Err;
}

} // namespace
