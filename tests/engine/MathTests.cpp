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
    bool equal;
};

using TestSupport::PrintTo;

class Approximately : public ::testing::TestWithParam<ApproximatelyCase>
{
};

TEST_P(Approximately, ComparesWithinTheRelativeTolerance)
{
    const ApproximatelyCase& c = GetParam();
    EXPECT_EQ(Engine::Approximately(c.a, c.b), c.equal);
    EXPECT_EQ(Engine::Approximately(c.b, c.a), c.equal) << "symmetric";
}

// 1e-6 of 1000 is 1e-3: a difference of 5e-4 is inside, 2e-3 outside. Near zero only the few smallest
// floats count as equal to zero.
INSTANTIATE_TEST_SUITE_P(
    Math, Approximately,
    ::testing::Values(ApproximatelyCase{"Equal", 0.3f, 0.3f, true},
                      ApproximatelyCase{"SumOfTenthsIsOne", 0.1f + 0.2f + 0.7f, 1.0f, true},
                      ApproximatelyCase{"InsideOneMillionthOfAThousand", 1000.0f, 1000.0005f, true},
                      ApproximatelyCase{"OutsideOneMillionthOfAThousand", 1000.0f, 1000.002f, false},
                      ApproximatelyCase{"ZeroAndZero", 0.0f, -0.0f, true},
                      ApproximatelyCase{"ZeroAndTheSmallestFloat", 0.0f,
                                        std::numeric_limits<float>::denorm_min(), true},
                      ApproximatelyCase{"ZeroAndAMillionth", 0.0f, 1e-6f, false},
                      ApproximatelyCase{"OppositeSigns", 0.5f, -0.5f, false}),
    TestSupport::CaseName());

struct SlerpCase
{
    const char* name;
    Engine::Vector3 from;
    Engine::Vector3 to;
    float t;
    Engine::Vector3 expected;
};

class SlerpUnclamped : public ::testing::TestWithParam<SlerpCase>
{
};

TEST_P(SlerpUnclamped, TurnsTheDirectionAndMovesTheLength)
{
    const SlerpCase& c = GetParam();
    const Engine::Vector3 actual = Engine::Vector3::SlerpUnclamped(c.from, c.to, c.t);
    EXPECT_NEAR(actual.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, c.expected.z, 1e-4f);
}

// Hand values: a quarter turn halved is 45 degrees (cos = sin = 0.70711); lengths 2 and 4 halve to 3.
INSTANTIATE_TEST_SUITE_P(
    Math, SlerpUnclamped,
    ::testing::Values(SlerpCase{"Start", {2, 0, 0}, {0, 4, 0}, 0.0f, {2, 0, 0}},
                      SlerpCase{"End", {2, 0, 0}, {0, 4, 0}, 1.0f, {0, 4, 0}},
                      SlerpCase{"HalfAQuarterTurn", {1, 0, 0}, {0, 0, 1}, 0.5f, {0.70711f, 0, 0.70711f}},
                      SlerpCase{
                          "LengthMovesWithTheAngle", {2, 0, 0}, {0, 4, 0}, 0.5f, {2.12132f, 2.12132f, 0}},
                      SlerpCase{"PastTheEndKeepsTurning", {1, 0, 0}, {0, 1, 0}, 2.0f, {-1, 0, 0}},
                      SlerpCase{"SameDirectionMovesTheLengthOnly", {1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},
                      SlerpCase{"FromTheOriginIsStraight", {0, 0, 0}, {0, 2, 0}, 0.25f, {0, 0.5f, 0}}),
    TestSupport::CaseName());

TEST(SlerpUnclampedOpposite, TurnsThroughAPerpendicularDirection)
{
    const Engine::Vector3 middle = Engine::Vector3::SlerpUnclamped({3, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(middle.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(middle.x, 0.0f, 1e-4f) << "a half turn is perpendicular to both ends";
    const Engine::Vector3 end = Engine::Vector3::SlerpUnclamped({3, 0, 0}, {-1, 0, 0}, 1.0f);
    EXPECT_NEAR(end.x, -1.0f, 1e-4f);
    EXPECT_NEAR(std::hypot(end.y, end.z), 0.0f, 1e-4f);
}

} // namespace
