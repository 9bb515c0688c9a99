/*
 * Checks an arbitrary-size integer in its three outside forms: length-prefixed bytes, decimal text
 * and double. Expected values too large or too varied for a literal are built by Big, apart from
 * the parser under test. Where a result comes back through a reference, the variable starts from a
 * known value, so the test can tell a written result from an untouched one.
 */
#include "db/BigInteger.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using Db::BigInteger;
namespace BigInt = Db::BigInt;

// Uses the type's own base-10 constructor, so a fault in FromString cannot change the expected
// value along with the result.
BigInteger Big(const char* _decimal)
{
    return BigInteger(_decimal, 10);
}

struct BytesCase
{
    const char* Value;
    std::vector<std::uint8_t> Bytes;
    // A case is named by its value.
    const char* Name = Value;
};

using TestSupport::PrintTo;

// Four bytes of little-endian length, then the value in two's complement, lowest byte first. 128
// needs a second byte 00, because 80 alone is -128; -129 is ff7f and is written 7f ff.
const BytesCase kBytesCases[] = {
    {"0", {0x01, 0, 0, 0, 0x00}},
    {"1", {0x01, 0, 0, 0, 0x01}},
    {"127", {0x01, 0, 0, 0, 0x7f}},
    {"128", {0x02, 0, 0, 0, 0x80, 0x00}},
    {"255", {0x02, 0, 0, 0, 0xff, 0x00}},
    {"256", {0x02, 0, 0, 0, 0x00, 0x01}},
    {"-1", {0x01, 0, 0, 0, 0xff}},
    {"-128", {0x01, 0, 0, 0, 0x80}},
    {"-129", {0x02, 0, 0, 0, 0x7f, 0xff}},
    {"-256", {0x02, 0, 0, 0, 0x00, 0xff}},
    {"-32769", {0x03, 0, 0, 0, 0xff, 0x7f, 0xff}},
    {"1000000000000000000000000000000",
     {0x0d, 0, 0, 0, 0x00, 0x00, 0x00, 0x40, 0xea, 0xed, 0x74, 0x46, 0xd0, 0x9c, 0x2c, 0x9f, 0x0c}},
    {"-1000000000000000000000000000000",
     {0x0d, 0, 0, 0, 0x00, 0x00, 0x00, 0xc0, 0x15, 0x12, 0x8b, 0xb9, 0x2f, 0x63, 0xd3, 0x60, 0xf3}},
};

class BigIntegerBytes : public testing::TestWithParam<BytesCase>
{
};

TEST_P(BigIntegerBytes, WritesShortestFormAndReadsItBack)
{
    const auto& c = GetParam();
    EXPECT_EQ(BigInt::ToBytes(Big(c.Value)), c.Bytes);
    BigInteger read = 99;
    std::size_t consumed = 0;
    ASSERT_TRUE(BigInt::FromBytes(c.Bytes, read, &consumed));
    EXPECT_EQ(read, Big(c.Value));
    EXPECT_EQ(consumed, c.Bytes.size());
    EXPECT_EQ(BigInt::ToString(read), c.Value);
    EXPECT_EQ(BigInt::FromString(c.Value), read);
}

INSTANTIATE_TEST_SUITE_P(Vectors, BigIntegerBytes, testing::ValuesIn(kBytesCases));

TEST(BigInteger, ReadsEmptyAndNonMinimalForms)
{
    // The reader accepts more than the shortest form: length 0 is zero, and ff ff is -1 although
    // one ff would do.
    const struct
    {
        std::vector<std::uint8_t> Bytes;
        const char* Value;
    } cases[] = {
        {{0x00, 0, 0, 0}, "0"},
        {{0x02, 0, 0, 0, 0xff, 0xff}, "-1"},
        {{0x04, 0, 0, 0, 0x01, 0x00, 0x00, 0x00}, "1"},
        {{0x01, 0, 0, 0, 0x05, 0xAA, 0xBB}, "5"}, // bytes after the value are not read
    };
    for (const auto& c : cases)
    {
        BigInteger read = 42;
        ASSERT_TRUE(BigInt::FromBytes(c.Bytes, read));
        EXPECT_EQ(read, Big(c.Value));
    }
}

