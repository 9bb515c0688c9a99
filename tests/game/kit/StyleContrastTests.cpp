#include "support/CaseName.h"

#include "game/kit/Style.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

namespace Style = QF::Game::Kit::Style;

// Every pair of text and background the style table defines reads at 4.5:1 or better.
TEST(StyleTextPairs, EveryPairReadsAtFourAndAHalfToOne)
{
    ASSERT_FALSE(Style::kTextPairs.empty());
    for (const Style::TextPair& pair : Style::kTextPairs)
        EXPECT_GE(Style::Contrast(pair.Text, pair.Background), Style::kMinimumContrast) << pair.Use;
}

// A button face gets the text of its pair; a face no pair names gets the better of the two text colours.
TEST(StyleTextPairs, AFaceTakesTheTextOfItsPair)
{
    EXPECT_EQ(Style::TextOn(Style::kPrimary), Style::kTextOnDark);
    EXPECT_EQ(Style::TextOn(Style::kSecondary), Style::kTextOnLight) << "white on amber is 2.2:1";
    EXPECT_EQ(Style::TextOn(Style::kDanger), Style::kTextOnDark);
    EXPECT_EQ(Style::TextOn(Style::kDisabled), Style::kTextOnLight);
    EXPECT_EQ(Style::TextOn(Style::kMessageBand), Style::kTextOnDark);
    EXPECT_EQ(Style::TextOn(Style::Hex(0xF7D54A)), Style::kTextOnLight) << "a light face outside the table";
    EXPECT_EQ(Style::TextOn(Style::Hex(0x4B4B6B)), Style::kTextOnDark) << "a dark face outside the table";
}

struct RatioCase
{
    const char* Name;
    std::uint32_t Text;
    std::uint32_t Background;
    float Ratio; // from the contrast formula by hand (relative luminances of the sRGB channels)
};

using TestSupport::PrintTo;

class StyleContrast : public ::testing::TestWithParam<RatioCase>
{
};

TEST_P(StyleContrast, IsTheRatioOfTheRelativeLuminances)
{
    const RatioCase& c = GetParam();
    EXPECT_NEAR(Style::Contrast(Style::Hex(c.Text), Style::Hex(c.Background)), c.Ratio, 0.05f);
    EXPECT_NEAR(Style::Contrast(Style::Hex(c.Background), Style::Hex(c.Text)), c.Ratio, 0.05f)
        << "the order does not matter";
}

INSTANTIATE_TEST_SUITE_P(
    Style, StyleContrast,
    ::testing::Values(
        RatioCase{.Name = "WhiteOnBlack", .Text = 0xFFFFFF, .Background = 0x000000, .Ratio = 21.0f},
        RatioCase{.Name = "Same", .Text = 0x777777, .Background = 0x777777, .Ratio = 1.0f},
        RatioCase{.Name = "WhiteOnPrimaryGreen", .Text = 0xFFFFFF, .Background = 0x25854C, .Ratio = 4.62f},
        RatioCase{.Name = "WhiteOnTheOldGreen", .Text = 0xFFFFFF, .Background = 0x3CB371, .Ratio = 2.67f},
        RatioCase{.Name = "DarkOnAmber", .Text = 0x3A2E22, .Background = 0xF0A030, .Ratio = 6.13f},
        RatioCase{.Name = "WhiteOnDanger", .Text = 0xFFFFFF, .Background = 0xC0392B, .Ratio = 5.44f},
        RatioCase{
            .Name = "WhiteOnTheBadgeRedOfTheLook", .Text = 0xFFFFFF, .Background = 0xE53935, .Ratio = 4.23f}),
    TestSupport::CaseName());

} // namespace
