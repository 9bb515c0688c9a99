/*
 * Checks the tolerant float comparison and the unclamped spherical interpolation of vectors
 * against values worked out by hand. Both are table-driven: a row holds the inputs and the
 * expected result, and one test body runs for each row. Opposite vectors have a test of their own,
 * because their path is not unique and no single expected vector can be given.
 */
#include "engine/Math.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace
{

struct ApproximatelyCase
{
    const char* name;
    float a;
    float b;
    // The answer for both argument orders. The tolerance shrinks with the values, so 0 and 1e-6
    // are unequal although their gap is tiny in absolute terms.
    bool equal;
};

using TestSupport::PrintTo;

class Approximately : public ::testing::TestWithParam<ApproximatelyCase>
{
};

TEST_P(Approximately, ComparesWithinTheRelativeTolerance)
{
    const ApproximatelyCase& c = GetParam();
    // Qualified because the fixture class has the same name, which would otherwise hide the
    // function here.
    EXPECT_EQ(Engine::Approximately(c.a, c.b), c.equal);
    // A tolerance scaled by only one of the arguments could give a different answer once they are
    // swapped.
    EXPECT_EQ(Engine::Approximately(c.b, c.a), c.equal) << "symmetric";
}

// 1e-6 of 1000 is 1e-3: a difference of 5e-4 is inside, 2e-3 outside. Near zero only the few smallest
// floats count as equal to zero.
INSTANTIATE_TEST_SUITE_P(
    Math, Approximately,
    ::testing::Values(
        ApproximatelyCase{.name = "Equal", .a = 0.3f, .b = 0.3f, .equal = true},
        ApproximatelyCase{.name = "SumOfTenthsIsOne", .a = 0.1f + 0.2f + 0.7f, .b = 1.0f, .equal = true},
        ApproximatelyCase{
            .name = "InsideOneMillionthOfAThousand", .a = 1000.0f, .b = 1000.0005f, .equal = true},
        ApproximatelyCase{
            .name = "OutsideOneMillionthOfAThousand", .a = 1000.0f, .b = 1000.002f, .equal = false},
        ApproximatelyCase{.name = "ZeroAndZero", .a = 0.0f, .b = -0.0f, .equal = true},
        ApproximatelyCase{.name = "ZeroAndTheSmallestFloat",
                          .a = 0.0f,
                          .b = std::numeric_limits<float>::denorm_min(),
                          .equal = true},
        ApproximatelyCase{.name = "ZeroAndAMillionth", .a = 0.0f, .b = 1e-6f, .equal = false},
        ApproximatelyCase{.name = "OppositeSigns", .a = 0.5f, .b = -0.5f, .equal = false}),
    TestSupport::CaseName());

struct SlerpCase
{
    const char* name;
    Engine::Vector3 from;
    Engine::Vector3 to;
    // Not limited to 0..1. At 2 a quarter turn from x towards y becomes a half turn and ends on
    // negative x.
    float t;
    // Direction and length are worked out separately: halfway from length 2 to length 4 is 3, and
    // at 45 degrees each component is 3 * 0.70711 = 2.12132. A zero vector has no direction to
    // turn from, so that row expects a straight line: a quarter of 2 is 0.5.
    Engine::Vector3 expected;
};

class SlerpUnclamped : public ::testing::TestWithParam<SlerpCase>
{
};

TEST_P(SlerpUnclamped, TurnsTheDirectionAndMovesTheLength)
{
    const SlerpCase& c = GetParam();
    const Engine::Vector3 actual = Engine::Vector3::SlerpUnclamped(c.from, c.to, c.t);
    // The expected values are rounded to five decimals, so an exact comparison would fail on
    // correct results.
    EXPECT_NEAR(actual.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, c.expected.z, 1e-4f);
}

// Hand values: a quarter turn halved is 45 degrees (cos = sin = 0.70711); lengths 2 and 4 halve to 3.
INSTANTIATE_TEST_SUITE_P(
    Math, SlerpUnclamped,
    ::testing::Values(
        SlerpCase{.name = "Start", .from = {2, 0, 0}, .to = {0, 4, 0}, .t = 0.0f, .expected = {2, 0, 0}},
        SlerpCase{.name = "End", .from = {2, 0, 0}, .to = {0, 4, 0}, .t = 1.0f, .expected = {0, 4, 0}},
        SlerpCase{.name = "HalfAQuarterTurn",
                  .from = {1, 0, 0},
                  .to = {0, 0, 1},
                  .t = 0.5f,
                  .expected = {0.70711f, 0, 0.70711f}},
        SlerpCase{.name = "LengthMovesWithTheAngle",
                  .from = {2, 0, 0},
                  .to = {0, 4, 0},
                  .t = 0.5f,
                  .expected = {2.12132f, 2.12132f, 0}},
        SlerpCase{.name = "PastTheEndKeepsTurning",
                  .from = {1, 0, 0},
                  .to = {0, 1, 0},
                  .t = 2.0f,
                  .expected = {-1, 0, 0}},
        SlerpCase{.name = "SameDirectionMovesTheLengthOnly",
                  .from = {1, 0, 0},
                  .to = {3, 0, 0},
                  .t = 0.5f,
                  .expected = {2, 0, 0}},
        SlerpCase{.name = "FromTheOriginIsStraight",
                  .from = {0, 0, 0},
                  .to = {0, 2, 0},
                  .t = 0.25f,
                  .expected = {0, 0.5f, 0}}),
    TestSupport::CaseName());

TEST(SlerpUnclampedOpposite, TurnsThroughAPerpendicularDirection)
{
    // Infinitely many planes contain both ends, so only what holds in each of them is checked: the
    // length, halfway between 3 and 1, and the right angle to the x axis.
    const Engine::Vector3 middle = Engine::Vector3::SlerpUnclamped({3, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(middle.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(middle.x, 0.0f, 1e-4f) << "a half turn is perpendicular to both ends";
    const Engine::Vector3 end = Engine::Vector3::SlerpUnclamped({3, 0, 0}, {-1, 0, 0}, 1.0f);
    EXPECT_NEAR(end.x, -1.0f, 1e-4f);
    // Takes y and z together, because the turn may have passed through either of them.
    EXPECT_NEAR(std::hypot(end.y, end.z), 0.0f, 1e-4f);
}

} // namespace
