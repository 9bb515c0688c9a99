#include "support/ChildProcess.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace std::chrono_literals;

std::string ReadAll(const std::filesystem::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The built `hotel` run as a player runs it, in a folder of the test's own.
class ProgramTest : public ::testing::Test
{
protected:
    struct Result
    {
        int Status = ChildProcess::kStillRunning;
        std::string Out;
        std::string Err;
    };

    void SetUp() override
    {
        m_Root = std::filesystem::temp_directory_path() / fmt::format("hotel-program-{0}", ::getpid());
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    // Starts the program with `_args`; its output goes to <name>.out and <name>.err in the test's folder.
    void Start(ChildProcess& _process, const std::vector<std::string>& _args, const std::string& _name)
    {
        ASSERT_TRUE(
            _process.Start(HOTEL_EXECUTABLE, _args, {m_Root / (_name + ".out"), m_Root / (_name + ".err")}));
    }
    Result Finish(ChildProcess& _process, const std::string& _name, std::chrono::milliseconds _limit = 120s)
    {
        Result result;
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
    return _ready();
}

TEST_F(ProgramTest, ASecondGameOnTheSameDataFolderStopsUntilTheFirstHasDied)
{
    const std::string folder = (m_Root / "data").string();
    ChildProcess first;
    Start(first, {"--headless", "--seconds", "1000000", "--data-dir", folder}, "first");
    const std::string firstPid = fmt::format("{0}\n", first.Pid());
    ASSERT_TRUE(WaitFor([&] { return ReadAll(m_Root / "data" / "hotel.lock") == firstPid; }))
        << "the first game did not take the data folder";

    const Result second = Run({"--headless", "--seconds", "1", "--data-dir", folder});
    EXPECT_EQ(second.Status, 1);
    EXPECT_EQ(second.Err,
              fmt::format("hotel: the data folder {0} is in use by another game (process {1}); quit that "
                          "game or choose another folder with --data-dir\n",
                          folder, first.Pid()));
    EXPECT_EQ(second.Out, "");

    first.Signal(SIGKILL);
    ASSERT_EQ(first.Wait(60s), 128 + SIGKILL);
    const Result third = Run({"--headless", "--seconds", "1", "--data-dir", folder});
    EXPECT_EQ(third.Status, 0) << third.Err;
    EXPECT_NE(third.Out.find("headless run finished"), std::string::npos) << third.Out;
}

} // namespace
