/*
 * Turns column values into slot bytes and back. Encoders append to a caller's buffer, and decoders
 * take a span that has to hold exactly one value, returning nullopt when its size or content does
 * not fit; plain text accepts whatever bytes it gets. Numbers are stored least significant byte
 * first, independent of the host. For relations, lists, nullable floats and hashtables, the empty
 * or null value is written as no bytes at all, and their decoders read an empty span back as that
 * value.
 */
#include "db/SlotValues.h"

#include <array>
#include <bit>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace Db::SlotValues
{

namespace
{

constexpr std::size_t kCountBytes = 4;
// A date and time takes 64 bits: the ticks in the low 62 and the kind in the top two.
constexpr unsigned kDateTimeKindShift = 62;
constexpr std::uint64_t kDateTimeTicksMask = (std::uint64_t{1} << kDateTimeKindShift) - 1;
// Two bits can hold 0 to 3, so decoded kinds need this upper bound. It relies on Local having the
// highest value of its enum.
constexpr std::uint8_t kMaxDateTimeKind = static_cast<std::uint8_t>(eDateTimeKind::Local);

// Type bytes of hashtable entries, in the order of HashtableValue's alternatives.
enum class eHashtableType : std::uint8_t
{
    Null = 0,
    Bool = 1,
    Int64 = 2,
    Double = 3,
    Text = 4,
};
// EncodeHashtable writes the variant index as the type byte, while ReadHashtableValue switches on
// this enum, so the two numberings have to agree. Moving the integer or text alternative stops the
// build here instead of silently changing the byte form.
static_assert(
    std::is_same_v<
        std::variant_alternative_t<static_cast<std::size_t>(eHashtableType::Int64), HashtableValue>,
        std::int64_t> &&
    std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(eHashtableType::Text), HashtableValue>,
                   std::string>);

// Works by shifting, so host byte order does not matter: 258 as a 32-bit value gives the bytes 2,
// 1, 0, 0. Callers pass unsigned types and convert signed or floating values first.
template <typename T> void PutLittleEndian(T _value, Bytes& _out)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        _out.push_back(static_cast<std::uint8_t>(_value >> (8 * i)));
    }
}

// Reads sizeof(T) bytes without a bounds check; callers test the size beforehand.
template <typename T> T GetLittleEndian(const std::uint8_t* _bytes)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
    {
        // The byte is widened to T before the shift, because as a plain int it could not be
        // shifted by 32 or more for 64-bit values.
        value = static_cast<T>(value | (static_cast<T>(_bytes[i]) << (8 * i)));
    }
    return value;
}

template <std::size_t N> void EncodeFloats(const std::array<float, N>& _value, Bytes& _out)
{
    for (float f : _value)
    {
        EncodeFloat(f, _out);
    }
}

template <std::size_t N> std::optional<std::array<float, N>> DecodeFloats(Span _bytes)
{
    // The size has to match exactly, so two floats need 8 bytes, and both 7 and 9 are rejected.
    if (_bytes.size() != N * sizeof(float))
    {
        return std::nullopt;
    }
    std::array<float, N> value{};
    for (std::size_t i = 0; i < N; ++i)
    {
        value[i] = std::bit_cast<float>(GetLittleEndian<std::uint32_t>(_bytes.data() + i * sizeof(float)));
    }
    return value;
}

// Count + elements of _elementSize bytes; an empty list appends nothing.
template <typename T, typename Put>
void EncodeList(std::span<const T> _items, std::size_t _elementSize, Bytes& _out, Put _put)
{
    if (_items.empty())
    {
        return;
    }
    // Keeps the count and elements together within the range of a signed 32-bit size. Dividing the
    // limit avoids overflow in a product: with 16-byte elements, at most 134217727 items pass.
    if (_items.size() > (std::numeric_limits<std::int32_t>::max() - kCountBytes) / _elementSize)
    {
        throw std::length_error("slot value list too long");
    }
    PutLittleEndian(static_cast<std::uint32_t>(_items.size()), _out);
    for (const auto& item : _items)
    {
        _put(item, _out);
    }
}

// The element bytes of a list value whose size must match its count exactly; empty is an empty list.
std::optional<std::vector<const std::uint8_t*>> DecodeList(Span _bytes, std::size_t _elementSize)
{
    // These pointers refer into _bytes, so they are usable only while the memory behind the span
    // lives.
    std::vector<const std::uint8_t*> elements;
    if (_bytes.empty())
    {
        return elements;
    }
    if (_bytes.size() < kCountBytes)
    {
        return std::nullopt;
    }
    const auto count = static_cast<std::int32_t>(GetLittleEndian<std::uint32_t>(_bytes.data()));
    // The quotient alone would let stray bytes through. With 16-byte elements and 35 bytes after
    // the count, it is 2 and matches a count of 2, but the remainder of 3 rejects the value. A
    // count of 0 with nothing after it is accepted as an empty list, although EncodeList does not
    // write that form.
    if (count < 0 || static_cast<std::size_t>(count) != (_bytes.size() - kCountBytes) / _elementSize ||
        (_bytes.size() - kCountBytes) % _elementSize != 0)
    {
        return std::nullopt;
    }
    elements.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
    {
        elements.push_back(_bytes.data() + kCountBytes + i * _elementSize);
    }
    return elements;
}