TEST(BigInteger, RejectsTruncatedBytesAndKeepsTheValue)
{
    // The length is itself cut short, or promises more bytes than follow: ff ff ff 7f claims
    // 2147483647 bytes and has none.
    const std::vector<std::uint8_t> cases[] = {{},
                                               {0x01},
                                               {0x01, 0, 0},
                                               {0x01, 0, 0, 0},
                                               {0x03, 0, 0, 0, 0x01, 0x02},
                                               {0xff, 0xff, 0xff, 0xff, 0x01},
                                               {0xff, 0xff, 0xff, 0x7f}};
    for (const auto& bytes : cases)
    {
        BigInteger read = 42;
        EXPECT_FALSE(BigInt::FromBytes(bytes, read));
        EXPECT_EQ(read, 42);
    }
}

struct TextCase
{
    const char* Text;
    const char* Value;
};

// An exponent is accepted when the result is whole: 1500e-2 is 15, but 15e-1 would be 1.5 and
// gives 0. Two sign marks, as in (-5) or -5-, give 0 as well. Literals are split after \xA4
// because a hex escape takes in the hex digits that follow, so "\xA45" would be read as one
// escape.
const TextCase kTextCases[] = {
    {"", "0"},
    {"abc", "0"},
    {"12.5", "0"},
    {" -42 ", "-42"},
    {"(7)", "-7"},
    {"1,000", "1000"},
    {"1e3", "1000"},
    {"1E+3", "1000"},
    {"1.5e1", "15"},
    {"1500e-2", "15"},
    {"15e-1", "0"},
    {"42-", "-42"},
    {"+42", "42"},
    {"12.000", "12"},
    {"\xC2\xA4"
     "5",
     "5"},
    {"-\xC2\xA4"
     "5",
     "-5"},
    {"5\xC2\xA4", "5"},
    {"(\xC2\xA4"
     "1,234.00)",
     "-1234"},
    {"007", "7"},
    {"-0", "0"},
    {"1000000000000000000000000000000", "1000000000000000000000000000000"},
    {"1e30", "1000000000000000000000000000000"},
    {"0e999999999999", "0"},
    {"1e999999999999", "0"},
    {"--5", "0"},
    {"-5-", "0"},
    {"(-5)", "0"},
    {"(5", "0"},
    {",5", "0"},
    {"5 5", "0"},
    {"1e", "0"},
    {".", "0"},
    {"-", "0"},
    {"0x10", "0"},
};

TEST(BigInteger, FromStringIsLenientAndGivesZeroOnBadText)
{
    for (const auto& c : kTextCases)
    {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(BigInt::FromString(c.Text), Big(c.Value));
    }
}

TEST(BigInteger, TryParseTellsBadTextFromZero)
{
    BigInteger value = 3;
    EXPECT_TRUE(BigInt::TryParse("0", value));
    EXPECT_EQ(value, 0);
    value = 3;
    // FromString would give 0 here as for "0"; the return value tells the two apart, and the
    // failed parse leaves 3 in place.
    EXPECT_FALSE(BigInt::TryParse("zero", value));
    EXPECT_EQ(value, 3);
}

TEST(BigInteger, ToStringNeverGroups)
{
    EXPECT_EQ(BigInt::ToString(Big("-1234567890123")), "-1234567890123");
    EXPECT_EQ(BigInt::ToString(0), "0");
}

TEST(BigInteger, DoubleConversionsTruncate)
{
    EXPECT_EQ(BigInt::FromDouble(2.9), 2);
    EXPECT_EQ(BigInt::FromDouble(-2.9), -2);
    EXPECT_EQ(BigInt::FromDouble(1e20), Big("100000000000000000000"));
    EXPECT_EQ(BigInt::FromDouble(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(BigInt::FromDouble(std::numeric_limits<double>::infinity()), 0);
    EXPECT_DOUBLE_EQ(BigInt::ToDouble(Big("-123456789")), -123456789.0);
    EXPECT_DOUBLE_EQ(BigInt::ToDouble(Big("1000000000000000000000000000000")), 1e30);
    BigInteger huge;
    // 2^1024 is the first power of two past the range of double and becomes infinity. 2^1024 - 1
    // is cut to its top 53 bits, which gives the largest finite double; rounding to nearest would
    // give infinity.
    mpz_ui_pow_ui(huge.get_mpz_t(), 2, 1024);
    EXPECT_EQ(BigInt::ToDouble(huge), std::numeric_limits<double>::infinity());
    EXPECT_EQ(BigInt::ToDouble(-huge), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(BigInt::ToDouble(huge - 1), std::numeric_limits<double>::max());
}

} // namespace
