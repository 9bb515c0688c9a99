#pragma once

#include "db/BigInteger.h"

#include <any>
#include <array>
#include <cstdint>
#include <string_view>

namespace QF::Core::Utilities
{

// Display and conversion helpers for big-integer amounts. Texts use the invariant culture of
// FloatExtensions ("." decimal point).
class BigIntegerExtensions
{
public:
    BigIntegerExtensions() = delete;

    // Index i stands for 1000^i.
    static constexpr std::array<std::string_view, 28> BigIntegerSuffix = {
        "",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai",
        "aj", "ak", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw"};

    // Scales _value down by the largest power of 1000 (up to 1000^27) not above it; returns the suffix index.
    static std::size_t ScaleToSuffix(double& _value);

    // "1.23K", "-2.5K", "1000aw"; 0 gives "0".
    static std::string GetPrettyValue(const Db::BigInteger& _value);

    // The fraction is dropped toward zero.
    static Db::BigInteger ToBigInteger(float _value);
    // Big integers, integers, floating values (fraction dropped) and integer text; any other type logs
    // an error and gives 0.
    static Db::BigInteger ToBigInteger(const std::any& _value);

    // _value * 1000^(index of _suffix); an unlisted suffix logs an error and gives 0.
    static Db::BigInteger GetValue(std::int32_t _value, std::string_view _suffix);

    // Moves in thousandths of the distance; _t is clamped to 0..1.
    static Db::BigInteger Lerp(const Db::BigInteger& _start, const Db::BigInteger& _end, double _t);
};

} // namespace QF::Core::Utilities
