#include "engine/Math.h"

#include <gtest/gtest.h>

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

void PrintTo(const ApproximatelyCase& _case, std::ostream* _out)
{
    *_out << _case.name;
}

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
    [](const ::testing::TestParamInfo<ApproximatelyCase>& _info) { return std::string(_info.param.name); });

} // namespace
