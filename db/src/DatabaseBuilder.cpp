/*
 * Turns a parsed asset document into a linked set of tables, views, rows and values. Build creates
 * the tables and views, Wire points relation and children columns at their tables, PutRows fills
 * in rows and then values, and BindCalculators connects computed columns to the global registry.
 * The order matters, since row references are checked against the targets that Wire has set. A bad
 * row value ends the build with an error that names the source and row, while a missing calculator
 * only causes a warning.
 */
#include "db/Calculator.h"
#include "db/ChildrenColumn.h"
#include "db/ComputedColumn.h"
#include "db/RelationColumn.h"
#include "db/RelationListColumn.h"
#include "db/SceneObjectColumn.h"
#include "db/TableRow.h"

#include "AssetDocument.h"
#include "ColumnFactory.h"
#include "DatabaseContents.h"

#include <engine/Log.h>
#include <fmt/format.h>

namespace Db
{
namespace
{

using Json = nlohmann::json;

// Row id -> table, over every design row of the asset (ids are unique in the file).
using RowTables = std::unordered_map<DatabaseId, Table*>;

// Holds references to the document and row map, so it must not outlive PutRows, which owns the
// map.
struct RowContext
{
    const AssetDocument& Document;
    const RowTables& Rows;
    std::string Where;
};

RowRef RefTo(const RowContext& _context, const Json& _json, const Column& _column, const Table* _target,
             const View* _view)
{
    if (!_json.is_string())
        ThrowBadAsset(_context.Document.Source, _context.Where,
                      fmt::format("{0}: a row id text", _column.Name()));
    const DatabaseId id = DatabaseId::Parse(_json.get<std::string>());
    const auto it = _context.Rows.find(id);
    if (id.IsEmpty() || it == _context.Rows.end())
        ThrowBadAsset(_context.Document.Source, _context.Where,
                      fmt::format("{0}: no row {1}", _column.Name(), _json.get<std::string>()));
    Table* table = it->second;
    // A single target table takes precedence over a view; a column with neither accepts a row of
    // any table.
    const bool accepted = _target ? table == _target : (_view ? _view->Contains(table) : true);
    if (!accepted)
        ThrowBadAsset(_context.Document.Source, _context.Where,
                      fmt::format("{0}: row {1} is of table {2}", _column.Name(), _json.get<std::string>(),
                                  table->Name()));
    // The table comes from where the row was found, not from the column, as a view can span
    // several tables.
    return RowRef{table->Id(), id};
}

// The classes tested first take row references or ids; every other column goes through
// ParseAssetValue and AssignValue.
void PutValue(const RowContext& _context, Column& _column, int _index, const Json& _json)
{
    if (auto* relation = dynamic_cast<RelationColumn*>(&_column))
    {
        if (!_json.is_null())
            relation->SetRef(
                _index, RefTo(_context, _json, _column, relation->TargetTable(), relation->TargetView()));
        return;
    }
    if (auto* list = dynamic_cast<RelationListColumn*>(&_column))
    {
        if (!_json.is_array())
            ThrowBadAsset(_context.Document.Source, _context.Where,
                          fmt::format("{0}: an array of row ids", _column.Name()));
        // Gathered in full first, so a bad id in the middle leaves the column untouched.
        std::vector<RowRef> refs;
        for (const Json& item : _json)
            refs.push_back(RefTo(_context, item, _column, list->TargetTable(), list->TargetView()));
        list->SetRefs(_index, std::move(refs));
        return;
    }
    if (auto* scene = dynamic_cast<SceneObjectColumn*>(&_column))
    {
        const DatabaseId id = _json.is_string() ? DatabaseId::Parse(_json.get<std::string>()) : DatabaseId();
        // Only null may clear the id: a number, or text that parses to an empty id, is refused.
        if (!_json.is_null() && id.IsEmpty())
            ThrowBadAsset(_context.Document.Source, _context.Where,
                          fmt::format("{0}: an id text or null", _column.Name()));
        scene->SetId(_index, id);
        return;
    }
    std::string error;
    auto value = ParseAssetValue(_json, _column.Schema(), _context.Document.Schema, error);
    if (!value)
        ThrowBadAsset(_context.Document.Source, _context.Where,
                      fmt::format("{0}: {1}", _column.Name(), error));
    AssignValue(_column, _index, *value);
}

// Returns whether T is the column's type, and reports through _bound whether a calculator was
// found. Mixing the two up would make the caller go on trying types after a plain missing
// calculator.
template <class T> bool BindAs(Column& _column, const CalculatorRegistry& _registry, bool& _bound)
{
    auto* computed = dynamic_cast<ComputedColumn<T>*>(&_column);
    if (!computed)
        return false;
    _bound = computed->Bind(_registry);
    return true;
}

} // namespace

void DatabaseContents::Unload()
{
    for (auto& table : Tables)
        table->Unload();
}

std::unique_ptr<DatabaseContents> DatabaseBuilder::Build(GameDatabase& _database,
                                                         const AssetDocument& _document)
{
    auto contents = std::make_unique<DatabaseContents>();
    contents->Schema = _document.Schema;
    for (const TableSchema& schema : contents->Schema.Tables)
    {
        contents->Tables.push_back(std::make_unique<Table>(_database, schema));
        Table* table = contents->Tables.back().get();
        // Keeps RaiseChanged silent while the build writes values; it is cleared only after the
        // last step.
        table->m_Loading = true;
        contents->TablesById.emplace(table->Id(), table);
        contents->TablesByName.emplace(table->Name(), table);
    }
    for (const ViewSchema& schema : contents->Schema.Views)
    {
        // Views come after the tables because members are looked up by name; at throws
        // std::out_of_range for an unknown one.
        std::vector<Table*> members;
        for (const std::string& member : schema.Members)
            members.push_back(contents->TablesByName.at(member));
        contents->Views.push_back(std::make_unique<View>(schema.Name, std::move(members)));
        contents->ViewsByName.emplace(schema.Name, contents->Views.back().get());
    }
    // Needed before PutRows, which checks each reference against the target set here.
    Wire(*contents);
    PutRows(*contents, _document);
    BindCalculators(*contents);
    for (auto& table : contents->Tables)
        table->m_Loading = false;
    return contents;
}

void DatabaseBuilder::Wire(DatabaseContents& _contents)
{
    for (auto& table : _contents.Tables)
        for (auto& column : table->m_Columns)
        {
            const ColumnSchema& schema = column->Schema();
            Table* target = schema.Target.empty() ? nullptr : _contents.TablesByName.at(schema.Target);
            const View* view = schema.View.empty() ? nullptr : _contents.ViewsByName.at(schema.View);
            if (auto* relation = dynamic_cast<RelationColumn*>(column.get()))
            {
                relation->m_TargetTable = target;
                relation->m_TargetView = view;
                // ChildrenColumn::Fill later matches child rows to their owner through this
                // relation.
                if (schema.IsOwnerRelation)
                    table->m_OwnerRelation = relation;
            }
            else if (auto* list = dynamic_cast<RelationListColumn*>(column.get()))
            {
                list->m_TargetTable = target;
                list->m_TargetView = view;
            }
            else if (auto* children = dynamic_cast<ChildrenColumn*>(column.get()))
                children->m_Nested = target;
        }
}

// Works in two passes, so that a value may refer to a row further down or in a later table: the
// first adds the rows and records their tables, the second resolves references.
void DatabaseBuilder::PutRows(DatabaseContents& _contents, const AssetDocument& _document)
{
    const Json& tables = _document.Json["tables"];
    RowTables rowTables;
    for (std::size_t t = 0; t < _contents.Tables.size(); ++t)
    {
        // Matched by position, so the JSON tables must stand in the same order as the schema's.
        Table& table = *_contents.Tables[t];
        if (!tables[t].contains("rows"))
            continue;
        for (const Json& row : tables[t]["rows"])
        {
            const DatabaseId id = DatabaseId::Parse(row["id"].get<std::string>());
            table.AddRow(id, nullptr, {}, row.value("name", std::string()));
            rowTables.emplace(id, &table);
        }
    }
    for (std::size_t t = 0; t < _contents.Tables.size(); ++t)
    {
        Table& table = *_contents.Tables[t];
        if (!tables[t].contains("rows"))
            continue;
        int index = 0;
        for (const Json& row : tables[t]["rows"])
        {
            const std::string name = row.value("name", std::string());
            if (row.contains("values"))
            {
                const RowContext context{_document, rowTables,
                                         fmt::format("row \"{0}\" of {1}", name, table.Name())};
                for (const auto& [key, value] : row["values"].items())
                    PutValue(context, *table.FindColumn(key), index, value);
            }
            // Also counts rows without values, to keep the index in step with the order in which
            // the first pass added rows.
            ++index;
        }
    }
}

void DatabaseBuilder::BindCalculators(DatabaseContents& _contents)
{
    const CalculatorRegistry& registry = CalculatorRegistry::Global();
    std::vector<std::string> unbound;
    for (auto& table : _contents.Tables)
        for (auto& column : table->m_Columns)
        {
            if (column->Kind() != eColumnKind::Coded && column->Kind() != eColumnKind::Formula)
                continue;
            bool bound = false;
            // The chain stops at the column's own type. For an int column the first two return
            // false, the third returns true, and bound tells whether Bind succeeded.
            BindAs<bool>(*column, registry, bound) || BindAs<float>(*column, registry, bound) ||
                BindAs<std::int32_t>(*column, registry, bound) || BindAs<Value>(*column, registry, bound) ||
                BindAs<DateTime>(*column, registry, bound);
            if (!bound)
                unbound.push_back(
                    fmt::format("{0}.{1} ({2})", table->Name(), column->Name(), column->Schema().Calculator));
        }
    if (unbound.empty())
        return;
    const std::string columns = fmt::format("{0}", fmt::join(unbound, ", "));
    // Logged once per distinct list, so loading the same asset again does not repeat the warning.
    if (CalculatorRegistry::IsFirstReportOfUnbound(columns))
        Engine::Debug::LogWarning(fmt::format("GameDatabase: unbound calculators: {0}", columns));
}

} // namespace Db
