#pragma once

#include "core/utilities/BigIntegerExtensions.h"

#include <cstdint>
#include <string>

namespace QF::Core::Utilities
{

// Suffix form of plain counts.
class IntExtensions
{
public:
    IntExtensions() = delete;

    static constexpr const auto& IntegerSuffix = BigIntegerExtensions::BigIntegerSuffix;

    // Values below 1000 (negatives included) show as they are: -5000 gives "-5000".
    static std::string GetPrettyValue(std::int32_t _value);
};

} // namespace QF::Core::Utilities
