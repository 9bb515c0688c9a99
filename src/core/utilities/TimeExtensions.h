#pragma once

#include "db/TimeSpan.h"

#include <cstdint>
#include <string>

namespace QF::Core::Utilities
{

class TimeExtensions
{
public:
    TimeExtensions() = delete;

    // Seconds * 1000, fraction dropped (single precision for float, double for double).
    static std::int32_t ToMilliSeconds(float _seconds);
    static std::int32_t ToMilliSeconds(double _seconds);
    static std::int32_t ToMilliSeconds(std::int32_t _seconds);

    // "1h 5m 9s", "2m ", "3h "; whole days are ignored and each component keeps its sign ("-1m -30s").
    static std::string GetPrettyTime(const Db::TimeSpan& _duration);
};

} // namespace QF::Core::Utilities
