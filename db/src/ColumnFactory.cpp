/*
 * Maps schema columns to concrete column objects and writes loose values into them. MakeColumn
 * picks the class and its element type from the column's kind, and for computed kinds from the
 * computed type as well. AssignValue works the other way: it finds the element type from the
 * finished object by trying casts. The two lists of stored types therefore have to match, or a
 * column could be created that never takes a value.
 */
#include "ColumnFactory.h"

#include "db/ChildrenColumn.h"
#include "db/ComputedColumn.h"
#include "db/Errors.h"
#include "db/RelationColumn.h"
#include "db/RelationListColumn.h"
#include "db/SceneObjectColumn.h"
#include "db/StoredColumn.h"

#include <fmt/format.h>

namespace Db
{
namespace
{

template <class T> std::unique_ptr<Column> Stored(Table& _table, const ColumnSchema& _schema)
{
    return std::make_unique<StoredColumn<T>>(_table, _schema);
}

template <class T> std::unique_ptr<Column> Computed(Table& _table, const ColumnSchema& _schema)
{
    return std::make_unique<ComputedColumn<T>>(_table, _schema);
}

// Returns false only when the column holds another type; the caller then tries the next one.
template <class T> bool TryAssign(Column& _column, int _index, const Value& _value)
{
    auto* stored = dynamic_cast<StoredColumn<T>*>(&_column);
    if (!stored)
        return false;
    // The value is read as T only once the column is known to store T; what it holds plays no part
    // in choosing the type.
    stored->Set(_index, _value.As<T>());
    return true;
}

} // namespace

std::unique_ptr<Column> MakeColumn(Table& _table, const ColumnSchema& _schema)
{
    // Kinds that share an element type share a class: an Enum is stored as std::int32_t, and
    // RowName and LongText as std::string like String. There is no default, so that compilers can
    // warn about a kind left out.
    switch (_schema.Kind)
    {
    case eColumnKind::RowName:
    case eColumnKind::String:
    case eColumnKind::LongText:
        return Stored<std::string>(_table, _schema);
    case eColumnKind::Bool:
        return Stored<bool>(_table, _schema);
    case eColumnKind::Int32:
    case eColumnKind::Enum:
        return Stored<std::int32_t>(_table, _schema);
    case eColumnKind::Float:
        return Stored<float>(_table, _schema);
    case eColumnKind::Double:
        return Stored<double>(_table, _schema);
    case eColumnKind::NullableFloat:
        return Stored<std::optional<float>>(_table, _schema);
    case eColumnKind::DateAndTime:
        return Stored<DateTime>(_table, _schema);
    case eColumnKind::Vector2D:
        return Stored<Vector2>(_table, _schema);
    case eColumnKind::Colour:
        return Stored<Color>(_table, _schema);
    case eColumnKind::KeyValueTable:
        return Stored<Hashtable>(_table, _schema);
    case eColumnKind::BigNumber:
        return Stored<BigInteger>(_table, _schema);
    case eColumnKind::Picture:
        return Stored<PictureRef>(_table, _schema);
    case eColumnKind::ObjectTemplate:
        return Stored<ObjectTemplateRef>(_table, _schema);
    case eColumnKind::Relation:
    case eColumnKind::ViewRelation:
        return std::make_unique<RelationColumn>(_table, _schema);
    case eColumnKind::RelationList:
    case eColumnKind::ViewRelationList:
    case eColumnKind::AnyRelationList:
        return std::make_unique<RelationListColumn>(_table, _schema);
    case eColumnKind::Children:
        return std::make_unique<ChildrenColumn>(_table, _schema);
    case eColumnKind::SceneObject:
        return std::make_unique<SceneObjectColumn>(_table, _schema);
    case eColumnKind::Coded:
    case eColumnKind::Formula:
        // Kind alone does not give the element type here; both Coded and Formula take it from
        // ComputedType.
        switch (_schema.ComputedType)
        {
        case eComputedType::Bool:
            return Computed<bool>(_table, _schema);
        case eComputedType::Float:
            return Computed<float>(_table, _schema);
        case eComputedType::Int:
            return Computed<std::int32_t>(_table, _schema);
        case eComputedType::Untyped:
            return Computed<Value>(_table, _schema);
        case eComputedType::DateAndTime:
            return Computed<DateTime>(_table, _schema);
        }
        // An unlisted computed type leaves both switches and ends in the BadAsset error below.
        break;
    }
    throw DatabaseError(eDatabaseError::BadAsset,
                        fmt::format("GameDatabase: column {0} has no known kind", _schema.Name));
}

void AssignValue(Column& _column, int _index, const Value& _value)
{
    // The chain stops at the first match, and since one column object has one element type the
    // order has no effect on the result.
    if (TryAssign<std::string>(_column, _index, _value) || TryAssign<bool>(_column, _index, _value) ||
        TryAssign<std::int32_t>(_column, _index, _value) || TryAssign<float>(_column, _index, _value) ||
        TryAssign<double>(_column, _index, _value) ||
        TryAssign<std::optional<float>>(_column, _index, _value) ||
        TryAssign<DateTime>(_column, _index, _value) || TryAssign<Vector2>(_column, _index, _value) ||
        TryAssign<Color>(_column, _index, _value) || TryAssign<Hashtable>(_column, _index, _value) ||
        TryAssign<BigInteger>(_column, _index, _value) || TryAssign<PictureRef>(_column, _index, _value) ||
        TryAssign<ObjectTemplateRef>(_column, _index, _value))
        return;
    throw DatabaseError(eDatabaseError::TypeMismatch,
                        fmt::format("GameDatabase: column {0} does not take this value", _column.Name()));
}

} // namespace Db
