/*
 * Turns a 32-bit count into short display text: a number of at most two decimals followed by the
 * suffix chosen for its size.
 */
#include "core/utilities/IntExtensions.h"

#include "core/utilities/FloatExtensions.h"

#include <fmt/format.h>

namespace QF::Core::Utilities
{

std::string IntExtensions::GetPrettyValue(std::int32_t _value)
{
    double value = static_cast<double>(_value);
    const std::size_t index = BigIntegerExtensions::ScaleToSuffix(value);
    return fmt::format("{0}{1}", FloatExtensions::ToTwoDecimals(value), IntegerSuffix[index]);
}

} // namespace QF::Core::Utilities
