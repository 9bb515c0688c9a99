/*
 * Plays the whole program in-process with its automatic player and judges it by two results: the
 * printed summary and the player's last report. Each run gets a new data folder under the test's
 * root, so no run loads the save of another. The report is read straight after the run it belongs
 * to.
 */
#include "AutoPlayer.h"
#include "GameRunner.h"

#include <engine/Log.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

namespace
{

// `hotel --headless --autoplay` in-process on fresh data folders of the test's own.
class AutoplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side apart. Ids are used again in
        // time, so a folder of that name is removed before the test.
        m_Root = std::filesystem::temp_directory_path() / fmt::format("hotel-autoplay-{0}", ::getpid());
        std::filesystem::remove_all(m_Root);
        Engine::Debug::SetEchoToStderr(false);
    }
    void TearDown() override
    {
        Engine::Debug::SetEchoToStderr(true);
        std::filesystem::remove_all(m_Root);
    }

    // Runs the program once on an empty data folder and gives what it printed.
    std::string Run(double _seconds, std::uint64_t _seed)
    {
        Hotel::Options options;
        options.headless = true;
        options.autoplay = true;
        options.seconds = _seconds;
        options.seed = _seed;
        // The counter goes up first, so the runs of one test use run1, run2 and so on.
        options.dataDir = (m_Root / fmt::format("run{0}", ++m_Runs)).string();
        Hotel::HeadlessDriver driver;
        // The capture must be closed by the call at the end, so a failed run is only noted with
        // EXPECT and the method goes on to it.
        testing::internal::CaptureStdout();
        EXPECT_EQ(Hotel::RunGame(options, driver), 0);
        return testing::internal::GetCapturedStdout();
    }
    // The summary's lines that two runs of one seed must agree on.
    static std::string GameLines(const std::string& _summary)
    {
        std::string lines;
        for (const char* key : {"  cash: ", "  guests alive: ", "  random state: "})
        {
            // A key that is not found fails the test here. Otherwise two summaries that both lack
            // the line would compare as equal without notice.
            const std::size_t at = _summary.find(key);
            EXPECT_NE(at, std::string::npos) << key << " in\n" << _summary;
            if (at != std::string::npos)
                lines += _summary.substr(at, _summary.find('\n', at) - at + 1);
        }
        return lines;
    }

    std::filesystem::path m_Root;
    int m_Runs = 0;
};

TEST_F(AutoplayTest, TheGreedyPlayerEndsTheStoryAndBuysWithinTheFirstMinute)
{
    const std::string summary = Run(60.0, 3);
    const Hotel::AutoPlayer::Report& report = Hotel::AutoPlayer::LastReport();
    EXPECT_GT(report.StoryTaps, 0) << "the new game's story was tapped through";
    // Stops the test when nothing was bought, because the next line reads the value.
    ASSERT_TRUE(report.FirstPurchaseSeconds.has_value()) << summary;
    EXPECT_LE(*report.FirstPurchaseSeconds, 60.0);
    ASSERT_TRUE(report.LowestCash.has_value());
    EXPECT_GE(*report.LowestCash, 0);
    EXPECT_GT(report.MostGuestsAlive, 0);
    EXPECT_LE(report.MostGuestsAlive, 8) << "Chapter1's guest count";
    EXPECT_NE(summary.find("  autoplay watch: lowest cash "), std::string::npos);
    // Sixty seconds fill one minute of the curve, and its index starts at 1.
    ASSERT_EQ(report.Curve.size(), 1u);
    EXPECT_EQ(report.Curve.front().Index, 1);
    EXPECT_NE(summary.find("autoplay: "), std::string::npos);
    EXPECT_NE(summary.find(Hotel::AutoPlayer::FormatCurve(report.Curve)), std::string::npos)
        << "the curve table is printed:\n"
        << summary;
}

TEST_F(AutoplayTest, OneSeedRepeatsItsCashGuestsAndGeneratorAndAnotherDiffers)
{
    const std::string first = GameLines(Run(20.0, 7));
    const std::string again = GameLines(Run(20.0, 7));
    const std::string other = GameLines(Run(20.0, 8));
    EXPECT_EQ(first, again);
    // Shows that the seed matters; if it were ignored, the comparison above would still pass.
    EXPECT_NE(first, other);
}

// Runs of many simulated minutes: too slow under the sanitizers, so the release build runs them (CI runs the
// suites named LongRun there).
class LongRunAutoplayTest : public AutoplayTest
{
};

// Thirty simulated minutes: the income of minutes 25–30 beats that of minutes 5–10.
TEST_F(LongRunAutoplayTest, IncomeGrowsFromTheFirstMinutesToHalfAnHourIn)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "30 simulated minutes: run in the release build";
#endif
    const std::string summary = Run(30.0 * 60.0, 5);
    std::cout << summary;
    const auto& curve = Hotel::AutoPlayer::LastReport().Curve;
    ASSERT_EQ(curve.size(), 30u);
    Db::BigInteger early = 0;
    Db::BigInteger late = 0;
    for (const auto& minute : curve)
    {
        // The lower bound is left out and the upper one counted: minutes 6 to 10 against 26 to 30.
        // Both spans hold five entries, so the sums compare directly.
        if (minute.Index > 5 && minute.Index <= 10)
            early += minute.Income;
        if (minute.Index > 25 && minute.Index <= 30)
            late += minute.Income;
    }
    EXPECT_GT(late, early) << summary;
}

} // namespace
