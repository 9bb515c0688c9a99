/*
 * Polls a readiness test once per frame, measuring the wait in game time units, and gives up with
 * a warning once the configured limit is reached.
 */
#include "core/utilities/OutsideServiceWait.h"

#include "core/utilities/Logger.h"

#include <DB_GameSettings.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>

#include <fmt/format.h>

#include <cmath>

namespace QF::Core::Utilities
{

float OutsideServiceTimeoutSeconds()
{
    return DB_GameSettings::E_Default()->OutsideServiceTimeout();
}

// The parameters are taken by value because the coroutine outlives the call: its frame must own
// them across frames.
Engine::Task<bool> WaitForOutsideService(std::function<bool()> _isReady, std::string _tag, std::string _what,
                                         std::function<void()> _onNotReady)
{
    const float limit = OutsideServiceTimeoutSeconds();
    const auto limitUnits = static_cast<Engine::TimeUnits>(std::llround(limit * Engine::kUnitsPerSecond));
    const Engine::TimeUnits start = Engine::Time::GameUnits();
    // Readiness is tested before the time, so a service that answers on the very frame the limit
    // is reached still counts as ready.
    while (!_isReady())
    {
        if (Engine::Time::GameUnits() - start >= limitUnits)
        {
            Logger::LogWarning(
                _tag, fmt::format("{0} did not answer within {1} s; going on without it.", _what, limit));
            co_return false;
        }
        if (_onNotReady)
            _onNotReady();
        co_await Engine::Scheduler::NextFrame();
    }
    co_return true;
}

} // namespace QF::Core::Utilities
