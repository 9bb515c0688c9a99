/*
 * Turns big integers into short texts with a suffix, and other values into big integers. Display
 * goes through a double, which is enough for a few digits, while GetValue and Lerp stay in integer
 * arithmetic so that amounts remain exact at any size. The suffix table and PowersOfThousand share
 * one index.
 */
#include "core/utilities/BigIntegerExtensions.h"

#include "core/utilities/FloatExtensions.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <typeinfo>

namespace QF::Core::Utilities
{

namespace
{

// 1000^i as the nearest double. Dividing by 1000 step by step drifts (10^81 would end as 999.99...av).
constexpr std::array<double, BigIntegerExtensions::BigIntegerSuffix.size()> PowersOfThousand = {
    1e0,  1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39,
    1e42, 1e45, 1e48, 1e51, 1e54, 1e57, 1e60, 1e63, 1e66, 1e69, 1e72, 1e75, 1e78, 1e81};

// The nearest double (the engine's conversion rounds toward zero, which turns 10^81 into 999.99...av).
double ToNearestDouble(const Db::BigInteger& _value)
{
    // Goes through decimal text because from_chars rounds to the nearest double.
    const std::string text = _value.get_str();
    double result = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // from_chars leaves result untouched on a range error, so without this a huge amount would
    // show as 0.
    if (error == std::errc::result_out_of_range)
        return _value < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    return result;
}

} // namespace

std::size_t BigIntegerExtensions::ScaleToSuffix(double& _value)
{
    std::size_t index = 0;
    // Example: 1234567 passes 1e3 and 1e6 but not 1e9, so index is 2 and the value becomes
    // 1.234567. The size check stops at the last suffix, beyond which the number itself grows. A
    // negative value would stay at index 0, which is why GetPrettyValue passes the magnitude.
    while (index + 1 < PowersOfThousand.size() && _value >= PowersOfThousand[index + 1])
        ++index;
    _value /= PowersOfThousand[index];
    return index;
}

std::string BigIntegerExtensions::GetPrettyValue(const Db::BigInteger& _value)
{
    if (_value == 0)
        return "0";
    const bool negative = _value < 0;
    const Db::BigInteger magnitude = abs(_value);
    double value = ToNearestDouble(magnitude);
    const std::size_t index = ScaleToSuffix(value);
    return fmt::format("{0}{1}{2}", negative ? "-" : "", FloatExtensions::ToTwoDecimals(value),
                       BigIntegerSuffix[index]);
}

Db::BigInteger BigIntegerExtensions::ToBigInteger(float _value)
{
    return Db::BigInt::FromDouble(static_cast<double>(_value));
}

// any_cast matches the exact stored type without conversion: a std::uint32_t or a const char*
// falls through to the error, as does an empty any.
Db::BigInteger BigIntegerExtensions::ToBigInteger(const std::any& _value)
{
    if (const auto* big = std::any_cast<Db::BigInteger>(&_value))
        return *big;
    if (const auto* i32 = std::any_cast<std::int32_t>(&_value))
        return Db::BigInteger(*i32);
    // Text avoids relying on an mpz_class constructor for 64-bit integers, which is missing where
    // std::int64_t is long long.
    if (const auto* i64 = std::any_cast<std::int64_t>(&_value))
        return Db::BigInt::FromString(std::to_string(*i64));
    if (const auto* i16 = std::any_cast<std::int16_t>(&_value))
        return Db::BigInteger(*i16);
    if (const auto* u8 = std::any_cast<std::uint8_t>(&_value))
        return Db::BigInteger(*u8);
    if (const auto* f = std::any_cast<float>(&_value))
        return ToBigInteger(*f);
    if (const auto* d = std::any_cast<double>(&_value))
        return Db::BigInt::FromDouble(*d);
    if (const auto* text = std::any_cast<std::string>(&_value))
        return Db::BigInt::FromString(*text);
    Engine::Debug::LogError(
        fmt::format("Unsupported type for conversion to BigInteger: {}", _value.type().name()));
    return 0;
}

Db::BigInteger BigIntegerExtensions::GetValue(std::int32_t _value, std::string_view _suffix)
{
    // The match is case-sensitive: "K" is listed, "k" is not.
    const auto found = std::find(BigIntegerSuffix.begin(), BigIntegerSuffix.end(), _suffix);
    if (found == BigIntegerSuffix.end())
    {
        Engine::Debug::LogError(fmt::format("Unsupported suffix for conversion to BigInteger: {}", _suffix));
        return 0;
    }
    Db::BigInteger scale;
    // An integer power, since the doubles in PowersOfThousand are not exact for the larger
    // indices. Example: 5 with "M" is index 2, so 5 * 1000^2 = 5000000.
    mpz_ui_pow_ui(scale.get_mpz_t(), 1000, static_cast<unsigned long>(found - BigIntegerSuffix.begin()));
    return Db::BigInteger(_value) * scale;
}

Db::BigInteger BigIntegerExtensions::Lerp(const Db::BigInteger& _start, const Db::BigInteger& _end, double _t)
{
    const double t = std::clamp(_t, 0.0, 1.0);
    // Example: from 100 to 200 at 0.25, k is 250 and the result 100 + 100 * 250 / 1000 = 125.
    // Multiplying first matters, as 100 / 1000 would already be 0. From 0 to 1 the result stays 0
    // until k reaches 1000.
    const Db::BigInteger k = Db::BigInt::FromDouble(t * 1000.0);
    // mpz division truncates toward zero.
    return _start + Db::BigInteger((_end - _start) * k / 1000);
}

} // namespace QF::Core::Utilities
