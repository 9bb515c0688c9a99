/*
 * Translates column kinds and computed types to and from their text names, and sorts kinds into
 * stored and read-only ones. Both directions search the same table from front to back, so a name
 * and its value cannot drift apart. Unknown values become "unknown" and unknown names an empty
 * optional, so "unknown" does not read back.
 */
#include "db/ColumnKind.h"

#include <array>
#include <utility>

namespace Db
{
namespace
{

// The text need not follow the enumerator: Int32 is "int" and DateAndTime "dateTime". A list
// shorter than kColumnKindCount would still compile and leave entries with empty names at the end.
constexpr std::array<std::pair<eColumnKind, std::string_view>, kColumnKindCount> kKindNames{{
    {eColumnKind::RowName, "rowName"},
    {eColumnKind::Bool, "bool"},
    {eColumnKind::Int32, "int"},
    {eColumnKind::Float, "float"},
    {eColumnKind::Double, "double"},
    {eColumnKind::NullableFloat, "nullableFloat"},
    {eColumnKind::String, "string"},
    {eColumnKind::LongText, "longText"},
    {eColumnKind::DateAndTime, "dateTime"},
    {eColumnKind::Enum, "enum"},
    {eColumnKind::Vector2D, "vector2"},
    {eColumnKind::Colour, "color"},
    {eColumnKind::KeyValueTable, "hashtable"},
    {eColumnKind::BigNumber, "bigInteger"},
    {eColumnKind::Relation, "relation"},
    {eColumnKind::RelationList, "relationList"},
    {eColumnKind::ViewRelation, "viewRelation"},
    {eColumnKind::ViewRelationList, "viewRelationList"},
    {eColumnKind::AnyRelationList, "anyRelationList"},
    {eColumnKind::Children, "children"},
    {eColumnKind::Picture, "picture"},
    {eColumnKind::ObjectTemplate, "objectTemplate"},
    {eColumnKind::SceneObject, "sceneObject"},
    {eColumnKind::Coded, "coded"},
    {eColumnKind::Formula, "formula"},
}};

// Some names, such as "bool", also stand in kKindNames, so a lookup has to use the right table.
constexpr std::array<std::pair<eComputedType, std::string_view>, 5> kComputedNames{{
    {eComputedType::Bool, "bool"},
    {eComputedType::Float, "float"},
    {eComputedType::Int, "int"},
    {eComputedType::Untyped, "untyped"},
    {eComputedType::DateAndTime, "dateTime"},
}};

} // namespace

std::string_view KindName(eColumnKind _kind)
{
    for (const auto& [kind, name] : kKindNames)
        if (kind == _kind)
            return name;
    return "unknown";
}

std::optional<eColumnKind> KindFromName(std::string_view _name)
{
    for (const auto& [kind, name] : kKindNames)
        if (name == _name)
            return kind;
    return std::nullopt;
}

std::string_view ComputedTypeName(eComputedType _type)
{
    for (const auto& [type, name] : kComputedNames)
        if (type == _type)
            return name;
    return "unknown";
}

std::optional<eComputedType> ComputedTypeFromName(std::string_view _name)
{
    for (const auto& [type, name] : kComputedNames)
        if (name == _name)
            return type;
    return std::nullopt;
}

// Names the exceptions, so a newly added kind counts as stored until listed here.
bool IsStoredKind(eColumnKind _kind)
{
    return _kind != eColumnKind::Children && _kind != eColumnKind::Coded && _kind != eColumnKind::Formula;
}

// Not the opposite of IsStoredKind: Picture and ObjectTemplate are both stored and read-only.
bool IsReadOnlyKind(eColumnKind _kind)
{
    switch (_kind)
    {
    case eColumnKind::Children:
    case eColumnKind::Picture:
    case eColumnKind::ObjectTemplate:
    case eColumnKind::Coded:
    case eColumnKind::Formula:
        return true;
    default:
        return false;
    }
}

} // namespace Db
