#pragma once

#include "db/BigInteger.h"
#include "db/DatabaseId.h"
#include "db/DateTime.h"
#include "db/ValueTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The byte form of one value per column kind, as a save slot stores it for a row.
//
// Encoders append to _out. Decoders take exactly one value's bytes and return nothing when the size or
// content is wrong. For variable-size kinds an empty value stands for "no pair": encoders of the none or
// empty value append nothing, and decoders read an empty span as that value.
//
// Forms: integers and floats little-endian (IEEE-754 for float and double); bool one byte 1/0; text raw
// UTF-8 without a length; id 16 bytes; id list int32 count + ids; view list int32 count + (table id, row
// id) pairs; big integer int32 N + N two's-complement bytes; nullable float flag 1 + float; 2D vector
// x, y; colour r, g, b, a. Date-time: a u64 whose low 62 bits are the wall-clock ticks (as the value
// holds them, never converted to UTC) and whose top 2 bits are the kind (0 unspecified, 1 UTC, 2 local).
// Hashtable: int32 count, then per entry in key order the key (int32 length + UTF-8), a type byte
// (0 null, 1 bool, 2 int64, 3 double, 4 text) and the value (1, 8, 8 bytes, or int32 length + UTF-8).
namespace Db::SlotValues
{

// A view relation entry: the member table and the row in it.
struct ViewRowRef
{
    DatabaseId Table;
    DatabaseId Row;
    friend bool operator==(const ViewRowRef&, const ViewRowRef&) = default;
};

using Bytes = std::vector<std::uint8_t>;
using Span = std::span<const std::uint8_t>;

// Fixed-size kinds (int32 also serves enums).
void EncodeInt32(std::int32_t _value, Bytes& _out);
std::optional<std::int32_t> DecodeInt32(Span _bytes);
void EncodeBool(bool _value, Bytes& _out);
std::optional<bool> DecodeBool(Span _bytes);
void EncodeFloat(float _value, Bytes& _out);
std::optional<float> DecodeFloat(Span _bytes);
void EncodeDouble(double _value, Bytes& _out);
std::optional<double> DecodeDouble(Span _bytes);
void EncodeDateTime(const DateTime& _value, Bytes& _out);
// Refuses kind bits 3 and ticks past DateTime::MaxTicks.
std::optional<DateTime> DecodeDateTime(Span _bytes);
void EncodeVector2(const Vector2& _value, Bytes& _out);
std::optional<Vector2> DecodeVector2(Span _bytes);
void EncodeColour(const Color& _value, Bytes& _out);
std::optional<Color> DecodeColour(Span _bytes);
// A 16-byte id (scene-object references).
void EncodeId(const DatabaseId& _value, Bytes& _out);
std::optional<DatabaseId> DecodeId(Span _bytes);

// Variable-size kinds.
// Single relation: the target row id; none (the empty id) appends nothing, and empty decodes to none.
void EncodeRelation(const DatabaseId& _target, Bytes& _out);
std::optional<DatabaseId> DecodeRelation(Span _bytes);
void EncodeText(std::string_view _value, Bytes& _out);
std::string DecodeText(Span _bytes);
// Multiple and any-table relations; an empty list appends nothing.
void EncodeIdList(std::span<const DatabaseId> _value, Bytes& _out);
std::optional<std::vector<DatabaseId>> DecodeIdList(Span _bytes);
// View relations, single (a list of at most one) and multiple; an empty list appends nothing.
void EncodeViewRowList(std::span<const ViewRowRef> _value, Bytes& _out);
std::optional<std::vector<ViewRowRef>> DecodeViewRowList(Span _bytes);
void EncodeBigInteger(const BigInteger& _value, Bytes& _out);
// The bytes must be exactly 4 + N long; empty gives 0.
std::optional<BigInteger> DecodeBigInteger(Span _bytes);
void EncodeNullableFloat(std::optional<float> _value, Bytes& _out);
// Empty gives none; otherwise 5 bytes with flag 1 (a value) or 0 (none).
std::optional<std::optional<float>> DecodeNullableFloat(Span _bytes);
// An empty table appends nothing. The decoder refuses unknown type bytes and repeated keys.
void EncodeHashtable(const Hashtable& _value, Bytes& _out);
std::optional<Hashtable> DecodeHashtable(Span _bytes);

} // namespace Db::SlotValues
