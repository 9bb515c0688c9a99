#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Db
{

// The 25 column kinds. The asset names each kind by the text of KindName().
enum class eColumnKind : std::uint8_t
{
    RowName,          // "rowName": std::string, first column of every table, named "name"
    Bool,             // "bool": bool
    Int32,            // "int": std::int32_t
    Float,            // "float": float
    Double,           // "double": double
    NullableFloat,    // "nullableFloat": std::optional<float>
    String,           // "string": std::string
    LongText,         // "longText": std::string
    DateAndTime,      // "dateTime": Db::DateTime (keeps its kind)
    Enum,             // "enum": std::int32_t storage, typed by the column's enum type
    Vector2D,         // "vector2": Db::Vector2
    Colour,           // "color": Db::Color
    KeyValueTable,    // "hashtable": Db::Hashtable
    BigNumber,        // "bigInteger": Db::BigInteger
    Relation,         // "relation": one row of the target table, or none
    RelationList,     // "relationList": rows of the target table
    ViewRelation,     // "viewRelation": one row of any member table of a view, or none
    ViewRelationList, // "viewRelationList": rows of member tables of a view
    AnyRelationList,  // "anyRelationList": rows of any tables
    Children,         // "children": the owned rows of one nested table (derived, read-only)
    Picture,          // "picture": Db::PictureRef (read-only to game code)
    ObjectTemplate,   // "objectTemplate": Db::ObjectTemplateRef (read-only to game code)
    SceneObject,      // "sceneObject": Engine::IdentifiedObject* found by the stored id
    Coded,            // "coded": computed by a registered ColumnCalculator<T> on every read
    Formula,          // "formula": computed by a registered formula function on every read
};

inline constexpr int kColumnKindCount = 25;

// Value type of a coded or formula column ("bool", "float", "int", "untyped", "dateTime").
enum class eComputedType : std::uint8_t
{
    Bool,
    Float,
    Int,
    Untyped,
    DateAndTime, // formula columns only
};

std::string_view KindName(eColumnKind _kind);
std::optional<eColumnKind> KindFromName(std::string_view _name);
std::string_view ComputedTypeName(eComputedType _type);
std::optional<eComputedType> ComputedTypeFromName(std::string_view _name);

// Kinds whose values are part of slot bytes (every kind but children, coded and formula).
bool IsStoredKind(eColumnKind _kind);
// Kinds that game code may not write (children, picture, object template, coded, formula).
bool IsReadOnlyKind(eColumnKind _kind);

} // namespace Db
