/*
 * Checks encoding and decoding against fixed pairs, then by round trips, and last that malformed
 * text is refused with a message naming the reason.
 */
#include "db/Base64.h"

#include <gtest/gtest.h>

namespace
{

std::vector<std::uint8_t> Bytes(std::string_view _s)
{
    return {_s.begin(), _s.end()};
}

struct EncodeCase
{
    const char* Plain;
    const char* Encoded;
};

// The standard test vectors, plus bytes that use "+" and "/".
const EncodeCase kEncodeCases[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xfb\xff\xbf", "+/+/"},
};

TEST(Base64, EncodesAndDecodesStandardVectors)
{
    for (const auto& c : kEncodeCases)
    {
        SCOPED_TRACE(c.Encoded);
        EXPECT_EQ(Db::Base64Encode(Bytes(c.Plain)), c.Encoded);
        const auto decoded = Db::Base64Decode(c.Encoded);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, Bytes(c.Plain));
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryLength)
{
    std::vector<std::uint8_t> bytes;
    // Covers lengths 0 to 259. As 37 is odd, i * 37 + 11 modulo 256 takes each byte value once in
    // 256 steps; i = 7 gives 270, stored as 14.
    for (int i = 0; i < 260; ++i)
    {
        const auto decoded = Db::Base64Decode(Db::Base64Encode(bytes));
        ASSERT_TRUE(decoded);
        ASSERT_EQ(*decoded, bytes);
        bytes.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    }
}

struct BadCase
{
    const char* Text;
    const char* Why;
};

// In "Zh==", h stands for 33, binary 100001. Its low four bits lie past the one decoded byte and
// must be zero, as they are for g, 32, in "Zg==".
const BadCase kBadCases[] = {
    {"Zg=", "length"},       {"Zm9vY", "length"},     {"Zm9v\n", "length"},      {"Zm-v", "character"},
    {"Zm9v Zg==", "length"}, {"Z===", "character"},   {"Zg==Zm9v", "character"}, {"=Zm9", "character"},
    {"Zh==", "unused bits"}, {"Zm9=", "unused bits"},
};

TEST(Base64, RejectsMalformedTextWithAReason)
{
    for (const auto& c : kBadCases)
    {
        SCOPED_TRACE(c.Text);
        std::string error;
        EXPECT_FALSE(Db::Base64Decode(c.Text, &error));
        EXPECT_NE(error.find(c.Why), std::string::npos) << error;
    }
}

} // namespace
