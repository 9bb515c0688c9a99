/*
 * Pins down how numbers become short display text and how text and other types become big
 * integers, mostly through tables of inputs and expected results. Formatting and reading of big
 * integers are tied to one suffix table, so a suffix must mean the same power of a thousand in
 * both directions. Input that cannot be converted is expected to give zero and one log line, which
 * a local capture counts. The float cases also fix how rounding, negative zero, NaN and the
 * infinities are shown.
 */
#include "core/utilities/BigIntegerExtensions.h"
#include "core/utilities/FloatExtensions.h"
#include "core/utilities/IntExtensions.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <string>

using QF::Core::Utilities::BigIntegerExtensions;
using QF::Core::Utilities::FloatExtensions;
using QF::Core::Utilities::IntExtensions;

namespace
{

// Computed in integers by GMP, so even 10^400, far beyond the range of double, is exact.
Db::BigInteger Pow10(unsigned long _exponent)
{
    Db::BigInteger value;
    mpz_ui_pow_ui(value.get_mpz_t(), 10, _exponent);
    return value;
}

struct PrettyCase
{
    Db::BigInteger Value;
    const char* Expected;
};

TEST(BigIntegerExtensionsTest, PrettyValueAcrossSuffixBoundaries)
{
    // The suffix is chosen before rounding: 999'999 / 1000 = 999.999 rounds to 1000 and keeps its
    // K instead of becoming 1M. From 10^84 on there is no further suffix, so the number before aw
    // grows; a longer suffix table would change those cases.
    const PrettyCase cases[] = {
        {0, "0"},
        {1, "1"},
        {999, "999"},
        {1000, "1K"},
        {1234, "1.23K"},
        {1999, "2K"},
        {-2500, "-2.5K"},
        {999'999, "1000K"},
        {1'000'000, "1M"},
        {1'234'560, "1.23M"},
        {Pow10(9), "1B"},
        {Pow10(12), "1T"},
        {Pow10(15), "1aa"},
        {Pow10(15) * 12'345 / 10'000, "1.23aa"},
        {Pow10(18), "1ab"},
        {Pow10(78), "1av"},
        {Pow10(81), "1aw"},
        {-Pow10(81) * 15, "-15aw"},
        {Pow10(84), "1000aw"},
        {Pow10(87), "1000000aw"},
    };
    for (const PrettyCase& c : cases)
        EXPECT_EQ(BigIntegerExtensions::GetPrettyValue(c.Value), c.Expected) << Db::BigInt::ToString(c.Value);

    // Beyond the range of double the amount shows as the largest double, never as "inf".
    const std::string huge = BigIntegerExtensions::GetPrettyValue(-Pow10(400));
    // Even divided by 10^81 the amount is 10^319, still too large for a double, so the limit
    // applies to the scaled number. Only the leading digits are compared.
    EXPECT_EQ(huge.rfind("-1797693134862", 0), 0u) << huge;
    EXPECT_EQ(huge.substr(huge.size() - 2), "aw");
}

TEST(BigIntegerExtensionsTest, EverySuffixStandsForItsPowerOfThousand)
{
    // Index i stands for 10^(3i): i = 5 gives 10^15, shown as 1aa. A suffix listed twice would
    // fail here, since reading it back can give only one of the two powers.
    for (std::size_t i = 1; i < BigIntegerExtensions::BigIntegerSuffix.size(); ++i)
    {
        const std::string suffix(BigIntegerExtensions::BigIntegerSuffix[i]);
        EXPECT_EQ(BigIntegerExtensions::GetPrettyValue(Pow10(3 * i)), "1" + suffix);
        EXPECT_EQ(BigIntegerExtensions::GetValue(7, suffix), Pow10(3 * i) * 7);
    }
}

TEST(BigIntegerExtensionsTest, GetValueWithUnlistedSuffixLogsAndGivesZero)
{
    QF::Tests::LogCapture log;
    EXPECT_EQ(BigIntegerExtensions::GetValue(5, "M"), 5'000'000);
    EXPECT_EQ(BigIntegerExtensions::GetValue(5, ""), 5);
    // One step past aw, the last suffix the formatting cases reach. The single log line also
    // proves that the empty suffix is accepted without complaint.
    EXPECT_EQ(BigIntegerExtensions::GetValue(5, "ax"), 0);
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_EQ(log.Lines[0].first, Engine::LogType::Error);
    EXPECT_EQ(log.Lines[0].second, "Unsupported suffix for conversion to BigInteger: ax");
}

TEST(BigIntegerExtensionsTest, ToBigIntegerByType)
{
    // Fractions are cut toward zero; rounding down would turn -2.9 into -3.
    EXPECT_EQ(BigIntegerExtensions::ToBigInteger(2.9f), 2);
    EXPECT_EQ(BigIntegerExtensions::ToBigInteger(-2.9f), -2);
    EXPECT_EQ(BigIntegerExtensions::ToBigInteger(std::any(Pow10(30))), Pow10(30));
    EXPECT_EQ(BigIntegerExtensions::ToBigInteger(std::any(std::int32_t{-7})), -7);
    EXPECT_EQ(BigIntegerExtensions::ToBigInteger(std::any(std::numeric_limits<std::int64_t>::max())),
              Db::BigInt::FromString("9223372036854775807"));
    EXPECT_EQ(BigIntegerExtensions::ToBigInteger(std::any(std::int16_t{300})), 300);
    // Must be read as the number 255, not as a character or as -1.
    EXPECT_EQ(BigIntegerExtensions::ToBigInteger(std::any(std::uint8_t{255})), 255);
    EXPECT_EQ(BigIntegerExtensions::ToBigInteger(std::any(-3.99)), -3);
    // These 21 digits do not fit in 64 bits, so the text has to be parsed straight into a big
    // integer.
    EXPECT_EQ(BigIntegerExtensions::ToBigInteger(std::any(std::string("123456789012345678901"))),
              Db::BigInt::FromString("123456789012345678901"));

    QF::Tests::LogCapture log;
    // A bool is refused although C++ would convert it to an integer, because the type held in the
    // std::any decides.
    EXPECT_EQ(BigIntegerExtensions::ToBigInteger(std::any(true)), 0);
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_EQ(log.Lines[0].second.rfind("Unsupported type for conversion to BigInteger: ", 0), 0u);
}

TEST(BigIntegerExtensionsTest, LerpMovesInThousandthsAndClamps)
{
    // A factor of 0.5 counts as 500 thousandths: 7 * 500 / 1000 = 3.5 is cut to 3, and -7 gives
    // -3. Factors outside 0 to 1 end at the nearer bound.
    EXPECT_EQ(BigIntegerExtensions::Lerp(0, 1000, 0.5), 500);
    EXPECT_EQ(BigIntegerExtensions::Lerp(0, 7, 0.5), 3);
    EXPECT_EQ(BigIntegerExtensions::Lerp(0, -7, 0.5), -3);
    EXPECT_EQ(BigIntegerExtensions::Lerp(10, 20, -1.0), 10);
    EXPECT_EQ(BigIntegerExtensions::Lerp(10, 20, 2.0), 20);
    EXPECT_EQ(BigIntegerExtensions::Lerp(0, Pow10(40), 0.25), Pow10(40) / 4);
}

TEST(IntExtensionsTest, PrettyValue)
{
    // Negative values are not shortened here, unlike big integers, where -2500 becomes -2.5K. The
    // largest value, 2147483647, is 2.147 billion and rounds up to 2.15B.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {999'999, "1000K"},
        {1'000'000, "1M"},
        {std::numeric_limits<std::int32_t>::max(), "2.15B"},
        {-5000, "-5000"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(IntExtensions::GetPrettyValue(value), expected) << value;
}

TEST(FloatExtensionsTest, TwoDecimalsAndPercentages)
{
    // -0.004 rounds to zero and must lose its sign, so no "-0" is shown.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},   {2.0, "2"},   {1.5, "1.5"},  {1.234, "1.23"},  {1.236, "1.24"},
        {1.999, "2"}, {0.004, "0"}, {-0.004, "0"}, {-2.75, "-2.75"}, {12345.678, "12345.68"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FloatExtensions::ToTwoDecimals(value), expected) << value;

    EXPECT_FLOAT_EQ(FloatExtensions::PercentageOf(1.0f, 4.0f), 25.0f);
    // A total of zero gives 0 instead of the infinity that the division would produce.
    EXPECT_FLOAT_EQ(FloatExtensions::PercentageOf(1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(FloatExtensions::ToPercent(0.35f), 35.0f);
}

TEST(FloatExtensionsTest, GeneralFormKeepsSevenDigitsOfAFloatAndFifteenOfADouble)
{
    // 30.0000019 as a float: the seven digits hide the representation error.
    const float scaled = 0.3f * 100.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // Eight digits are one too many, so 12345678 is rounded and takes an exponent. Small values
    // switch between 0.0001 and 0.00001, and the exponent has at least two digits.
    const std::pair<float, const char*> floats[] = {
        {2.0f, "2"},
        {1.5f, "1.5"},
        {scaled, "30"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {-2.25f, "-2.25"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {nan, "NaN"},
        {infinity, "Infinity"},
        {-infinity, "-Infinity"},
    };
    for (const auto& [value, expected] : floats)
        EXPECT_EQ(FloatExtensions::ToGeneral(value), expected) << expected;

    // Fifteen digits hide the error in 0.1 + 0.2, but a float widened to double shows its own: the
    // value printed as 30 above becomes 30.0000019073486. Passing a float as a double therefore
    // changes the text.
    const std::pair<double, const char*> doubles[] = {
        {2.0, "2"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-1.5e-7, "-1.5E-07"},
        {static_cast<double>(scaled), "30.0000019073486"},
    };
    for (const auto& [value, expected] : doubles)
        EXPECT_EQ(FloatExtensions::ToGeneral(value), expected) << expected;
}

} // namespace
