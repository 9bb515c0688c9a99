/*
 * Checks that a gradient blends its neighbouring colour keys at a given time and keeps its key
 * list sorted, with one key per time. A table of points runs through one parameterised test that
 * evaluates the gradient and compares the result channel by channel. A separate test edits the
 * keys through SetKey and reads the list back.
 */
#include "engine/fx/Gradient.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Engine::Gradient;
using Engine::UI::Color;

constexpr float kTolerance = 1e-5f;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
// Alpha 0 here, against 1 in the other two colours, lets a case see alpha being blended.
constexpr Color kClearBlue{0, 0, 1, 0};

struct GradientPoint
{
    const char* name;
    Gradient gradient;
    float time;
    Color expected;
};

using TestSupport::PrintTo;

// Keys given out of order: the gradient sorts them.
const Gradient kThreeKeys{{1.0f, kClearBlue}, {0.2f, kRed}, {0.6f, kGreen}};

// Times outside the keys hold the nearest key's colour. NaN counts as 0, which lies before the
// first key at 0.2 and so gives red.
const GradientPoint kPoints[] = {
    {.name = "NoKeysIsWhite", .gradient = {}, .time = 0.5f, .expected = {1, 1, 1, 1}},
    {.name = "OneKeyEverywhere", .gradient = {{0.5f, kGreen}}, .time = 0.9f, .expected = kGreen},
    {.name = "BeforeTheFirstKey", .gradient = kThreeKeys, .time = 0.1f, .expected = kRed},
    {.name = "OnAKey", .gradient = kThreeKeys, .time = 0.6f, .expected = kGreen},
    // A quarter of the way from 0.2 to 0.6.
    {.name = "BetweenTwoKeys", .gradient = kThreeKeys, .time = 0.3f, .expected = {0.75f, 0.25f, 0, 1}},
    // Alpha blends with the colour: halfway from 0.6 to 1.
    {.name = "AlphaBlendsToo", .gradient = kThreeKeys, .time = 0.8f, .expected = {0, 0.5f, 0.5f, 0.5f}},
    {.name = "AboveOneIsTheLastKey", .gradient = kThreeKeys, .time = 1.5f, .expected = kClearBlue},
    {.name = "BelowZeroIsTheFirstKey", .gradient = kThreeKeys, .time = -0.01f, .expected = kRed},
    {.name = "NaNReadsAsZero", .gradient = kThreeKeys, .time = std::nanf(""), .expected = kRed},
};

class GradientEvaluateTest : public ::testing::TestWithParam<GradientPoint>
{
};

TEST_P(GradientEvaluateTest, GivesTheBlendOfItsNeighbouringKeys)
{
    const GradientPoint& point = GetParam();
    const Color color = point.gradient.Evaluate(point.time);
    EXPECT_NEAR(color.r, point.expected.r, kTolerance);
    EXPECT_NEAR(color.g, point.expected.g, kTolerance);
    EXPECT_NEAR(color.b, point.expected.b, kTolerance);
    EXPECT_NEAR(color.a, point.expected.a, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Gradient, GradientEvaluateTest, ::testing::ValuesIn(kPoints),
                         TestSupport::CaseName());

TEST(GradientKeysTest, AKeyAtAnExistingTimeReplacesItAndTimesAreClamped)
{
    Gradient gradient{{0.0f, kRed}, {1.0f, kGreen}};
    gradient.SetKey({0.0f, kClearBlue});
    // Time 2 is clamped to 1, where a key already exists, so green is replaced by red and the
    // count stays at two.
    gradient.SetKey({2.0f, kRed});
    ASSERT_EQ(gradient.keys().size(), 2u);
    EXPECT_EQ(gradient.keys()[0].color, kClearBlue);
    EXPECT_EQ(gradient.keys()[1].time, 1.0f);
    EXPECT_EQ(gradient.keys()[1].color, kRed);
}

} // namespace
