#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Db
{

// Signed integer of any size (money, costs, rewards, experience).
using BigInteger = mpz_class;

namespace BigInt
{

// Byte form: 4-byte little-endian length N, then the value in the fewest two's-complement bytes,
// least significant first. N is never 0 (zero is one 00 byte).
std::vector<std::uint8_t> ToBytes(const BigInteger& _value);
// Appends the byte form to _out.
void AppendBytes(const BigInteger& _value, std::vector<std::uint8_t>& _out);

// Reads one byte form from the start of _bytes. N = 0 gives 0; extra sign bytes are accepted.
// Returns false (and leaves _value unchanged) when _bytes is shorter than 4 + N or N is negative.
// _consumed, when given, receives 4 + N on success.
bool FromBytes(std::span<const std::uint8_t> _bytes, BigInteger& _value, std::size_t* _consumed = nullptr);

// Invariant decimal: ASCII digits, leading "-", no groups, no leading zeros.
std::string ToString(const BigInteger& _value);

// Lenient parse: surrounding white space, a leading or trailing sign, parentheses for a negative value,
// "," groups, "." with an all-zero fraction, an exponent ("1e3"), the currency sign "¤".
// Empty or unparsable text gives 0.
BigInteger FromString(std::string_view _text);
// Like FromString, but tells whether the text parsed.
bool TryParse(std::string_view _text, BigInteger& _value);

// The fraction is dropped (truncation toward zero); NaN and infinities give 0.
BigInteger FromDouble(double _value);
// Rounds toward zero; beyond the range of double gives an infinity of the value's sign.
double ToDouble(const BigInteger& _value);

} // namespace BigInt

} // namespace Db
