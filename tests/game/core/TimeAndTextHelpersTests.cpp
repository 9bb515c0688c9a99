/*
 * Pins the time, currency and text helpers with tables of inputs and expected results, and checks
 * the delayed action on a clock driven by hand. The table tests need no setup and print the
 * failing input. DelayedActionTest resets the global time and scheduler around each test and
 * advances them through Frame(), so a delay passes in simulated frames and not in real time.
 */
#include "core/utilities/CurrencyExtension.h"
#include "core/utilities/StringExtensions.h"
#include "core/utilities/TimeExtensions.h"
#include "core/utilities/Utilities.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using QF::Core::Utilities::CurrencyExtension;
using QF::Core::Utilities::StringExtensions;
using QF::Core::Utilities::TimeExtensions;
using QF::Core::Utilities::Utilities;

namespace
{

TEST(TimeExtensionsTest, PrettyTime)
{
    // Parts that are zero are left out, but the space after "h" and "m" stays, so 60 gives "1m "
    // and 0 gives an empty text. Hours wrap at a day: 26 hours give "2h " with no day part. A
    // negative span carries its sign on each printed part, as in -90, which is -1 minute and -30
    // seconds.
    const std::pair<double, const char*> cases[] = {
        {0, ""},           {59, "59s"},        {60, "1m "},
        {120, "2m "},      {3661, "1h 1m 1s"}, {3909, "1h 5m 9s"},
        {3 * 3600, "3h "}, {26 * 3600, "2h "}, {-90, "-1m -30s"},
        {-3600, "-1h "},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(TimeExtensions::GetPrettyTime(Db::TimeSpan::FromSeconds(seconds)), expected) << seconds;
}

TEST(TimeExtensionsTest, ToMilliSecondsDropsTheFraction)
{
    EXPECT_EQ(TimeExtensions::ToMilliSeconds(0.1f), 100);
    EXPECT_EQ(TimeExtensions::ToMilliSeconds(1.2345f), 1234);
    EXPECT_EQ(TimeExtensions::ToMilliSeconds(2.0009), 2000);
    // -1.5 ms becomes -1, so the fraction is cut towards zero; rounding down would give -2.
    // Likewise 2000.9 gives 2000 and not 2001.
    EXPECT_EQ(TimeExtensions::ToMilliSeconds(-0.0015), -1);
    EXPECT_EQ(TimeExtensions::ToMilliSeconds(std::int32_t{3}), 3000);
}

TEST(CurrencyExtensionTest, SymbolsByExactCode)
{
    // The code must match in full and in case: "usd", "US" and unknown codes give an empty text.
    // CHF is known and has its own code as symbol, which sets it apart from an unknown one.
    const std::pair<const char*, const char*> cases[] = {
        {"CHF", "CHF"}, {"USD", "$"}, {"EUR", "€"}, {"JPY", "¥"}, {"AED", "د.إ"}, {"ZAR", "R"},
        {"TZS", "TSh"}, {"usd", ""},  {"", ""},     {"XXX", ""},  {"US", ""},
    };
    for (const auto& [code, symbol] : cases)
        EXPECT_EQ(CurrencyExtension::GetCurrencySymbol(code), symbol) << code;
}

TEST(StringExtensionsTest, FormatWithFillsEveryPlaceholderAndLeavesOtherBracesAsText)
{
    // Doubled braces become single ones, so "{{0}} is {0}" keeps its first part as the text "{0}".
    // Only the exact form {0} is filled: another index, a format suffix or an unclosed brace stays
    // as written and does not throw. A value that itself reads "{0}" comes out unchanged.
    const struct
    {
        const char* Format;
        const char* Value;
        const char* Expected;
    } cases[] = {
        {"{0} Walk Speed", "+15%", "+15% Walk Speed"},
        {"+%{0} All Profit", "5", "+%5 All Profit"},
        {"{0} and {0}", "x", "x and x"},
        {"no placeholder", "x", "no placeholder"},
        {"", "x", ""},
        {"{{0}} is {0}", "x", "{0} is x"},
        {"a {{ b }} c", "x", "a { b } c"},
        {"{1} {0}", "x", "{1} x"},
        {"{0:F1}", "x", "{0:F1}"},
        {"{", "x", "{"},
        {"}", "x", "}"},
        {"{0", "x", "{0"},
        {"50% off}", "x", "50% off}"},
        {"{0}", "{0}", "{0}"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(StringExtensions::FormatWith(test.Format, test.Value), test.Expected) << test.Format;
}

class DelayedActionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Time::Reset();
        Engine::Scheduler::Reset();
    }
    void TearDown() override
    {
        Engine::Scheduler::Reset();
        Engine::Time::Reset();
    }
    // Time moves first, so both scheduler phases of the frame see the new time.
    void Frame()
    {
        Engine::Time::BeginFrame(Engine::kUnitsPerHeadlessFrame);
        Engine::Scheduler::RunUpdatePhase();
        Engine::Scheduler::RunEndOfFramePhase();
    }
};

TEST_F(DelayedActionTest, RunsAfterTheDelayAndLogsAFailure)
{
    int calls = 0;
    Utilities::DODelayedAction(0.1f, [&] { ++calls; });
    Utilities::DODelayedAction(0.1f, [] { throw std::runtime_error("boom"); });
    // An empty action must pass quietly: the single log line expected below belongs to the action
    // that throws.
    Utilities::DODelayedAction(0.1f, {});

    QF::Tests::LogCapture log;
    // After five frames the 0.1 s are not over; the three further frames take the clock past them.
    // Checking both sides catches an action that runs too early as well as one that never runs.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Engine::Scheduler::ForgottenTaskCount(), 0u);
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_EQ(log.Lines[0].first, Engine::LogType::Exception);
}

} // namespace
