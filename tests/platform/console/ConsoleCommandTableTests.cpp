/*
 * Checks a console command table from the outside: a line of text goes into Run, and the reply
 * string that comes back is compared whole. One builder binds four sample commands, and the line
 * cases and the binding test each start from a new table made by it, so no test sees another's
 * bindings. The line cases cover splitting, quoting, integer conversion, argument counts and the
 * help list. Two further tests cover bindings that are refused and a handler that throws.
 */
#include "support/CaseName.h"

#include <platform/console/ConsoleCommandTable.h>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

namespace
{

using Platform::ConsoleArguments;
using Platform::ConsoleCommandTable;
using Platform::eArgumentType;

// "pay <text> <int>", "pair <int> <int>", "ping", "rest [words...]".
ConsoleCommandTable MakeTable()
{
    // The checks here are EXPECT and not ASSERT because gtest's ASSERT macros return without a
    // value, which a function returning a table can't do.
    ConsoleCommandTable table;
    EXPECT_TRUE(table.Bind("pay", "Pay someone [Who] [Amount]", {eArgumentType::Text, eArgumentType::Int32},
                           [](const ConsoleArguments& _a)
                           { return fmt::format("paid {}:{}", _a.Text(0), _a.Int(1)); }));
    EXPECT_TRUE(table.Bind("pair", "Two numbers", {eArgumentType::Int32, eArgumentType::Int32},
                           [](const ConsoleArguments& _a)
                           { return fmt::format("{}+{}", _a.Int(0), _a.Int(1)); }));
    EXPECT_TRUE(
        table.Bind("ping", "Answers pong", {}, [](const ConsoleArguments&) { return std::string("pong"); }));
    // No argument types are given here, so Run has no count or type to check and the handler takes
    // whatever comes. It reads its words through Text, so 4 and 5 come back as plain text.
    EXPECT_TRUE(table.BindAnyArguments("rest", "Counts its words",
                                       [](const ConsoleArguments& _a)
                                       {
                                           std::string text = fmt::format("{} words", _a.Count());
                                           for (std::size_t i = 0; i < _a.Count(); ++i)
                                               text += fmt::format(" [{}]", _a.Text(i));
                                           return text;
                                       }));
    return table;
}

struct LineCase
{
    const char* Name;
    std::string Line;
    std::string Reply;
};

using TestSupport::PrintTo;

class ConsoleLineTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(ConsoleLineTest, RepliesAsExpected)
{
    // Run is called through a const table, so it has to stay a const member that leaves the
    // bindings alone.
    const ConsoleCommandTable table = MakeTable();
    EXPECT_EQ(table.Run(GetParam().Line), GetParam().Reply);
}

// Replies count arguments from 1 while handlers index from 0: in "pay Ann five" the bad word is
// argument 2, which the handler would read as Int(1). Both ends of the 32-bit range pass, and
// 2147483648, one past the top, is refused rather than wrapped. A closing quote must be followed
// by a blank or the end of the line, so "Ann"x counts as unbalanced. Help puts its own line first
// and then keeps binding order: pay stands before pair, which sorting would reverse.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleLineTest,
    ::testing::Values(
        LineCase{"TypedArguments", "pay Ann 5", "paid Ann:5"},
        LineCase{"BlanksAndTabsSeparate", "  pay\tAnn   -7  ", "paid Ann:-7"},
        LineCase{"QuotedWordKeepsBlanks", "pay \"Ann Lee\" 1", "paid Ann Lee:1"},
        LineCase{"EmptyQuotedWord", "pay \"\" 1", "paid :1"},
        LineCase{"Int32Limits", "pair -2147483648 2147483647", "-2147483648+2147483647"},
        LineCase{"NoArguments", "ping", "pong"}, LineCase{"AnyArgumentsTakesNone", "rest", "0 words"},
        LineCase{"AnyArgumentsTakesMany", "rest a \"b c\" 4 5", "4 words [a] [b c] [4] [5]"},
        LineCase{"TooFewArguments", "pay Ann", "pay takes 2 argument(s) (<text> <int>), got 1"},
        LineCase{"TooManyArguments", "ping now", "ping takes 0 argument(s) (), got 1"},
        LineCase{"NotANumber", "pay Ann five", "Argument 2 of pay must be a 32-bit integer, got \"five\""},
        LineCase{"NumberWithTrailingText", "pair 1 2x",
                 "Argument 2 of pair must be a 32-bit integer, got \"2x\""},
        LineCase{"NumberBeyond32Bits", "pair 2147483648 1",
                 "Argument 1 of pair must be a 32-bit integer, got \"2147483648\""},
        LineCase{"EmptyNumber", "pair \"\" 1", "Argument 1 of pair must be a 32-bit integer, got \"\""},
        LineCase{"UnknownCommand", "jump 1", "Unknown command \"jump\"; type help for the list"},
        LineCase{"CommandNamesAreCaseSensitive", "PING", "Unknown command \"PING\"; type help for the list"},
        LineCase{"EmptyLine", "   ", "Empty command line"},
        LineCase{"OpenQuote", "pay \"Ann 5", "Malformed command line: unbalanced quotes"},
        LineCase{"QuoteRunsIntoText", "pay \"Ann\"x 5", "Malformed command line: unbalanced quotes"},
        LineCase{"Help", "help",
                 "help - Lists the commands\npay <text> <int> - Pay someone [Who] [Amount]\n"
                 "pair <int> <int> - Two numbers\nping - Answers pong\nrest [words...] - Counts its words"}),
    TestSupport::CaseName());

TEST(ConsoleCommandTableTest, RefusesBadBindingsAndKeepsTheFirst)
{
    ConsoleCommandTable table = MakeTable();
    const auto handler = [](const ConsoleArguments&) { return std::string("other"); };
    // One more than three argument types, the largest count bound successfully in this test.
    const std::vector<eArgumentType> four(4, eArgumentType::Text);
    EXPECT_FALSE(table.Bind("ping", "again", {}, handler)) << "a name is bound once";
    EXPECT_FALSE(table.Bind("help", "mine", {}, handler));
    EXPECT_FALSE(table.Bind("", "empty", {}, handler));
    EXPECT_FALSE(table.Bind("two words", "blank", {}, handler));
    EXPECT_FALSE(table.Bind("four", "too many", four, handler));
    // An empty handler is turned down when it is bound, so it can't fail later when the command
    // runs.
    EXPECT_FALSE(table.Bind("none", "no handler", {}, nullptr));
    EXPECT_TRUE(table.Bind("three", "three", {eArgumentType::Text, eArgumentType::Text, eArgumentType::Int32},
                           handler));
    // The refused second binding must not have replaced the first handler, which would show as
    // "other".
    EXPECT_EQ(table.Run("ping"), "pong");
    // Four commands from MakeTable plus "three" make 5. None of the six refused bindings left an
    // entry, and help isn't counted although Run answers it.
    EXPECT_EQ(table.Commands().size(), 5u);
}

TEST(ConsoleCommandTableTest, AFailingCommandRepliesWithItsError)
{
    ConsoleCommandTable table;
    // The return type is spelled out because the body only throws, and the lambda would otherwise
    // be deduced to return void.
    ASSERT_TRUE(table.Bind("boom", "Throws", {},
                           [](const ConsoleArguments&) -> std::string
                           { throw std::runtime_error("no stage"); }));
    // The exception must not leave Run; its what() text becomes the end of the reply.
    EXPECT_EQ(table.Run("boom"), "boom failed: no stage");
}

} // namespace
