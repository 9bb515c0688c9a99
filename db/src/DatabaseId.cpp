/*
 * Converts an id held as two 64-bit halves to bytes and to short Base64 text, and back. ToString
 * builds on ToBytes and Parse on FromBytes, so both directions share one little-endian layout on
 * whatever machine runs them. Text that cannot be read becomes the empty id instead of an error.
 */
#include "db/DatabaseId.h"

#include "db/Base64.h"

#include <random>

namespace Db
{

namespace
{

constexpr std::size_t kHalfBytes = 8;

void PutLittleEndian(std::uint64_t _value, std::uint8_t* _out)
{
    for (std::size_t i = 0; i < kHalfBytes; ++i)
    {
        // The lowest byte goes first: 0x0102 is written as 02 01 followed by six zeros.
        _out[i] = static_cast<std::uint8_t>(_value >> (8 * i));
    }
}

std::uint64_t GetLittleEndian(const std::uint8_t* _bytes)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kHalfBytes; ++i)
    {
        value |= std::uint64_t{_bytes[i]} << (8 * i);
    }
    return value;
}

} // namespace

std::array<std::uint8_t, DatabaseId::ByteSize> DatabaseId::ToBytes() const
{
    std::array<std::uint8_t, ByteSize> bytes{};
    PutLittleEndian(First, bytes.data());
    PutLittleEndian(Second, bytes.data() + kHalfBytes);
    return bytes;
}

DatabaseId DatabaseId::FromBytes(const std::uint8_t* _bytes)
{
    return DatabaseId(GetLittleEndian(_bytes), GetLittleEndian(_bytes + kHalfBytes));
}

std::string DatabaseId::ToString() const
{
    const auto bytes = ToBytes();
    std::string text = Base64Encode(bytes);
    text.resize(TextSize); // drops the "=="
    return text;
}

DatabaseId DatabaseId::Parse(std::string_view _text)
{
    if (_text.size() != TextSize)
    {
        return {};
    }
    std::string padded(_text);
    padded += "==";
    const auto bytes = Base64Decode(padded);
    if (!bytes || bytes->size() != ByteSize)
    {
        return {};
    }
    return FromBytes(bytes->data());
}

DatabaseId DatabaseId::NewRandom()
{
    // Seeded once per thread, so threads share no generator state and need no lock.
    thread_local std::mt19937_64 generator = []
    {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    DatabaseId id;
    // The empty id stands for no id, so a draw that gives it is repeated.
    while (id.IsEmpty())
    {
        id = DatabaseId(generator(), generator());
    }
    return id;
}

} // namespace Db
