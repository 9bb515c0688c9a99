#include "core/utilities/FloatExtensions.h"

#include <fmt/format.h>

namespace QF::Core::Utilities
{

float FloatExtensions::PercentageOf(float _a, float _b)
{
    if (_b == 0.0f)
        return 0.0f;
    return _a / _b * 100.0f;
}

float FloatExtensions::ToPercent(float _a)
{
    return _a * 100.0f;
}

std::string FloatExtensions::ToTwoDecimals(double _value)
{
    std::string text = fmt::format("{:.2f}", _value);
    const auto point = text.find('.');
    if (point != std::string::npos)
    {
        const auto last = text.find_last_not_of('0');
        text.erase(last == point ? point : last + 1);
    }
    // A value that rounds to zero shows no sign.
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace QF::Core::Utilities
