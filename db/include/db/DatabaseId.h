#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Db
{

// 128-bit identifier of a table, column or row. The empty id has both halves zero.
struct DatabaseId
{
    static constexpr std::size_t ByteSize = 16;
    static constexpr std::size_t TextSize = 22;

    std::uint64_t First = 0;
    std::uint64_t Second = 0;

    constexpr DatabaseId() = default;
    constexpr DatabaseId(std::uint64_t _first, std::uint64_t _second) : First(_first), Second(_second) {}

    constexpr bool IsEmpty() const { return First == 0 && Second == 0; }

    // First half little-endian, then second half little-endian.
    std::array<std::uint8_t, ByteSize> ToBytes() const;
    // Reads exactly ByteSize bytes from _bytes.
    static DatabaseId FromBytes(const std::uint8_t* _bytes);

    // Standard Base64 of the 16 bytes without the trailing "==": always 22 characters.
    std::string ToString() const;
    // Only a text of exactly 22 standard Base64 characters parses; any other text, including a
    // 22-character text with a character outside the alphabet, gives the empty id.
    static DatabaseId Parse(std::string_view _text);

    // A fresh random non-empty id.
    static DatabaseId NewRandom();

    friend constexpr auto operator<=>(const DatabaseId&, const DatabaseId&) = default;
    friend constexpr bool operator==(const DatabaseId&, const DatabaseId&) = default;
};

} // namespace Db

template <> struct std::hash<Db::DatabaseId>
{
    std::size_t operator()(const Db::DatabaseId& _id) const noexcept
    {
        // Ids are random, so mixing the halves is enough.
        return static_cast<std::size_t>(_id.First ^ (_id.Second * 0x9E3779B97F4A7C15ull));
    }
};
