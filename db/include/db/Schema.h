#pragma once

#include "db/ColumnKind.h"
#include "db/DatabaseId.h"
#include "db/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Db
{

// The schema part of the database asset, as read by AssetReader (ASSET_FORMAT.md describes the JSON).
// It is the only input of the code generator.

struct EnumValueSchema
{
    std::string Name;
    std::int32_t Number = 0;
};

struct EnumSchema
{
    std::string Name; // the C++ enum type name, e.g. "eVaultItemEffectType"
    std::vector<EnumValueSchema> Values;
};

struct ColumnSchema
{
    DatabaseId Id;
    std::string Name;
    eColumnKind Kind = eColumnKind::String;
    // Relation, RelationList: the target table. Children: the nested table whose rows are listed.
    std::string Target;
    // ViewRelation, ViewRelationList: the view.
    std::string View;
    // Enum: the enum type (one of DatabaseSchema::Enums).
    std::string Enum;
    // Coded and formula columns: the value type and the name the calculator or formula is registered under.
    eComputedType ComputedType = eComputedType::Untyped;
    std::string Calculator;
    // The owner relation of a nested table: its first relation column, pointing at the owner table.
    bool IsOwnerRelation = false;
    // Value of a new row and of a design row that gives none; none means the kind's zero value.
    Value Default;
    std::string Comment;
};

struct TableSchema
{
    DatabaseId Id;
    std::string Name;                   // class DB_<Name>
    std::string Owner;                  // owner table of a nested table; empty for a top-level table
    std::vector<ColumnSchema> Columns;  // "name" first
    std::vector<std::string> NamedRows; // rows with an E_<Row> accessor (each exists among the design rows)
    std::vector<std::string> Views;     // views this table is a member of (filled from the views)
    std::string Comment;

    bool IsNested() const { return !Owner.empty(); }
    const ColumnSchema* FindColumn(std::string_view _name) const;
};

struct ViewSchema
{
    std::string Name; // class DB_<Name>, e.g. "ViewReward"
    std::vector<std::string> Members;
};

// What a slot load does with saved rows whose id the database lacks.
enum class eMissingRows : std::uint8_t
{
    Drop,   // design tables: a row the asset no longer has stays gone
    Create, // run-time tables: the row is created with its saved id and values
};

struct SlotTableSchema
{
    std::string Table;
    std::vector<std::string> Columns;
    eMissingRows MissingRows = eMissingRows::Drop;
};

struct SlotSchema
{
    std::string Name; // "Default", "Remote"
    std::vector<SlotTableSchema> Tables;
};

struct DatabaseSchema
{
    int FormatVersion = 1;
    std::vector<EnumSchema> Enums;
    std::vector<TableSchema> Tables; // catalogue order
    std::vector<ViewSchema> Views;
    std::vector<SlotSchema> Slots;

    const TableSchema* FindTable(std::string_view _name) const;
    const ViewSchema* FindView(std::string_view _name) const;
    const EnumSchema* FindEnum(std::string_view _name) const;
    const SlotSchema* FindSlot(std::string_view _name) const;
};

} // namespace Db
