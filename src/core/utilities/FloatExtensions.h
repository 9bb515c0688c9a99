#pragma once

#include <string>

namespace QF::Core::Utilities
{

// Float helpers and the game's one number culture.
//
// Culture: invariant on every platform. Decimal point ".", no digit groups, "-" for negatives;
// dates, where shown, as "yyyy-MM-dd HH:mm:ss" (24-hour clock, local time).
class FloatExtensions
{
public:
    FloatExtensions() = delete;

    // a / b * 100, or 0 when b is 0.
    static float PercentageOf(float _a, float _b);
    // a * 100.
    static float ToPercent(float _a);

    // The "0.##" form: at most two decimals, rounded, trailing zeros and a bare point dropped
    // (1.50 -> "1.5", 2.00 -> "2", 0.004 -> "0").
    static std::string ToTwoDecimals(double _value);

    // The general form: the value rounded to 7 significant digits (a float) or 15 (a double), trailing
    // zeros and a bare point dropped; an exponent "E+07" / "E-05" once it reaches the digit count or falls
    // below -4. 2 -> "2", 1.5 -> "1.5", 0.3f * 100 -> "30", 1e7f -> "1E+07"; a zero shows no sign;
    // "NaN", "Infinity", "-Infinity".
    static std::string ToGeneral(float _value);
    static std::string ToGeneral(double _value);
};

} // namespace QF::Core::Utilities
