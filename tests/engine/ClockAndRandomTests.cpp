/*
 * Checks the engine's clock, its frame time and its random generator. The two time tests run on
 * the engine fixture, where Step advances whole frames at 60 per second, so expected times follow
 * from the number of steps alone. The random test needs no engine: it draws from three generators
 * in parallel and compares their streams.
 */
#include "support/EngineFixture.h"

#include "engine/Clock.h"
#include "engine/Random.h"

#include <set>

namespace
{

TEST_F(EngineTest, VirtualLocalNowIsStartPlusGameTime)
{
    using namespace std::chrono;
    const system_clock::time_point start = sys_days{2026y / 1 / 1} + 8h;
    Engine::Clock::UseVirtual(start);
    const auto before = Engine::Clock::LocalNow();
    Step(60 * 90); // 90 s
    EXPECT_EQ(duration_cast<seconds>(Engine::Clock::LocalNow() - before).count(), 90);
    // Compared in whole microseconds, so 5400 steps must not add up to a visible rounding error.
    EXPECT_EQ(Engine::Clock::LocalNow().time_since_epoch(),
              duration_cast<microseconds>((start + 90s).time_since_epoch()));
    // The clock source is shared static state, so virtual time would otherwise outlast this test.
    Engine::Clock::SetSource(nullptr);
    EXPECT_FALSE(Engine::Clock::IsVirtual());
}

TEST_F(EngineTest, TimeScaleChangesGameTimeNotRealTime)
{
    Engine::Time::SetTimeScale(0.5f);
    Step(60);
    EXPECT_DOUBLE_EQ(Engine::Time::unscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(Engine::Time::time(), 0.5);
    EXPECT_FLOAT_EQ(Engine::Time::deltaTime(), 0.5f / 60.0f);
    EXPECT_EQ(Engine::Time::frameCount(), 60);
}

TEST(Random, SameSeedSameStreamAndRangesHold)
{
    Engine::RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
    {
        const int x = a.Range(-3, 4);
        EXPECT_EQ(x, b.Range(-3, 4));
        differs |= x != c.Range(-3, 4);
        EXPECT_GE(x, -3);
        EXPECT_LT(x, 4);
        seen.insert(x);
        const float f = a.Range(1.0f, 2.0f);
        // b and c draw the float too, which keeps all three at the same stream position for the
        // next integer comparison.
        b.Range(1.0f, 2.0f);
        c.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(seen.size(), 7u);  // every value of the range is reached
    EXPECT_EQ(a.Range(5, 5), 5); // empty range
    // With reversed bounds the first argument comes back, as it does for an empty range.
    EXPECT_EQ(a.Range(5, 2), 5);
}

} // namespace
