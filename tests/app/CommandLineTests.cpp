/*
 * Checks the command-line parser through what it returns: the options next to an error text that
 * is empty on success. One test reads good arguments and the frame budget that follows from them;
 * a table of bad ones looks for a piece of the message each must give.
 */
#include "CommandLine.h"
#include "support/CaseName.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <cctype>

namespace
{

using Hotel::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption)
{
    auto parsed = ParseCommandLine({"--headless", "--seconds", "3600", "--seed", "1", "--data-dir", "/tmp/x",
                                    "--screenshot", "out.png", "--open", "UIPopupSample", "--verbose",
                                    "--no-tutorial"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.seed, 1u);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/x");
    EXPECT_EQ(parsed.options.screenshot, "out.png");
    EXPECT_EQ(parsed.options.open, "UIPopupSample");
    EXPECT_TRUE(parsed.options.verbose);
    EXPECT_FALSE(ParseCommandLine({}).options.verbose);
    EXPECT_TRUE(parsed.options.noTutorial);
    EXPECT_FALSE(ParseCommandLine({}).options.noTutorial);
    EXPECT_EQ(ParseCommandLine({}).options.screenshot, "");
    // No frame count was given, so the seconds decide: 3600 at 60 frames each make 216000.
    EXPECT_EQ(Hotel::FrameBudget(parsed.options), 216000);

    parsed = ParseCommandLine({"--frames", "5", "--seconds", "10"});
    EXPECT_EQ(Hotel::FrameBudget(parsed.options), 5); // frames win
    // With neither option there is no budget at all, which differs from a budget of 0.
    EXPECT_FALSE(Hotel::FrameBudget(ParseCommandLine({}).options).has_value());
}

struct BadCase
{
    // Must stay above the name: members are initialised in order, and the name's default is built
    // from these arguments.
    std::vector<std::string> args;
    const char* mentions;
    // A case is named by its arguments.
    std::string name = fmt::format("{0}", fmt::join(args, " "));
};

using TestSupport::PrintTo;

class BadCommandLine : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(BadCommandLine, IsRefusedWithAReason)
{
    auto parsed = ParseCommandLine(GetParam().args);
    // Only a part of the message is compared. If the arguments were wrongly accepted, the error
    // would be empty, the search would find nothing and the case would fail.
    EXPECT_NE(parsed.error.find(GetParam().mentions), std::string::npos) << parsed.error;
}

// The large numbers lie one past a limit: 9223372036854775808 is 2 to the power 63, and
// 18446744073709551616 is 2 to the power 64.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadCommandLine,
    ::testing::Values(
        BadCase{{"--fast"}, "unknown option '--fast'"}, BadCase{{"--frames"}, "--frames needs a value"},
        BadCase{{"--frames", "ten"}, "not 'ten'"}, BadCase{{"--frames", "-3"}, "not '-3'"},
        BadCase{{"--frames", "5x"}, "not '5x'"}, BadCase{{"--seconds", "nan"}, "not 'nan'"},
        BadCase{{"--seconds", "-1"}, "not '-1'"}, BadCase{{"--seed", "-1"}, "not '-1'"},
        BadCase{{"--data-dir", ""}, "needs a folder"},
        BadCase{{"--data-dir", "--headless"}, "--data-dir needs a folder, not the option '--headless'"},
        BadCase{{"--screenshot", "-h"}, "--screenshot needs a file name, not the option '-h'"},
        BadCase{{"--frames", "9223372036854775808"}, "from 0 to 9223372036854775807"},
        BadCase{{"--seconds", "1000000001"}, "from 0 to 1000000000, not '1000000001'"},
        BadCase{{"--seed", "18446744073709551616"}, "from 0 to 18446744073709551615"},
        BadCase{{"--screenshot"}, "--screenshot needs a value"},
        BadCase{{"--screenshot", ""}, "needs a file name"},
        BadCase{{"headless"}, "unknown option 'headless'"},
        BadCase{{"--open", "--headless"}, "--open needs a window name, not the option '--headless'"},
        BadCase{{"--open", "UIPopupNowhere"}, "--open knows no window 'UIPopupNowhere'; the windows are: "}),
    [](const auto& _info)
    {
        // Test names may hold only letters, digits and underscores, so the dashes go. The index
        // keeps names apart: a bare --screenshot and one with an empty value would otherwise both
        // be "screenshot".
        std::string name = "Case" + std::to_string(_info.index);
        for (const auto& arg : _info.param.args)
            for (char c : arg)
                if (std::isalnum(static_cast<unsigned char>(c)))
                    name += c;
        return name;
    });

} // namespace
