/*
 * Converts the game clock's local time into a database date-time, which counts 100 ns ticks from
 * 0001-01-01.
 */
#include "core/utilities/LocalNow.h"

#include <engine/Clock.h>

#include <chrono>

namespace QF::Core::Utilities
{

namespace
{

// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerMicrosecond = 10;

} // namespace

Db::DateTime LocalNow()
{
    const auto sinceEpoch = Engine::Clock::LocalNow().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    // The clock reading counts from 1970, so the epoch offset is added: one second past it adds
    // 10,000,000 ticks.
    return Db::DateTime(kUnixEpochTicks + micros * kTicksPerMicrosecond, Db::eDateTimeKind::Local);
}

} // namespace QF::Core::Utilities
