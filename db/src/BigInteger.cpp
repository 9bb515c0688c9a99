/*
 * Converts arbitrary-precision integers to and from bytes, decimal text and doubles, on top of
 * GMP. The byte form is a 4-byte little-endian length followed by that many two's complement
 * bytes, least significant first; AppendBytes writes it and FromBytes reads it back. Text parsing
 * walks a cursor over sign, currency, digits, fraction and exponent, gathers plain digits with a
 * power-of-ten scale, and accepts only whole numbers. FromBytes and TryParse write their result
 * only on success.
 */
#include "db/BigInteger.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Db::BigInt
{

namespace
{

constexpr std::size_t kLengthBytes = 4;
// The most digits an exponent may expand a number to; beyond it the text is refused instead of allocating.
constexpr std::size_t kMaxParsedDigits = 4096;
constexpr std::string_view kCurrencySign = "\xC2\xA4"; // "¤" in UTF-8

// Magnitude of a non-negative value, least significant byte first; empty for 0.
std::vector<std::uint8_t> MagnitudeBytes(const mpz_class& _value)
{
    // mpz_sizeinbase gives 1 for zero, so the buffer is never empty, while mpz_export then reports
    // a count of 0 and the resize drops that byte.
    std::vector<std::uint8_t> bytes((mpz_sizeinbase(_value.get_mpz_t(), 2) + 7) / 8);
    std::size_t count = 0;
    mpz_export(bytes.data(), &count, -1, 1, 0, 0, _value.get_mpz_t());
    bytes.resize(count);
    return bytes;
}

bool IsSpace(char _c)
{
    return _c == ' ' || _c == '\t' || _c == '\n' || _c == '\v' || _c == '\f' || _c == '\r';
}

bool IsDigit(char _c)
{
    return _c >= '0' && _c <= '9';
}

// A cursor over the text with the small matchers the grammar needs.
struct Cursor
{
    std::string_view Text;
    std::size_t Pos = 0;

    bool AtEnd() const { return Pos >= Text.size(); }
    bool Take(char _c)
    {
        if (!AtEnd() && Text[Pos] == _c)
        {
            ++Pos;
            return true;
        }
        return false;
    }
    bool Take(std::string_view _s)
    {
        if (Text.substr(Pos).starts_with(_s))
        {
            Pos += _s.size();
            return true;
        }
        return false;
    }
    // Takes one "+" or "-"; sets _negative for "-".
    bool TakeSign(bool& _negative)
    {
        if (Take('-'))
        {
            _negative = true;
            return true;
        }
        return Take('+');
    }
};

// Takes signs and currency signs around the number, each at most once in all.
void TakeAffixes(Cursor& _cursor, bool& _hasSign, bool& _negative, bool& _hasCurrency)
{
    for (;;)
    {
        // The flags carry over from the call before the number to the one after it, so "5-" gives
        // -5 while "-5-" keeps its second sign unread and is refused at the end check.
        if (!_hasSign && _cursor.TakeSign(_negative))
        {
            _hasSign = true;
        }
        else if (!_hasCurrency && _cursor.Take(kCurrencySign))
        {
            _hasCurrency = true;
        }
        else
        {
            return;
        }
    }
}

} // namespace

void AppendBytes(const BigInteger& _value, std::vector<std::uint8_t>& _out)
{
    std::vector<std::uint8_t> bytes;
    if (sgn(_value) >= 0)
    {
        bytes = MagnitudeBytes(_value);
        // A set top bit would read back as negative, so 128 is written as 80 00; zero becomes a
        // single 00.
        if (bytes.empty() || (bytes.back() & 0x80) != 0)
        {
            bytes.push_back(0x00); // room for the sign bit
        }
    }
    else
    {
        // Two's complement of v is the bitwise complement of -v - 1.
        const mpz_class complement = -_value - 1;
        bytes = MagnitudeBytes(complement);
        // Decided before the bits are flipped. For -129 the complement is 128 (80), which flips to
        // 7F and needs FF behind it; for -128 it is 127 (7F), which flips to 80 and already
        // carries the sign.
        const bool needSignByte = bytes.empty() || (bytes.back() & 0x80) != 0;
        for (auto& b : bytes)
        {
            b = static_cast<std::uint8_t>(~b);
        }
        if (needSignByte)
        {
            bytes.push_back(0xFF);
        }
    }
    const auto length = static_cast<std::uint32_t>(bytes.size());
    for (std::size_t i = 0; i < kLengthBytes; ++i)
    {
        _out.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    }
    _out.insert(_out.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> ToBytes(const BigInteger& _value)
{
    std::vector<std::uint8_t> out;
    AppendBytes(_value, out);
    return out;
}

bool FromBytes(std::span<const std::uint8_t> _bytes, BigInteger& _value, std::size_t* _consumed)
{
    if (_bytes.size() < kLengthBytes)
    {
        return false;
    }
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < kLengthBytes; ++i)
    {
        raw |= std::uint32_t{_bytes[i]} << (8 * i);
    }
    // The check above keeps this subtraction from wrapping; lengths beyond the signed 32-bit range
    // are refused too.
    if (raw > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
        raw > _bytes.size() - kLengthBytes)
    {
        return false;
    }
    const std::size_t length = raw;
    const auto digits = _bytes.subspan(kLengthBytes, length);
    mpz_class value;
    if (length > 0)
    {
        mpz_import(value.get_mpz_t(), length, -1, 1, 0, 0, digits.data());
        // mpz_import reads an unsigned number, so a set sign bit needs 2^(8 * length) taken off:
        // the byte 80 gives 128 - 256 = -128.
        if ((digits.back() & 0x80) != 0)
        {
            mpz_class modulus;
            mpz_ui_pow_ui(modulus.get_mpz_t(), 2, 8 * length);
            value -= modulus;
        }
    }
    _value = std::move(value);
    if (_consumed)
    {
        *_consumed = kLengthBytes + length;
    }
    return true;
}

std::string ToString(const BigInteger& _value)
{
    return _value.get_str(10);
}

bool TryParse(std::string_view _text, BigInteger& _value)
{
    while (!_text.empty() && IsSpace(_text.front()))
    {
        _text.remove_prefix(1);
    }
    while (!_text.empty() && IsSpace(_text.back()))
    {
        _text.remove_suffix(1);
    }
    Cursor cursor{_text};
    const bool parenthesised = cursor.Take('(');
    bool hasSign = false;
    bool negative = false;
    bool hasCurrency = false;
    TakeAffixes(cursor, hasSign, negative, hasCurrency);

    // Mantissa: digits with "," groups after the first digit, then an optional "." fraction.
    std::string digits;
    std::int64_t scale = 0; // value = digits * 10^scale
    bool seenDigit = false;
    while (!cursor.AtEnd())
    {
        const char c = cursor.Text[cursor.Pos];
        if (IsDigit(c))
        {
            digits += c;
            seenDigit = true;
        }
        else if (c != ',' || !seenDigit)
        {
            break;
        }
        ++cursor.Pos;
    }
    if (cursor.Take('.'))
    {
        while (!cursor.AtEnd() && IsDigit(cursor.Text[cursor.Pos]))
        {
            digits += cursor.Text[cursor.Pos++];
            --scale;
            seenDigit = true;
        }
    }
    if (!seenDigit)
    {
        return false;
    }
    if (cursor.Take('e') || cursor.Take('E'))
    {
        bool exponentNegative = false;
        cursor.TakeSign(exponentNegative);
        if (cursor.AtEnd() || !IsDigit(cursor.Text[cursor.Pos]))
        {
            return false;
        }
        std::int64_t exponent = 0;
        constexpr std::int64_t kExponentCap = 1'000'000'000; // saturate; far beyond kMaxParsedDigits
        while (!cursor.AtEnd() && IsDigit(cursor.Text[cursor.Pos]))
        {
            // Stays at or below the cap on each step, so exponent * 10 cannot overflow however
            // many digits follow.
            exponent = std::min(kExponentCap, exponent * 10 + (cursor.Text[cursor.Pos++] - '0'));
        }
        // "1,234.50e1" arrives here with digits 123450 and scale -2, and leaves with -1; the one
        // dropped digit is 0, so the result is 12345.
        scale += exponentNegative ? -exponent : exponent;
    }

    TakeAffixes(cursor, hasSign, negative, hasCurrency);
    // Parentheses mean a negative value, so "(5)" is -5 and an inner sign, even "+", is refused.
    if (parenthesised && (hasSign || !cursor.Take(')')))
    {
        return false;
    }
    if (!cursor.AtEnd())
    {
        return false;
    }

    // Zero is settled before the scale is looked at, so "0e99999" is 0 and not too long.
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
    {
        _value = 0;
        return true;
    }
    digits.erase(0, firstNonZero);
    if (scale < 0)
    {
        // Dropped digits must all be zero: the value has to be an integer.
        const auto dropped = static_cast<std::uint64_t>(-scale);
        // The first digit is non-zero by now, so dropping all digits can never leave an integer:
        // "0.5" has digit 5 and scale -1.
        if (dropped >= digits.size() ||
            digits.find_first_not_of('0', digits.size() - dropped) != std::string::npos)
        {
            return false;
        }
        digits.resize(digits.size() - dropped);
    }
    else if (scale > 0)
    {
        if (digits.size() + static_cast<std::uint64_t>(scale) > kMaxParsedDigits)
        {
            return false;
        }
        digits.append(static_cast<std::size_t>(scale), '0');
    }
    mpz_class value(digits, 10);
    if (negative || parenthesised)
    {
        value = -value;
    }
    _value = std::move(value);
    return true;
}

// Text that does not parse gives 0, the same as "0"; TryParse tells the two apart.
BigInteger FromString(std::string_view _text)
{
    BigInteger value;
    if (!TryParse(_text, value))
    {
        return 0;
    }
    return value;
}

// Rounds toward zero, so -2.7 becomes -2; NaN and infinities have no integer form and give 0.
BigInteger FromDouble(double _value)
{
    if (!std::isfinite(_value))
    {
        return 0;
    }
    return BigInteger(std::trunc(_value));
}

double ToDouble(const BigInteger& _value)
{
    // GMP leaves an out-of-range conversion to the platform; make it infinity.
    constexpr std::size_t kMaxDoubleBits = std::numeric_limits<double>::max_exponent;
    // max_exponent is 1024: a 1024-bit value is below 2^1024, and get_d truncates, so it stays
    // finite; one more bit does not fit.
    if (mpz_sizeinbase(_value.get_mpz_t(), 2) > kMaxDoubleBits)
    {
        return sgn(_value) < 0 ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
    }
    return _value.get_d();
}

} // namespace Db::BigInt
