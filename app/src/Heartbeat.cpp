/*
 * An endless coroutine that adds one beat per delay and mixes a shared random draw into a checksum
 * kept in static totals.
 */
#include "Heartbeat.h"

#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Task.h"

namespace Hotel
{
namespace
{

constexpr int kBeatMilliseconds = 1000;
constexpr int kDrawRange = 1'000'000;

Engine::Task<void> Beat(Heartbeat::Totals& _totals)
{
    for (;;)
    {
        co_await Engine::Scheduler::Delay(kBeatMilliseconds);
        ++_totals.beats;
        // Multiplying first makes the checksum depend on the order of the draws.
        _totals.checksum =
            _totals.checksum * 1'000'003u + static_cast<std::uint64_t>(Engine::Random::Range(0, kDrawRange));
    }
}

} // namespace

void Heartbeat::OnEnabled()
{
    s_Totals = {};
    StartRoutine(Beat(s_Totals));
}

} // namespace Hotel