// Reads hashtable fields; every read fails cleanly past the end.
struct SpanCursor
{
    Span Bytes;
    std::size_t Pos = 0;

    std::optional<Span> Take(std::size_t _size)
    {
        // Pos does not pass the end, so the subtraction cannot wrap, while Pos + _size could for a
        // huge size. A failed read leaves Pos where it was.
        if (_size > Bytes.size() - Pos)
        {
            return std::nullopt;
        }
        const Span taken = Bytes.subspan(Pos, _size);
        Pos += _size;
        return taken;
    }
    template <typename T> std::optional<T> Unsigned()
    {
        const auto b = Take(sizeof(T));
        return b ? std::optional<T>(GetLittleEndian<T>(b->data())) : std::nullopt;
    }
    std::optional<std::string> Text()
    {
        const auto length = Unsigned<std::uint32_t>();
        // The same length limit as in PutText. Take then compares the length with the bytes left
        // before a string is made, so a false length causes no large allocation.
        if (!length || *length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        {
            return std::nullopt;
        }
        const auto b = Take(*length);
        return b ? std::optional<std::string>(std::string(b->begin(), b->end())) : std::nullopt;
    }
};

// Inside a hashtable, text needs its length in front because more fields follow; EncodeText can
// omit it, since there the span gives the length.
void PutText(std::string_view _text, Bytes& _out)
{
    if (_text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    {
        throw std::length_error("slot value text too long");
    }
    PutLittleEndian(static_cast<std::uint32_t>(_text.size()), _out);
    _out.insert(_out.end(), _text.begin(), _text.end());
}

std::optional<HashtableValue> ReadHashtableValue(SpanCursor& _in)
{
    // One type byte decides how many payload bytes follow; the null type has none.
    const auto type = _in.Unsigned<std::uint8_t>();
    if (!type)
    {
        return std::nullopt;
    }
    switch (static_cast<eHashtableType>(*type))
    {
    case eHashtableType::Null:
        return HashtableValue();
    case eHashtableType::Bool:
    {
        const auto b = _in.Take(1);
        // Going through DecodeBool rejects payload bytes other than 0 and 1.
        const auto value = b ? DecodeBool(*b) : std::nullopt;
        return value ? std::optional<HashtableValue>(*value) : std::nullopt;
    }
    case eHashtableType::Int64:
    {
        const auto value = _in.Unsigned<std::uint64_t>();
        return value ? std::optional<HashtableValue>(static_cast<std::int64_t>(*value)) : std::nullopt;
    }
    case eHashtableType::Double:
    {
        const auto value = _in.Unsigned<std::uint64_t>();
        return value ? std::optional<HashtableValue>(std::bit_cast<double>(*value)) : std::nullopt;
    }
    case eHashtableType::Text:
    {
        auto value = _in.Text();
        return value ? std::optional<HashtableValue>(std::move(*value)) : std::nullopt;
    }
    }
    // Reached for a type byte that matches no enumerator, which makes the whole hashtable invalid.
    return std::nullopt;
}

} // namespace

void EncodeInt32(std::int32_t _value, Bytes& _out)
{
    // The cast keeps the two's complement bits, so -2 is written as FE FF FF FF and DecodeInt32
    // gets it back by the reverse cast.
    PutLittleEndian(static_cast<std::uint32_t>(_value), _out);
}

std::optional<std::int32_t> DecodeInt32(Span _bytes)
{
    if (_bytes.size() != sizeof(std::int32_t))
    {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(GetLittleEndian<std::uint32_t>(_bytes.data()));
}

void EncodeBool(bool _value, Bytes& _out)
{
    _out.push_back(_value ? 1 : 0);
}

std::optional<bool> DecodeBool(Span _bytes)
{
    // Only 0 and 1 are accepted, so each bool has exactly one byte form.
    if (_bytes.size() != 1 || _bytes[0] > 1)
    {
        return std::nullopt;
    }
    return _bytes[0] == 1;
}

void EncodeFloat(float _value, Bytes& _out)
{
    // The bit pattern is stored, not a converted number, so negative zero and infinities come back
    // unchanged.
    PutLittleEndian(std::bit_cast<std::uint32_t>(_value), _out);
}

std::optional<float> DecodeFloat(Span _bytes)
{
    const auto value = DecodeFloats<1>(_bytes);
    return value ? std::optional<float>((*value)[0]) : std::nullopt;
}

void EncodeDouble(double _value, Bytes& _out)
{
    PutLittleEndian(std::bit_cast<std::uint64_t>(_value), _out);
}

std::optional<double> DecodeDouble(Span _bytes)
{
    if (_bytes.size() != sizeof(double))
    {
        return std::nullopt;
    }
    return std::bit_cast<double>(GetLittleEndian<std::uint64_t>(_bytes.data()));
}

void EncodeDateTime(const DateTime& _value, Bytes& _out)
{
    // The ticks have to fit in the low 62 bits, or they would mix with the kind. Kind value 1 with
    // 5 ticks gives 0x4000000000000005.
    PutLittleEndian(static_cast<std::uint64_t>(_value.Ticks()) |
                        (std::uint64_t{static_cast<std::uint8_t>(_value.Kind())} << kDateTimeKindShift),
                    _out);
}

std::optional<DateTime> DecodeDateTime(Span _bytes)
{
    if (_bytes.size() != sizeof(std::uint64_t))
    {
        return std::nullopt;
    }
    const auto raw = GetLittleEndian<std::uint64_t>(_bytes.data());
    const auto kind = static_cast<std::uint8_t>(raw >> kDateTimeKindShift);
    const auto ticks = static_cast<std::int64_t>(raw & kDateTimeTicksMask);
    // The mask has cleared the top two bits, so the ticks cannot be negative and need only the
    // upper bound.
    if (kind > kMaxDateTimeKind || ticks > DateTime::MaxTicks)
    {
        return std::nullopt;
    }
    return DateTime(ticks, static_cast<eDateTimeKind>(kind));
}

void EncodeVector2(const Vector2& _value, Bytes& _out)
{
    // The component order here and in DecodeVector2 has to stay the same, as nothing in the bytes
    // names the components.
    EncodeFloats(std::array{_value.x, _value.y}, _out);
}

std::optional<Vector2> DecodeVector2(Span _bytes)
{
    const auto f = DecodeFloats<2>(_bytes);
    return f ? std::optional<Vector2>(Vector2{(*f)[0], (*f)[1]}) : std::nullopt;
}

void EncodeColour(const Color& _value, Bytes& _out)
{
    EncodeFloats(std::array{_value.r, _value.g, _value.b, _value.a}, _out);
}

std::optional<Color> DecodeColour(Span _bytes)
{
    const auto f = DecodeFloats<4>(_bytes);
    return f ? std::optional<Color>(Color{(*f)[0], (*f)[1], (*f)[2], (*f)[3]}) : std::nullopt;
}

void EncodeId(const DatabaseId& _value, Bytes& _out)
{
    const auto bytes = _value.ToBytes();
    _out.insert(_out.end(), bytes.begin(), bytes.end());
}

std::optional<DatabaseId> DecodeId(Span _bytes)
{
    // FromBytes receives a bare pointer without a length, so the size has to be checked first.
    if (_bytes.size() != DatabaseId::ByteSize)
    {
        return std::nullopt;
    }
    return DatabaseId::FromBytes(_bytes.data());
}

void EncodeRelation(const DatabaseId& _target, Bytes& _out)
{
    if (!_target.IsEmpty())
    {
        EncodeId(_target, _out);
    }
}

std::optional<DatabaseId> DecodeRelation(Span _bytes)
{
    // No bytes mean no target and give an empty id, which is a valid result and not a failure.
    return _bytes.empty() ? std::optional<DatabaseId>(DatabaseId()) : DecodeId(_bytes);
}

void EncodeText(std::string_view _value, Bytes& _out)
{
    _out.insert(_out.end(), _value.begin(), _value.end());
}

std::string DecodeText(Span _bytes)
{
    return std::string(_bytes.begin(), _bytes.end());
}

void EncodeIdList(std::span<const DatabaseId> _value, Bytes& _out)
{
    EncodeList(_value, DatabaseId::ByteSize, _out, EncodeId);
}

std::optional<std::vector<DatabaseId>> DecodeIdList(Span _bytes)
{
    const auto elements = DecodeList(_bytes, DatabaseId::ByteSize);
    if (!elements)
    {
        return std::nullopt;
    }
    std::vector<DatabaseId> ids;
    ids.reserve(elements->size());
    for (const auto* element : *elements)
    {
        ids.push_back(DatabaseId::FromBytes(element));
    }
    return ids;
}

void EncodeViewRowList(std::span<const ViewRowRef> _value, Bytes& _out)
{
    // Each element is a table id followed directly by a row id, hence the doubled element size
    // here and in the decoder.
    EncodeList(_value, 2 * DatabaseId::ByteSize, _out,
               [](const ViewRowRef& _ref, Bytes& _bytes)
               {
                   EncodeId(_ref.Table, _bytes);
                   EncodeId(_ref.Row, _bytes);
               });
}

std::optional<std::vector<ViewRowRef>> DecodeViewRowList(Span _bytes)
{
    const auto elements = DecodeList(_bytes, 2 * DatabaseId::ByteSize);
    if (!elements)
    {
        return std::nullopt;
    }
    std::vector<ViewRowRef> refs;
    refs.reserve(elements->size());
    for (const auto* element : *elements)
    {
        refs.push_back(
            {DatabaseId::FromBytes(element), DatabaseId::FromBytes(element + DatabaseId::ByteSize)});
    }
    return refs;
}

void EncodeBigInteger(const BigInteger& _value, Bytes& _out)
{
    BigInt::AppendBytes(_value, _out);
}

std::optional<BigInteger> DecodeBigInteger(Span _bytes)
{
    BigInteger value;
    if (_bytes.empty())
    {
        return value;
    }
    std::size_t consumed = 0;
    // FromBytes reports how much it read, and leftover bytes make the value invalid.
    if (!BigInt::FromBytes(_bytes, value, &consumed) || consumed != _bytes.size())
    {
        return std::nullopt;
    }
    return value;
}

void EncodeNullableFloat(std::optional<float> _value, Bytes& _out)
{
    // A value takes 5 bytes, the flag and the float.
    if (_value)
    {
        EncodeBool(true, _out);
        EncodeFloat(*_value, _out);
    }
}

std::optional<std::optional<float>> DecodeNullableFloat(Span _bytes)
{
    if (_bytes.empty())
    {
        // Null, made in place: GCC 12 at -O2 reports a false -Wmaybe-uninitialized for the payload of a
        // disengaged optional moved into another.
        return std::optional<std::optional<float>>(std::in_place);
    }
    if (_bytes.size() != 1 + sizeof(float))
    {
        return std::nullopt;
    }
    const auto flag = DecodeBool(_bytes.first(1));
    const auto value = DecodeFloat(_bytes.subspan(1));
    // The size check above already ensures that the float decoded, so only the flag can still be
    // wrong.
    if (!flag)
    {
        return std::nullopt;
    }
    // The outer optional is filled in both cases, because null is a valid value here. A flag of 0
    // gives null whatever the four float bytes hold.
    return *flag ? std::optional<float>(*value) : std::optional<float>();
}

void EncodeHashtable(const Hashtable& _value, Bytes& _out)
{
    if (_value.empty())
    {
        return;
    }
    PutLittleEndian(static_cast<std::uint32_t>(_value.size()), _out);
    for (const auto& [key, value] : _value)
    {
        PutText(key, _out);
        // A null entry ends with this byte, as none of the branches below match it.
        _out.push_back(static_cast<std::uint8_t>(value.index()));
        if (const bool* b = std::get_if<bool>(&value))
        {
            EncodeBool(*b, _out);
        }
        else if (const std::int64_t* i = std::get_if<std::int64_t>(&value))
        {
            PutLittleEndian(static_cast<std::uint64_t>(*i), _out);
        }
        else if (const double* d = std::get_if<double>(&value))
        {
            EncodeDouble(*d, _out);
        }
        else if (const std::string* text = std::get_if<std::string>(&value))
        {
            PutText(*text, _out);
        }
    }
}

std::optional<Hashtable> DecodeHashtable(Span _bytes)
{
    Hashtable table;
    if (_bytes.empty())
    {
        return table;
    }
    SpanCursor in{_bytes};
    const auto count = in.Unsigned<std::uint32_t>();
    // Each entry takes at least a key length and a type byte.
    constexpr std::size_t kMinEntryBytes = 5;
    // The division bounds the count by the space available before the loop starts: 14 bytes leave
    // room for (14 - 4) / 5 = 2 entries, so a count of 3 fails at once. A span shorter than the
    // count stops at the first test, before the subtraction could wrap.
    if (!count || *count > (_bytes.size() - kCountBytes) / kMinEntryBytes)
    {
        return std::nullopt;
    }
    for (std::uint32_t i = 0; i < *count; ++i)
    {
        auto key = in.Text();
        if (!key)
        {
            return std::nullopt;
        }
        auto value = ReadHashtableValue(in);
        // A repeated key makes emplace report false, and the value is rejected instead of keeping
        // one of the two entries.
        if (!value || !table.emplace(std::move(*key), std::move(*value)).second)
        {
            return std::nullopt;
        }
    }
    // Bytes left after the last entry mean that the count and the content disagree.
    if (in.Pos != _bytes.size())
    {
        return std::nullopt;
    }
    return table;
}

} // namespace Db::SlotValues
