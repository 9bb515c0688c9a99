/*
 * Tests dates, which hold a tick count and a kind, and signed time spans. The table of texts goes
 * through the parser, and accepted ones are written back and compared; the other tests cover
 * arithmetic, comparison and the split of a span into components.
 */
#include "db/DateTime.h"
#include "db/TimeSpan.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace Db;

struct IsoCase
{
    const char* Text;
    bool Parses;
    const char* Written; // nullptr: same as Text
    // A case is named by its text, quoted.
    std::string Name = std::string("\"") + Text + '"';
};

using TestSupport::PrintTo;

class IsoTextTest : public ::testing::TestWithParam<IsoCase>
{
};

TEST_P(IsoTextTest, ReadsAndWritesTheAssetForm)
{
    const auto parsed = DateTime::ParseIso(GetParam().Text);
    ASSERT_EQ(parsed.has_value(), GetParam().Parses);
    if (parsed)
    {
        // Written is given only where the output differs: ".2500" comes back as ".25", without its
        // trailing zeros.
        EXPECT_EQ(parsed->ToIsoString(), GetParam().Written ? GetParam().Written : GetParam().Text);
    }
}

// The refused texts include impossible days, hour 24, a point without digits, eight fraction
// digits where seven are accepted, a numeric offset and a space in place of "T".
INSTANTIATE_TEST_SUITE_P(
    Cases, IsoTextTest,
    ::testing::Values(
        IsoCase{"0001-01-01T00:00:00", true, nullptr}, IsoCase{"9999-12-31T23:59:59.9999999Z", true, nullptr},
        IsoCase{"2024-02-29T12:30:05L", true, nullptr},
        IsoCase{"2023-06-15T10:30:00.2500Z", true, "2023-06-15T10:30:00.25Z"},
        IsoCase{"2023-02-29T00:00:00", false, nullptr}, IsoCase{"2024-04-31T00:00:00", false, nullptr},
        IsoCase{"2024-01-01T24:00:00", false, nullptr}, IsoCase{"2024-01-01T00:00:00.", false, nullptr},
        IsoCase{"2024-01-01T00:00:00.12345678", false, nullptr},
        IsoCase{"2024-01-01T00:00:00+01:00", false, nullptr}, IsoCase{"2024-01-01 00:00:00", false, nullptr},
        IsoCase{"", false, nullptr}));

TEST(DateTimeTest, KeepsItsKindAndComparesTicks)
{
    const DateTime local = *DateTime::FromParts(2024, 3, 1, 23, 59, 0, eDateTimeKind::Local);
    const DateTime next = local.AddMinutes(1);
    EXPECT_EQ(next.Kind(), eDateTimeKind::Local);
    // One minute after 23:59 on the 1st is 00:00 on the 2nd.
    EXPECT_EQ(next.Day(), 2);
    EXPECT_EQ(next.Hour(), 0);
    EXPECT_EQ((next - local).TotalMinutes(), 1.0);
    // Equality ignores the kind: equal ticks are enough.
    EXPECT_EQ(DateTime(local.Ticks(), eDateTimeKind::Utc), local);
    EXPECT_LT(local, next);
    // Going below the minimum stops at the minimum.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
}

TEST(TimeSpanTest, ComponentsKeepTheSign)
{
    const TimeSpan span = TimeSpan::FromSeconds(-90);
    // -90 seconds split into -1 minute and -30 seconds, so both parts carry the sign.
    EXPECT_EQ(span.Minutes(), -1);
    EXPECT_EQ(span.Seconds(), -30);
    EXPECT_EQ(TimeSpan::FromHours(26).Days(), 1);
    EXPECT_EQ(TimeSpan::FromHours(26).Hours(), 2);
    // 0.0005 seconds are 5000 ticks, which makes a tick 100 nanoseconds.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), 5000);
}

} // namespace
