// First: its kind enumerators share names with value types declared by the other headers.
#include "db/SlotBytes.h"

#include "SlotCodec.h"

#include "db/GameDatabase.h"
#include "db/RelationColumn.h"
#include "db/RelationListColumn.h"
#include "db/SceneObjectColumn.h"
#include "db/StoredColumn.h"
#include "db/Table.h"
#include "db/TableRow.h"

#include "ColumnFactory.h"

namespace Db
{
namespace
{

using namespace SlotValues;

// The cast is unchecked. Callers must pick T from the column's Kind, as the switch in EncodeCell
// does.
template <class T> const StoredColumn<T>& StoredAs(const Column& _column)
{
    return static_cast<const StoredColumn<T>&>(_column);
}

// Turns a decoder's optional result into DecodeCell's return convention: an empty optional gives
// false and leaves _cell untouched, otherwise the content is wrapped in a Value.
template <class T> bool Put(std::optional<T> _value, SlotCell& _cell)
{
    if (!_value)
        return false;
    _cell = Value(std::move(*_value));
    return true;
}

// Keeps table and row of each reference, in order and with duplicates. RefsOf is the inverse.
std::vector<ViewRowRef> ViewRefs(const std::vector<RowRef>& _refs)
{
    std::vector<ViewRowRef> refs;
    refs.reserve(_refs.size());
    for (const RowRef& ref : _refs)
        refs.push_back(ViewRowRef{ref.TableId, ref.RowId});
    return refs;
}

// Drops the table ids. They have to be regained later, from the column's target table in
// DecodeCell or by a row search in ApplyCell.
std::vector<DatabaseId> RowIds(const std::vector<RowRef>& _refs)
{
    std::vector<DatabaseId> ids;
    ids.reserve(_refs.size());
    for (const RowRef& ref : _refs)
        ids.push_back(ref.RowId);
    return ids;
}

// Gives all rows the same table id, which may be empty when the table is not known yet.
std::vector<RowRef> RefsTo(const DatabaseId& _table, const std::vector<DatabaseId>& _rows)
{
    std::vector<RowRef> refs;
    refs.reserve(_rows.size());
    for (const DatabaseId& row : _rows)
        refs.push_back(RowRef{_table, row});
    return refs;
}

std::vector<RowRef> RefsOf(const std::vector<ViewRowRef>& _rows)
{
    std::vector<RowRef> refs;
    refs.reserve(_rows.size());
    for (const ViewRowRef& row : _rows)
        refs.push_back(RowRef{row.Table, row.Row});
    return refs;
}

// Picks the code from two properties, the computed type and whether the column is Coded; any other
// kind counts as a formula. A Coded column of type Int gives CodedInt, a Formula column of the
// same type FormulaInt.
eSlotKind ComputedCode(const ColumnSchema& _column)
{
    const bool coded = _column.Kind == eColumnKind::Coded;
    switch (_column.ComputedType)
    {
    case eComputedType::Bool:
        return coded ? eSlotKind::CodedBool : eSlotKind::FormulaBool;
    case eComputedType::Float:
        return coded ? eSlotKind::CodedFloat : eSlotKind::FormulaFloat;
    case eComputedType::Int:
        return coded ? eSlotKind::CodedInt : eSlotKind::FormulaInt;
    case eComputedType::DateAndTime:
        // Dates have a single code here, whichever of the two kinds the column has.
        return eSlotKind::FormulaDateTime;
    case eComputedType::Untyped:
        break;
    }
    // Reached for Untyped and for a value outside the enumerators.
    return coded ? eSlotKind::CodedUntyped : eSlotKind::FormulaUntyped;
}

} // namespace

// Maps a column's schema to the numeric kind code used in slot bytes. For most kinds Kind alone
// decides; computed columns also need their ComputedType.
std::uint16_t SlotKindCode(const ColumnSchema& _column)
{
    // Remains the result if Kind matches none of the cases.
    eSlotKind kind = eSlotKind::String;
    // Without a default label, compilers can warn when a new eColumnKind enumerator is not handled
    // here.
    switch (_column.Kind)
    {
    case eColumnKind::RowName:
        kind = eSlotKind::RowName;
        break;
    case eColumnKind::Bool:
        kind = eSlotKind::Bool;
        break;
    case eColumnKind::Int32:
        kind = eSlotKind::Int32;
        break;
    case eColumnKind::Float:
        kind = eSlotKind::Float;
        break;
    case eColumnKind::Double:
        kind = eSlotKind::Double;
        break;
    case eColumnKind::NullableFloat:
        kind = eSlotKind::NullableFloat;
        break;
    case eColumnKind::String:
        kind = eSlotKind::String;
        break;
    case eColumnKind::LongText:
        kind = eSlotKind::LongText;
        break;
    case eColumnKind::DateAndTime:
        kind = eSlotKind::DateTimeValue;
        break;
    case eColumnKind::Enum:
        kind = eSlotKind::Enum;
        break;
    case eColumnKind::Vector2D:
        kind = eSlotKind::Vector2Value;
        break;
    case eColumnKind::Colour:
        kind = eSlotKind::Colour;
        break;
    case eColumnKind::KeyValueTable:
        kind = eSlotKind::HashtableValue;
        break;
    case eColumnKind::BigNumber:
        kind = eSlotKind::BigIntegerValue;
        break;
    case eColumnKind::Relation:
        kind = eSlotKind::SingleRelation;
        break;
    case eColumnKind::RelationList:
        kind = eSlotKind::MultipleRelation;
        break;
    case eColumnKind::ViewRelation:
        kind = eSlotKind::ViewSingleRelation;
        break;
    case eColumnKind::ViewRelationList:
        kind = eSlotKind::ViewMultipleRelation;
        break;
    case eColumnKind::AnyRelationList:
        kind = eSlotKind::AnyTableMultipleRelation;
        break;
    case eColumnKind::Children:
        kind = eSlotKind::Children;
        break;
    case eColumnKind::Picture:
        kind = eSlotKind::Picture;
        break;
    case eColumnKind::ObjectTemplate:
        kind = eSlotKind::ObjectTemplate;
        break;
    case eColumnKind::SceneObject:
        kind = eSlotKind::SceneObjectReference;
        break;
    case eColumnKind::Coded:
    case eColumnKind::Formula:
        kind = ComputedCode(_column);
        break;
    }
    return static_cast<std::uint16_t>(kind);
}

// Appends the stored form of one cell to _out. Kind selects both the concrete column class for the
// unchecked cast and the encoder, so the two must agree. DecodeCell reads the same forms back, so
// a changed encoding needs a change in both.
void EncodeCell(const Column& _column, int _index, Bytes& _out)
{
    switch (_column.Kind())
    {
    case eColumnKind::RowName:
    case eColumnKind::String:
    case eColumnKind::LongText:
        EncodeText(StoredAs<std::string>(_column).Get(_index), _out);
        return;
    case eColumnKind::Bool:
        EncodeBool(StoredAs<bool>(_column).Get(_index), _out);
        return;
    case eColumnKind::Int32:
    // Enum cells are held as plain 32-bit integers and share the Int32 encoding.
    case eColumnKind::Enum:
        EncodeInt32(StoredAs<std::int32_t>(_column).Get(_index), _out);
        return;
    case eColumnKind::Float:
        EncodeFloat(StoredAs<float>(_column).Get(_index), _out);
        return;
    case eColumnKind::Double:
        EncodeDouble(StoredAs<double>(_column).Get(_index), _out);
        return;
    case eColumnKind::NullableFloat:
        EncodeNullableFloat(StoredAs<std::optional<float>>(_column).Get(_index), _out);
        return;
    case eColumnKind::DateAndTime:
        EncodeDateTime(StoredAs<DateTime>(_column).Get(_index), _out);
        return;
    case eColumnKind::Vector2D:
        EncodeVector2(StoredAs<Vector2>(_column).Get(_index), _out);
        return;
    case eColumnKind::Colour:
        EncodeColour(StoredAs<Color>(_column).Get(_index), _out);
        return;
    case eColumnKind::KeyValueTable:
        EncodeHashtable(StoredAs<Hashtable>(_column).Get(_index), _out);
        return;
    case eColumnKind::BigNumber:
        EncodeBigInteger(StoredAs<BigInteger>(_column).Get(_index), _out);
        return;
    case eColumnKind::Picture:
        // Only the path is written; DecodeCell rebuilds the reference from it.
        EncodeText(StoredAs<PictureRef>(_column).Get(_index).Path, _out);
        return;
    case eColumnKind::ObjectTemplate:
        EncodeText(StoredAs<ObjectTemplateRef>(_column).Get(_index).Path, _out);
        return;
    case eColumnKind::SceneObject:
        EncodeId(static_cast<const SceneObjectColumn&>(_column).GetId(_index), _out);
        return;
    case eColumnKind::Relation:
        // The table id is left out because a relation column has one target table, from which
        // DecodeCell restores it.
        EncodeRelation(static_cast<const RelationColumn&>(_column).GetRef(_index).RowId, _out);
        return;
    case eColumnKind::ViewRelation:
    {
        const RowRef& ref = static_cast<const RelationColumn&>(_column).GetRef(_index);
        // An empty reference appends nothing. Any other is written as a list of one, which is why
        // DecodeCell refuses lists with more than one row.
        if (!ref.IsEmpty())
            EncodeViewRowList(ViewRefs({ref}), _out);
        return;
    }
    case eColumnKind::RelationList:
    case eColumnKind::AnyRelationList:
        // Only row ids are written for both kinds. Without a target table they come back with an
        // empty table id, which ApplyCell fills in.
        EncodeIdList(RowIds(static_cast<const RelationListColumn&>(_column).GetRefs(_index)), _out);
        return;
    case eColumnKind::ViewRelationList:
        // Rows of a view may belong to different tables, so each one keeps its own table id.
        EncodeViewRowList(ViewRefs(static_cast<const RelationListColumn&>(_column).GetRefs(_index)), _out);
        return;
    // These kinds have no stored cell value, so _out stays as it was.
    case eColumnKind::Children:
    case eColumnKind::Coded:
    case eColumnKind::Formula:
        return;
    }
}

// Parses the bytes of one cell into _cell without changing the column; ApplyCell does the storing.
// The result is false when the bytes do not decode or the kind stores no values, and _cell then
// keeps its former content.
bool DecodeCell(const Column& _column, Span _bytes, SlotCell& _cell)
{
    switch (_column.Kind())
    {
    case eColumnKind::RowName:
    case eColumnKind::String:
    case eColumnKind::LongText:
        // Text decoding has no failure result, so this branch and the two path branches below
        // report success for whatever bytes they get.
        _cell = Value(DecodeText(_bytes));
        return true;
    case eColumnKind::Picture:
        _cell = Value(PictureRef{DecodeText(_bytes)});
        return true;
    case eColumnKind::ObjectTemplate:
        _cell = Value(ObjectTemplateRef{DecodeText(_bytes)});
        return true;
    case eColumnKind::Bool:
        return Put(DecodeBool(_bytes), _cell);
    case eColumnKind::Int32:
    case eColumnKind::Enum:
        return Put(DecodeInt32(_bytes), _cell);
    case eColumnKind::Float:
        return Put(DecodeFloat(_bytes), _cell);
    case eColumnKind::Double:
        return Put(DecodeDouble(_bytes), _cell);
    case eColumnKind::DateAndTime:
        return Put(DecodeDateTime(_bytes), _cell);
    case eColumnKind::Vector2D:
        return Put(DecodeVector2(_bytes), _cell);
    case eColumnKind::Colour:
        return Put(DecodeColour(_bytes), _cell);
    case eColumnKind::KeyValueTable:
        return Put(DecodeHashtable(_bytes), _cell);
    case eColumnKind::BigNumber:
        return Put(DecodeBigInteger(_bytes), _cell);
    case eColumnKind::NullableFloat:
    {
        // Two optionals are nested: the outer one tells whether the bytes could be decoded, the
        // inner one whether the cell holds a number.
        const auto value = DecodeNullableFloat(_bytes);
        if (!value)
            return false;
        // A missing number is a valid result and becomes an empty Value, not a failure.
        _cell = *value ? Value(**value) : Value();
        return true;
    }
    case eColumnKind::SceneObject:
    {
        const auto id = DecodeId(_bytes);
        if (!id)
            return false;
        // Stored as a bare DatabaseId, not as a Value, because ApplyCell chooses the setter by the
        // type held in the cell.
        _cell = *id;
        return true;
    }
    case eColumnKind::Relation:
    {
        const auto row = DecodeRelation(_bytes);
        if (!row)
            return false;
        const Table* target = static_cast<const RelationColumn&>(_column).TargetTable();
        // An empty id means no relation and becomes an empty RowRef without reading the target's
        // id.
        _cell = row->IsEmpty() ? RowRef() : RowRef{target->Id(), *row};
        return true;
    }
    case eColumnKind::ViewRelation:
    {
        const auto rows = DecodeViewRowList(_bytes);
        // A single relation holds at most one row: zero rows clear it, one sets it, two or more
        // count as a failure.
        if (!rows || rows->size() > 1)
            return false;
        _cell = rows->empty() ? RowRef() : RowRef{rows->front().Table, rows->front().Row};
        return true;
    }
    case eColumnKind::RelationList:
    case eColumnKind::AnyRelationList:
    {
        const auto rows = DecodeIdList(_bytes);
        if (!rows)
            return false;
        const Table* target = static_cast<const RelationListColumn&>(_column).TargetTable();
        // The column may have no target table. The references then carry a default table id until
        // ApplyCell looks up the rows.
        _cell = RefsTo(target ? target->Id() : DatabaseId(), *rows);
        return true;
    }
    case eColumnKind::ViewRelationList:
    {
        const auto rows = DecodeViewRowList(_bytes);
        if (!rows)
            return false;
        _cell = RefsOf(*rows);
        return true;
    }
    case eColumnKind::Children:
    case eColumnKind::Coded:
    case eColumnKind::Formula:
        break;
    }
    // Reached for the kinds without stored values, matching the branch of EncodeCell that writes
    // nothing.
    return false;
}

// Stores a decoded cell in the column. The type held in _cell selects the setter and the cast is
// unchecked, so the cell must come from DecodeCell for this same column or one of the same kind.
void ApplyCell(Column& _column, int _index, const SlotCell& _cell)
{
    if (const auto* value = std::get_if<Value>(&_cell))
        AssignValue(_column, _index, *value);
    else if (const auto* ref = std::get_if<RowRef>(&_cell))
        static_cast<RelationColumn&>(_column).SetRef(_index, *ref);
    else if (const auto* refs = std::get_if<std::vector<RowRef>>(&_cell))
    {
        // Works on a copy because _cell is const and table ids may be filled in below.
        std::vector<RowRef> resolved = *refs;
        // Any-table references carry only the row id in the bytes.
        for (RowRef& entry : resolved)
            if (entry.TableId.IsEmpty())
                if (RowPtr row = _column.GetTable().Database().FindRowInAnyTable(entry.RowId))
                    entry.TableId = row->GetTable()->Id();
        static_cast<RelationListColumn&>(_column).SetRefs(_index, std::move(resolved));
    }
    else if (const auto* id = std::get_if<DatabaseId>(&_cell))
        static_cast<SceneObjectColumn&>(_column).SetId(_index, *id);
}

} // namespace Db
