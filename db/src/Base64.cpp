/*
 * Converts between raw bytes and padded Base64 text. Encoding packs three bytes into a 24-bit
 * group and cuts it into four 6-bit digits; decoding reverses this through a lookup table built at
 * compile time. The decoder is strict: it takes no whitespace or missing padding, and it reports
 * failure by an empty optional plus an optional message.
 */
#include "db/Base64.h"

#include <fmt/format.h>

#include <array>

namespace Db
{

namespace
{

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
// Lies outside the digit values 0 to 63, so one table lookup both decodes and validates.
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable()
{
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

std::nullopt_t Fail(std::string* _error, std::string _message)
{
    if (_error)
    {
        *_error = std::move(_message);
    }
    return std::nullopt;
}

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> _bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((_bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= _bytes.size(); i += 3)
    {
        const std::uint32_t group =
            (std::uint32_t{_bytes[i]} << 16) | (std::uint32_t{_bytes[i + 1]} << 8) | _bytes[i + 2];
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += kAlphabet[(group >> 6) & 0x3F];
        text += kAlphabet[group & 0x3F];
    }
    const std::size_t rest = _bytes.size() - i;
    if (rest > 0)
    {
        // The tail is filled with zero bits: 4D 61 becomes group 4D6100, whose digits 19, 22 and 4
        // give "TWE=".
        std::uint32_t group = std::uint32_t{_bytes[i]} << 16;
        if (rest == 2)
        {
            group |= std::uint32_t{_bytes[i + 1]} << 8;
        }
        text += kAlphabet[(group >> 18) & 0x3F];
        text += kAlphabet[(group >> 12) & 0x3F];
        text += rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : kPad;
        text += kPad;
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view _text, std::string* _error)
{
    if (_text.size() % 4 != 0)
    {
        return Fail(_error, fmt::format("Base64 text length {0} is not a multiple of 4", _text.size()));
    }
    std::size_t padding = 0;
    if (!_text.empty() && _text.back() == kPad)
    {
        // The length is a non-zero multiple of 4 here, so size() - 2 is in range.
        padding = _text[_text.size() - 2] == kPad ? 2 : 1;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(_text.size() / 4 * 3);
    for (std::size_t i = 0; i < _text.size(); i += 4)
    {
        const bool last = i + 4 == _text.size();
        // Padding counts only in the last group; a "=" anywhere else is looked up as a digit and
        // refused.
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k)
        {
            const char c = _text[i + k];
            std::uint32_t sextet = 0;
            if (k < digits)
            {
                sextet = kDecode[static_cast<unsigned char>(c)];
                if (sextet == kInvalid)
                {
                    return Fail(_error, fmt::format("Base64 text has an invalid character at {0}", i + k));
                }
            }
            group = (group << 6) | sextet;
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (digits >= 3)
        {
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        // Bits below the last whole byte must be zero, so each byte sequence has a single accepted
        // text: "TWF=" leaves 0x40 in the low byte and fails.
        if (digits == 4)
        {
            bytes.push_back(static_cast<std::uint8_t>(group));
        }
        else if ((digits == 2 && (group & 0xFFFF) != 0) || (digits == 3 && (group & 0xFF) != 0))
        {
            return Fail(_error, fmt::format("Base64 text has non-zero unused bits at {0}", i + digits - 1));
        }
    }
    return bytes;
}

} // namespace Db
