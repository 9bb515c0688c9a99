/*
 * Pins the forms of a 128-bit id: two 64-bit halves, 16 bytes and 22 characters of text. One table
 * of known ids is converted in both directions, and a second lists texts that must be refused. A
 * refused text parses to the empty id, which is also what the valid text of the empty id gives, so
 * a caller can't tell the two apart by the result.
 */
#include "db/DatabaseId.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace
{

using Db::DatabaseId;

struct IdCase
{
    const char* Name;
    DatabaseId Id;
    const char* Text;
    // An initialiser with fewer than 16 bytes leaves the rest zero, as in the cases Empty and One.
    std::array<std::uint8_t, 16> Bytes;
};

using TestSupport::PrintTo;

// The low byte of the first half comes first: {1, 0} starts with byte 0x01. The text is base64 of
// the bytes without padding, so 0x01 becomes "AQ" and the zero bytes become "A".
const IdCase kIdCases[] = {
    {.Name = "Empty", .Id = {0, 0}, .Text = "AAAAAAAAAAAAAAAAAAAAAA", .Bytes = {}},
    {.Name = "One", .Id = {1, 0}, .Text = "AQAAAAAAAAAAAAAAAAAAAA", .Bytes = {0x01}},
    {.Name = "SlotMarker",
     .Id = {0x4847F1452568D897, 0xC7DCFCCD845249AE},
     .Text = "l9hoJUXxR0iuSVKEzfzcxw",
     .Bytes = {0x97, 0xd8, 0x68, 0x25, 0x45, 0xf1, 0x47, 0x48, 0xae, 0x49, 0x52, 0x84, 0xcd, 0xfc, 0xdc,
               0xc7}},
    {.Name = "CurrencyTable",
     .Id = {0x42231FF204F14D8E, 0x23808200EA7EA49C},
     .Text = "jk3xBPIfI0KcpH7qAIKAIw",
     .Bytes = {0x8e, 0x4d, 0xf1, 0x04, 0xf2, 0x1f, 0x23, 0x42, 0x9c, 0xa4, 0x7e, 0xea, 0x00, 0x82, 0x80,
               0x23}},
    {.Name = "CurrencyBalanceTable",
     .Id = {0x49D152962B4DE583, 0x3980E9C40EB62DAD},
     .Text = "g+VNK5ZS0UmtLbYOxOmAOQ",
     .Bytes = {0x83, 0xe5, 0x4d, 0x2b, 0x96, 0x52, 0xd1, 0x49, 0xad, 0x2d, 0xb6, 0x0e, 0xc4, 0xe9, 0x80,
               0x39}},
    {.Name = "AmountColumn",
     .Id = {0x4421CD8A4140A813, 0x8D7F90779FFAFE9A},
     .Text = "E6hAQYrNIUSa/vqfd5B/jQ",
     .Bytes = {0x13, 0xa8, 0x40, 0x41, 0x8a, 0xcd, 0x21, 0x44, 0x9a, 0xfe, 0xfa, 0x9f, 0x77, 0x90, 0x7f,
               0x8d}},
};

class DatabaseIdForms : public testing::TestWithParam<IdCase>
{
};

TEST_P(DatabaseIdForms, BytesAndTextBothWays)
{
    const IdCase& c = GetParam();
    EXPECT_EQ(c.Id.ToBytes(), c.Bytes);
    EXPECT_EQ(DatabaseId::FromBytes(c.Bytes.data()), c.Id);
    EXPECT_EQ(c.Id.ToString(), c.Text);
    EXPECT_EQ(DatabaseId::Parse(c.Text), c.Id);
}

INSTANTIATE_TEST_SUITE_P(Vectors, DatabaseIdForms, testing::ValuesIn(kIdCases), TestSupport::CaseName());

struct BadTextCase
{
    const char* Name;
    const char* Text;
};

// Length, alphabet and spare bits are all checked. 22 characters carry 132 bits for an id of 128,
// so the last four must be zero; the final "B" in UnusedBitsSet sets one of them.
const BadTextCase kBadTexts[] = {
    {"EmptyText", ""},
    {"TwentyOneCharacters", "AQAAAAAAAAAAAAAAAAAAA"},
    {"TwentyThreeCharacters", "AQAAAAAAAAAAAAAAAAAAAAA"},
    {"FullBase64WithPadding", "AQAAAAAAAAAAAAAAAAAAAA=="},
    {"NonBase64Character", "AQAAAAAAAAAAAAAAAAAA-A"},
    {"PaddingInside", "AQAAAAAAAAAAAAAAAAAAA="},
    {"UnusedBitsSet", "AQAAAAAAAAAAAAAAAAAAAB"},
};

class DatabaseIdBadText : public testing::TestWithParam<BadTextCase>
{
};

TEST_P(DatabaseIdBadText, ParsesAsEmptyId)
{
    EXPECT_TRUE(DatabaseId::Parse(GetParam().Text).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Texts, DatabaseIdBadText, testing::ValuesIn(kBadTexts), TestSupport::CaseName());

TEST(DatabaseId, OrderAndEqualityUseBothHalves)
{
    // The first half decides, and the second counts only when the first halves are equal.
    EXPECT_LT(DatabaseId(1, 5), DatabaseId(2, 0));
    EXPECT_LT(DatabaseId(1, 5), DatabaseId(1, 6));
    EXPECT_NE(DatabaseId(1, 5), DatabaseId(5, 1));
    EXPECT_TRUE(DatabaseId().IsEmpty());
    // One non-zero half is enough to make an id non-empty.
    EXPECT_FALSE(DatabaseId(0, 1).IsEmpty());
}

TEST(DatabaseId, NewRandomIdsAreDistinctNonEmptyAndRoundTripAsText)
{
    std::unordered_set<DatabaseId> seen;
    for (int i = 0; i < 1000; ++i)
    {
        const DatabaseId id = DatabaseId::NewRandom();
        ASSERT_FALSE(id.IsEmpty());
        ASSERT_EQ(DatabaseId::Parse(id.ToString()), id);
        // insert reports false for an id already in the set, so a single repeat fails the test.
        ASSERT_TRUE(seen.insert(id).second);
    }
}

} // namespace
