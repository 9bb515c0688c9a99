#include "core/utilities/FloatExtensions.h"

#include <fmt/format.h>

#include <cmath>

namespace QF::Core::Utilities
{

namespace
{

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

std::string GeneralForm(double _value, int _digits)
{
    if (std::isnan(_value))
        return "NaN";
    if (std::isinf(_value))
        return _value > 0 ? "Infinity" : "-Infinity";
    if (_value == 0.0)
        return "0";
    // The "g" presentation already picks fixed or exponent and drops trailing zeros; only the exponent
    // letter differs.
    std::string text = fmt::format("{:.{}g}", _value, _digits);
    for (char& c : text)
        if (c == 'e')
            c = 'E';
    return text;
}

} // namespace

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

std::string FloatExtensions::ToGeneral(float _value)
{
    return GeneralForm(static_cast<double>(_value), kFloatDigits);
}

std::string FloatExtensions::ToGeneral(double _value)
{
    return GeneralForm(_value, kDoubleDigits);
}

} // namespace QF::Core::Utilities
