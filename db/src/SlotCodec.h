#pragma once

#include "db/Column.h"
#include "db/RowRef.h"
#include "db/SlotValues.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace Db
{

// One decoded value of a saved column, ready to be applied: a plain value, a single reference, a list
// of references (an any-table reference has an empty table id until applied), or a scene-object id.
using SlotCell = std::variant<Value, RowRef, std::vector<RowRef>, DatabaseId>;

// The slot kind code of a schema column.
std::uint16_t SlotKindCode(const ColumnSchema& _column);

// Appends the byte form of the value at _index (nothing for an empty value of a variable-size kind).
void EncodeCell(const Column& _column, int _index, SlotValues::Bytes& _out);
// Decodes one saved value for _column into _cell; false when the bytes are not a valid form of its kind.
bool DecodeCell(const Column& _column, SlotValues::Span _bytes, SlotCell& _cell);
// Stores a decoded value at _index.
void ApplyCell(Column& _column, int _index, const SlotCell& _cell);

} // namespace Db
