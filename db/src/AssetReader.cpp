/*
 * Turns a JSON asset, with the part files it includes, into a checked AssetDocument or throws a
 * BadAsset error at the first rule that is broken. ReadAssetDocument merges the included parts
 * into one JSON document, while ParseAssetDocument starts from a text; both hand the result to a
 * Reader. The Reader fills the schema section by section, then checks references between tables,
 * views and enums, and last the shape of the rows. The order matters, because later sections are
 * looked up in what earlier ones have put into the schema. The checked JSON travels on beside the
 * schema, since row values are not converted here.
 */
#include "db/AssetReader.h"

#include "db/Errors.h"

#include "AssetDocument.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <unordered_set>

namespace Db
{

using Json = nlohmann::json;

// Builds the one message form used by all checks in this code: source, place, problem. For example
// "a.json", "table Item" and "a row is not an object" give "GameDatabase asset a.json: table Item:
// a row is not an object".
void ThrowBadAsset(const std::string& _source, const std::string& _where, const std::string& _what)
{
    throw DatabaseError(eDatabaseError::BadAsset,
                        fmt::format("GameDatabase asset {0}: {1}: {2}", _source, _where, _what));
}

namespace
{

// The single format number that Read accepts, also copied into the schema. Raising it makes assets
// that still carry the former number fail in Read.
constexpr int kAssetFormat = 1;

// Reads one document and is then spent: m_Ids and m_Defaults gather entries during Read and are
// not cleared, so a second Read on the same object would report the ids of the first as used
// twice.
class Reader
{
public:
    explicit Reader(std::string _source) : m_Source(std::move(_source)) {}

    // Takes the JSON by value so that it can be moved into the result at the end without a copy.
    AssetDocument Read(Json _json)
    {
        AssetDocument document;
        document.Source = m_Source;
        Expect(_json.is_object(), "file", "the top level is not an object");
        // "include" is not in the list, so it must be resolved and removed before Read is called.
        // A document given as text therefore cannot include parts.
        Keys(_json, "file", {"format", "enums", "views", "tables", "slots"});
        // The contains test must come first, because operator[] on a const JSON object requires
        // the key to exist. The integer test refuses 1.0, which would otherwise compare equal to
        // 1.
        Expect(_json.contains("format") && _json["format"].is_number_integer() &&
                   _json["format"] == kAssetFormat,
               "file", fmt::format("\"format\" must be {0}", kAssetFormat));
        DatabaseSchema& schema = document.Schema;
        schema.FormatVersion = kAssetFormat;
        for (const Json& item : Array(_json, "enums", "file"))
            schema.Enums.push_back(ReadEnum(item));
        // Tables come before views because ReadView looks its members up here and writes the
        // view's name back into them. One schema table is added per JSON item in the same order,
        // which CheckRows relies on to pair them by index.
        for (const Json& item : Array(_json, "tables", "file"))
            schema.Tables.push_back(ReadTable(item));
        for (const Json& item : Array(_json, "views", "file"))
            schema.Views.push_back(ReadView(item, schema));
        // Needs enums, tables and views complete, because columns may refer to tables and views
        // that are defined later in the asset.
        CheckTables(schema);
        for (const Json& item : Array(_json, "slots", "file"))
            schema.Slots.push_back(ReadSlot(item, schema));
        // Slots are read after CheckTables has run, so their uniqueness is checked separately
        // here. Slots of one name that came from included parts have already been joined by
        // MergePart, so they do not fail here.
        CheckUnique(schema.Slots, "slot");
        CheckRows(_json, schema);
        // Must follow CheckRows, which still reads the rows from _json; after the move it no
        // longer holds them.
        document.Json = std::move(_json);
        return document;
    }

private:
    // The message arguments are built before the call even when the condition holds. They must
    // therefore not touch what the condition is testing: a null check on a table may not put that
    // table's name in its message.
    void Expect(bool _condition, const std::string& _where, const std::string& _what) const
    {
        if (!_condition)
            ThrowBadAsset(m_Source, _where, _what);
    }

    // Refuses keys outside the allowed list, so a misspelt optional key such as "onwer" stops the
    // load instead of being silently ignored. A new key in the asset has to be added to the list
    // of its object too.
    void Keys(const Json& _object, const std::string& _where,
              std::initializer_list<const char*> _allowed) const
    {
        for (const auto& [key, value] : _object.items())
        {
            bool known = false;
            for (const char* allowed : _allowed)
                known = known || key == allowed;
            Expect(known, _where, fmt::format("unknown key \"{0}\"", key));
        }
    }

    // A missing key and an explicit null both count as an empty array, so callers can loop without
    // a test.
    const Json& Array(const Json& _object, const char* _key, const std::string& _where) const
    {
        // Static because the function returns a reference; a local array would be gone by the time
        // the caller loops over it.
        static const Json kEmpty = Json::array();
        if (!_object.contains(_key) || _object[_key].is_null())
            return kEmpty;
        Expect(_object[_key].is_array(), _where, fmt::format("\"{0}\" is not an array", _key));
        return _object[_key];
    }

    // Missing and null are treated alike: an error when required, otherwise an empty text. A
    // required text that is present but empty passes, so callers that cannot accept "" test for it
    // themselves, as ReadColumn does for the calculator.
    std::string Text(const Json& _object, const char* _key, const std::string& _where,
                     bool _required = true) const
    {
        if (!_object.contains(_key) || _object[_key].is_null())
        {
            Expect(!_required, _where, fmt::format("\"{0}\" is missing", _key));
            return {};
        }
        Expect(_object[_key].is_string(), _where, fmt::format("\"{0}\" is not a text", _key));
        return _object[_key].get<std::string>();
    }

    // Reads and registers an id. Tables, columns and rows share m_Ids, so a row may not reuse the
    // id of a column either. Since registering is a side effect, calling this twice for the same
    // object would report its own id as a duplicate.
    DatabaseId Id(const Json& _object, const std::string& _where)
    {
        const std::string text = Text(_object, "id", _where, false);
        // Read as optional above so that a missing id ends in this message, which names the tool,
        // and not in the general one about a missing key.
        Expect(!text.empty(), _where, "no \"id\" (tools/db-ids assigns one)");
        const DatabaseId id = DatabaseId::Parse(text);
        Expect(!id.IsEmpty(), _where, fmt::format("\"{0}\" is not an id text", text));
        Expect(m_Ids.insert(id).second, _where, fmt::format("id {0} is used twice", text));
        return id;
    }

    // Works for any schema type with a Name. Names are compared exactly, so two that differ only
    // in case are both accepted.
    template <class T> void CheckUnique(const std::vector<T>& _items, const char* _what) const
    {
        std::set<std::string> names;
        for (const T& item : _items)
            Expect(names.insert(item.Name).second, fmt::format("{0} \"{1}\"", _what, item.Name),
                   "defined twice");
    }

    // Names must be unique within the enum, but numbers are not compared, so two names may stand
    // for the same number.
    EnumSchema ReadEnum(const Json& _json)
    {
        Expect(_json.is_object(), "enums", "an enum is not an object");
        EnumSchema result;
        result.Name = Text(_json, "name", "enums");
        const std::string where = fmt::format("enum {0}", result.Name);
        Keys(_json, where, {"name", "values", "comment"});
        std::set<std::string> names;
        for (const Json& value : Array(_json, "values", where))
        {
            Expect(value.is_object(), where, "a value is not an object");
            Keys(value, where, {"name", "value", "comment"});
            EnumValueSchema entry;
            entry.Name = Text(value, "name", where);
            Expect(value.contains("value") && value["value"].is_number_integer(), where,
                   fmt::format("value {0} has no integer \"value\"", entry.Name));
            // Read as 64 bits first so that the range can be tested before narrowing: 3000000000
            // is refused here and not turned into a negative int32.
            const auto number = value["value"].get<std::int64_t>();
            Expect(number >= INT32_MIN && number <= INT32_MAX, where, "a value is outside int32");
            entry.Number = static_cast<std::int32_t>(number);
            Expect(names.insert(entry.Name).second, where,
                   fmt::format("value {0} is defined twice", entry.Name));
            result.Values.push_back(entry);
        }
        return result;
    }

    // Checks what can be judged from the table alone. Its owner, the targets of its columns and
    // its rows wait for CheckTables and CheckRows, when the other tables are known.
    TableSchema ReadTable(const Json& _json)
    {
        Expect(_json.is_object(), "tables", "a table is not an object");
        TableSchema table;
        table.Name = Text(_json, "name", "tables");
        const std::string where = fmt::format("table {0}", table.Name);
        Keys(_json, where, {"name", "id", "owner", "comment", "namedRows", "columns", "rows"});
        table.Id = Id(_json, where);
        table.Owner = Text(_json, "owner", where, false);
        table.Comment = Text(_json, "comment", where, false);
        for (const Json& name : Array(_json, "namedRows", where))
        {
            Expect(name.is_string(), where, "a named row is not a text");
            table.NamedRows.push_back(name.get<std::string>());
        }
        for (const Json& column : Array(_json, "columns", where))
            table.Columns.push_back(ReadColumn(column, table.Name));
        // The empty test guards front(), which needs at least one column. The row's name is kept
        // under the row's own "name" key, so this column is required here yet refused among the
        // row's values in CheckRows.
        Expect(!table.Columns.empty() && table.Columns.front().Name == "name" &&
                   table.Columns.front().Kind == eColumnKind::RowName,
               where, "the first column must be \"name\" of kind rowName");
        std::set<std::string> names;
        for (const ColumnSchema& column : table.Columns)
        {
            Expect(names.insert(column.Name).second, where,
                   fmt::format("column {0} is defined twice", column.Name));
            // Compares addresses to recognise the first column, so the loop has to go by
            // reference; with a copy the test would fail for the first column as well.
            Expect(column.Kind != eColumnKind::RowName || &column == &table.Columns.front(), where,
                   fmt::format("column {0}: only the first column is a rowName", column.Name));
        }
        return table;
    }

    // Reads a column without knowing the rest of the schema. Whether "target", "view" and "enum"
    // suit the kind is decided later in CheckColumn, which is why they are optional here.
    ColumnSchema ReadColumn(const Json& _json, const std::string& _table)
    {
        Expect(_json.is_object(), fmt::format("table {0}", _table), "a column is not an object");
        ColumnSchema column;
        column.Name = Text(_json, "name", fmt::format("table {0}", _table));
        const std::string where = fmt::format("column {0}.{1}", _table, column.Name);
        Keys(_json, where,
             {"name", "id", "kind", "target", "view", "enum", "valueType", "calculator", "formula", "owner",
              "default", "comment"});
        column.Id = Id(_json, where);
        const std::string kind = Text(_json, "kind", where);
        const auto parsed = KindFromName(kind);
        Expect(parsed.has_value(), where, fmt::format("unknown kind \"{0}\"", kind));
        column.Kind = *parsed;
        column.Target = Text(_json, "target", where, false);
        column.View = Text(_json, "view", where, false);
        column.Enum = Text(_json, "enum", where, false);
        column.Comment = Text(_json, "comment", where, false);
        // Unlike the texts above, a null is not taken as missing here: it fails the boolean test.
        if (_json.contains("owner"))
        {
            Expect(_json["owner"].is_boolean(), where, "\"owner\" is not true or false");
            column.IsOwnerRelation = _json["owner"].get<bool>();
        }
        const bool coded = column.Kind == eColumnKind::Coded;
        const bool formula = column.Kind == eColumnKind::Formula;
        if (coded || formula)
        {
            const std::string type = Text(_json, "valueType", where);
            const auto computed = ComputedTypeFromName(type);
            Expect(computed.has_value(), where, fmt::format("unknown valueType \"{0}\"", type));
            // DateAndTime passes only for a formula column; for a coded one the first half is
            // false and the type itself must differ.
            Expect(formula || *computed != eComputedType::DateAndTime, where,
                   "a coded column has no dateTime type");
            column.ComputedType = *computed;
            // One field serves both kinds: the calculator's name for a coded column, the formula's
            // text for a formula column. Readers of the schema need Kind to tell which it is.
            column.Calculator = Text(_json, coded ? "calculator" : "formula", where);
            Expect(!column.Calculator.empty(), where, coded ? "empty \"calculator\"" : "empty \"formula\"");
            Expect(!_json.contains(coded ? "formula" : "calculator"), where,
                   "both \"calculator\" and \"formula\"");
        }
        else
            Expect(
                !_json.contains("valueType") && !_json.contains("calculator") && !_json.contains("formula"),
                where, "\"valueType\", \"calculator\" and \"formula\" belong to coded and formula columns");
        // Put aside until CheckTables, since parsing it takes the schema, for example to look up
        // an enum name. An explicit null is kept too: it is a valid default for a nullable float
        // and an error for an integer.
        if (_json.contains("default"))
            m_Defaults.emplace_back(_table, column.Name, _json["default"]);
        return column;
    }

    // Links both ways: the view lists its member tables, and each member table lists the view.
    // That is why the schema is passed as changeable.
    ViewSchema ReadView(const Json& _json, DatabaseSchema& _schema)
    {
        Expect(_json.is_object(), "views", "a view is not an object");
        ViewSchema view;
        view.Name = Text(_json, "name", "views");
        const std::string where = fmt::format("view {0}", view.Name);
        Keys(_json, where, {"name", "members", "comment"});
        for (const Json& member : Array(_json, "members", where))
        {
            Expect(member.is_string(), where, "a member is not a text");
            const std::string name = member.get<std::string>();
            // FindTable hands out a const pointer, but the table belongs to the changeable _schema
            // passed in, so writing through the cast is allowed.
            auto* table = const_cast<TableSchema*>(_schema.FindTable(name));
            Expect(table != nullptr, where, fmt::format("member {0} is no table", name));
            table->Views.push_back(view.Name);
            view.Members.push_back(name);
        }
        return view;
    }

    // Checks that span several tables, then the defaults. Uniqueness comes first because lookups
    // by name only have one clear answer once each name occurs once.
    void CheckTables(DatabaseSchema& _schema)
    {
        CheckUnique(_schema.Tables, "table");
        CheckUnique(_schema.Views, "view");
        CheckUnique(_schema.Enums, "enum");
        for (TableSchema& table : _schema.Tables)
        {
            // Stays null for a table that is not nested, and the checks below use that to tell the
            // two cases apart.
            const TableSchema* owner = nullptr;
            if (table.IsNested())
            {
                owner = _schema.FindTable(table.Owner);
                Expect(owner != nullptr, fmt::format("table {0}", table.Name),
                       fmt::format("owner {0} is no table", table.Owner));
            }
            // Tracks whether a Relation column has been seen yet. In a nested table with columns
            // name, A and B, both relations, A meets true and must be the owner relation, then B
            // meets false and must not be. Relation lists and view relations do not count.
            bool firstRelation = true;
            for (ColumnSchema& column : table.Columns)
            {
                CheckColumn(_schema, table, column);
                if (column.Kind != eColumnKind::Relation)
                {
                    Expect(!column.IsOwnerRelation, Where(table, column),
                           "only a relation can be the owner relation");
                    continue;
                }
                const bool isOwner = owner && firstRelation;
                // Demands equality in both directions: the owner relation must carry the flag, and
                // other relations must not. In a table without an owner isOwner is false
                // throughout, so a flag on any of its relations is refused.
                Expect(column.IsOwnerRelation == isOwner, Where(table, column),
                       isOwner
                           ? "the first relation of a nested table is its owner relation (\"owner\": true)"
                           : "only the first relation of a nested table is an owner relation");
                // The test of isOwner also guards owner, which is null in tables that are not
                // nested.
                Expect(!isOwner || column.Target == owner->Name, Where(table, column),
                       "the owner relation must target the owner table");
                firstRelation = false;
            }
            // firstRelation still being true after the loop means that the table has no Relation
            // column at all.
            Expect(!owner || !firstRelation, fmt::format("table {0}", table.Name),
                   "a nested table needs an owner relation");
        }
        // Runs after the loop above, so each column's kind, target and enum have already been
        // checked when its default is parsed.
        for (const auto& [tableName, columnName, json] : m_Defaults)
        {
            // Both lookups find something, because the entry was recorded while this same table
            // and column were being read.
            auto* table = const_cast<TableSchema*>(_schema.FindTable(tableName));
            auto* column = const_cast<ColumnSchema*>(table->FindColumn(columnName));
            const std::string where = Where(*table, *column);
            // Row names, relations in their various forms and scene objects are stored, yet cannot
            // have a default, so being stored is not enough. A new kind that refers to rows has to
            // be excluded here as well.
            const bool allowed =
                IsStoredKind(column->Kind) && column->Kind != eColumnKind::RowName &&
                column->Kind != eColumnKind::Relation && column->Kind != eColumnKind::ViewRelation &&
                column->Kind != eColumnKind::RelationList && column->Kind != eColumnKind::ViewRelationList &&
                column->Kind != eColumnKind::AnyRelationList && column->Kind != eColumnKind::SceneObject;
            Expect(allowed, where, "this kind takes no \"default\"");
            std::string error;
            auto value = ParseAssetValue(json, *column, _schema, error);
            Expect(value.has_value(), where, fmt::format("bad default: {0}", error));
            column->Default = std::move(*value);
        }
    }

    static std::string Where(const TableSchema& _table, const ColumnSchema& _column)
    {
        return fmt::format("column {0}.{1}", _table.Name, _column.Name);
    }

    // Each reference key must be present exactly when the kind uses it. A relation without
    // "target" compares true with false and fails; an integer column with a "target" compares
    // false with true and fails as well.
    void CheckColumn(const DatabaseSchema& _schema, const TableSchema& _table,
                     const ColumnSchema& _column) const
    {
        const std::string where = Where(_table, _column);
        const bool needsTarget = _column.Kind == eColumnKind::Relation ||
                                 _column.Kind == eColumnKind::RelationList ||
                                 _column.Kind == eColumnKind::Children;
        const bool needsView =
            _column.Kind == eColumnKind::ViewRelation || _column.Kind == eColumnKind::ViewRelationList;
        Expect(needsTarget == !_column.Target.empty(), where,
               needsTarget ? "\"target\" is missing" : "this kind takes no \"target\"");
        Expect(needsView == !_column.View.empty(), where,
               needsView ? "\"view\" is missing" : "this kind takes no \"view\"");
        Expect((_column.Kind == eColumnKind::Enum) == !_column.Enum.empty(), where,
               _column.Kind == eColumnKind::Enum ? "\"enum\" is missing" : "this kind takes no \"enum\"");
        if (needsTarget)
        {
            const TableSchema* target = _schema.FindTable(_column.Target);
            Expect(target != nullptr, where, fmt::format("target {0} is no table", _column.Target));
            // The children of a row live in a nested table, so the target must name this very
            // table as its owner. The relation in the other direction is checked in CheckTables.
            if (_column.Kind == eColumnKind::Children)
                Expect(target->Owner == _table.Name, where,
                       fmt::format("{0} is not a nested table of {1}", target->Name, _table.Name));
        }
        if (needsView)
            Expect(_schema.FindView(_column.View) != nullptr, where,
                   fmt::format("view {0} is not defined", _column.View));
        if (_column.Kind == eColumnKind::Enum)
            Expect(_schema.FindEnum(_column.Enum) != nullptr, where,
                   fmt::format("enum {0} is not defined", _column.Enum));
    }

    // Needs the finished tables, because the tables and columns a slot lists are looked up by
    // name.
    SlotSchema ReadSlot(const Json& _json, const DatabaseSchema& _schema) const
    {
        Expect(_json.is_object(), "slots", "a slot is not an object");
        SlotSchema slot;
        slot.Name = Text(_json, "name", "slots");
        const std::string where = fmt::format("slot {0}", slot.Name);
        Expect(!slot.Name.empty(), "slots", "a slot has an empty name");
        Keys(_json, where, {"name", "tables", "comment"});
        std::set<std::string> tables;
        for (const Json& item : Array(_json, "tables", where))
        {
            Expect(item.is_object(), where, "a slot table is not an object");
            Keys(item, where, {"table", "columns", "missingRows", "comment"});
            SlotTableSchema entry;
            entry.Table = Text(item, "table", where);
            const TableSchema* table = _schema.FindTable(entry.Table);
            Expect(table != nullptr, where, fmt::format("{0} is no table", entry.Table));
            // Also catches a table that two included parts both add to the same slot, since
            // MergePart joins their lists without comparing them.
            Expect(tables.insert(entry.Table).second, where,
                   fmt::format("table {0} is listed twice", entry.Table));
            const std::string policy = Text(item, "missingRows", where, false);
            Expect(policy.empty() || policy == "drop" || policy == "create", where,
                   fmt::format("missingRows of {0} is not \"drop\" or \"create\"", entry.Table));
            // Leaving out "missingRows" means drop; creating rows has to be asked for.
            entry.MissingRows = policy == "create" ? eMissingRows::Create : eMissingRows::Drop;
            std::set<std::string> columns;
            for (const Json& name : Array(item, "columns", where))
            {
                Expect(name.is_string(), where, "a slot column is not a text");
                const std::string columnName = name.get<std::string>();
                const ColumnSchema* column = table->FindColumn(columnName);
                Expect(column != nullptr, where,
                       fmt::format("{0} has no column {1}", entry.Table, columnName));
                // Coded, formula and other columns that are not stored have no value of their own
                // to save, so a slot may not list them.
                Expect(IsStoredKind(column->Kind), where,
                       fmt::format("{0}.{1} is not stored and cannot be saved", entry.Table, columnName));
                Expect(columns.insert(columnName).second, where,
                       fmt::format("{0}.{1} is listed twice", entry.Table, columnName));
                entry.Columns.push_back(columnName);
            }
            slot.Tables.push_back(std::move(entry));
        }
        return slot;
    }

    // Checks names, ids and keys of the rows but leaves the values unread. It pairs JSON tables
    // with schema tables by index, so neither list may be sorted or filtered before this point.
    void CheckRows(const Json& _json, const DatabaseSchema& _schema)
    {
        const Json& tables = Array(_json, "tables", "file");
        for (std::size_t t = 0; t < tables.size(); ++t)
        {
            const TableSchema& table = _schema.Tables[t];
            const std::string where = fmt::format("table {0}", table.Name);
            std::set<std::string> rowNames;
            for (const Json& row : Array(tables[t], "rows", where))
            {
                Expect(row.is_object(), where, "a row is not an object");
                Keys(row, where, {"id", "name", "values"});
                const std::string name = Text(row, "name", where, false);
                const std::string rowWhere = fmt::format("row \"{0}\" of {1}", name, table.Name);
                // The result is dropped; the call is there to validate the id and to refuse one
                // that a table, a column or an earlier row has already used.
                Id(row, rowWhere);
                // Comes before the skip for rows without values, so that such a row still
                // satisfies "namedRows". A repeated row name is no error here, and a row without a
                // name is entered as an empty text.
                rowNames.insert(name);
                if (!row.contains("values"))
                    continue;
                Expect(row["values"].is_object(), rowWhere, "\"values\" is not an object");
                for (const auto& [key, value] : row["values"].items())
                {
                    const ColumnSchema* column = table.FindColumn(key);
                    Expect(column != nullptr, rowWhere, fmt::format("no column {0}", key));
                    Expect(IsStoredKind(column->Kind) && column->Kind != eColumnKind::RowName, rowWhere,
                           fmt::format("column {0} takes no value in rows", key));
                }
            }
            // The rows named in the schema must exist in the asset, so renaming or removing such a
            // row also requires a change to "namedRows".
            for (const std::string& named : table.NamedRows)
                Expect(rowNames.count(named) != 0, where, fmt::format("named row \"{0}\" has no row", named));
        }
    }

    std::string m_Source;
    // Every id met so far, across tables, columns and rows.
    std::unordered_set<DatabaseId> m_Ids;
    // Table name, column name and default JSON. Names are kept instead of pointers because the
    // vectors of tables and columns are still growing and would leave pointers dangling.
    std::vector<std::tuple<std::string, std::string, Json>> m_Defaults;
};

} // namespace

// Only the parsing sits in the try block, so errors from the Reader keep their own place and text
// and are not reported as JSON errors.
AssetDocument ParseAssetDocument(const std::string& _text, std::string _source)
{
    Json json;
    try
    {
        json = Json::parse(_text);
    }
    catch (const Json::exception& _error)
    {
        ThrowBadAsset(_source, "JSON", _error.what());
    }
    // _source may be moved only here, because the catch above still needs it for its message.
    return Reader(std::move(_source)).Read(std::move(json));
}

namespace
{

// Opens the file in binary mode so the parser gets its bytes unchanged, without line-end
// conversion. It serves the main asset and its parts alike, so a broken part is reported under its
// own path.
Json ParseAssetFile(const std::filesystem::path& _path)
{
    std::ifstream file(_path, std::ios::binary);
    if (!file)
        ThrowBadAsset(_path.string(), "file", "cannot be opened");
    std::ostringstream text;
    text << file.rdbuf();
    try
    {
        return Json::parse(text.str());
    }
    catch (const Json::exception& _error)
    {
        ThrowBadAsset(_path.string(), "JSON", _error.what());
    }
}

// An included part must name a .json file inside the asset's own folder.
std::filesystem::path IncludePath(const std::filesystem::path& _root, const Json& _entry,
                                  const std::string& _source)
{
    if (!_entry.is_string())
        ThrowBadAsset(_source, "include", "an include is not a string");
    const std::filesystem::path relative(_entry.get<std::string>());
    // Looks at each component of the path: "items/weapons.json" passes, while "../weapons.json",
    // "./weapons.json" and an absolute path are refused. The extension is compared exactly, so
    // ".JSON" is refused too.
    bool inside = !relative.empty() && relative.is_relative() && relative.extension() == ".json";
    for (const auto& part : relative)
        inside = inside && part != ".." && part != ".";
    if (!inside)
        ThrowBadAsset(_source, "include",
                      fmt::format("\"{0}\" is not a .json file inside the asset folder", relative.string()));
    return _root / relative;
}

// Appends a part's sections to the document; slots of the same name gather their tables.
void MergePart(Json& _document, Json _part, const std::string& _source)
{
    if (!_part.is_object())
        ThrowBadAsset(_source, "include", "the part is not an object");
    for (auto& [key, value] : _part.items())
    {
        // "format" belongs to the main file alone, and "include" is refused as well, so parts
        // cannot include further parts.
        if (key != "enums" && key != "views" && key != "tables" && key != "slots")
            ThrowBadAsset(_source, "include", fmt::format("unknown key \"{0}\" in a part", key));
        if (!value.is_array())
            ThrowBadAsset(_source, "include", fmt::format("\"{0}\" is not an array", key));
        // Indexing creates a null entry when the main file lacks the section; the next step turns
        // it into an array that can be appended to.
        Json& target = _document[key];
        if (target.is_null())
            target = Json::array();
        for (auto& item : value)
        {
            if (key == "slots" && item.is_object() && item.contains("name"))
            {
                auto same =
                    std::find_if(target.begin(), target.end(),
                                 [&](const Json& _slot) {
                                     return _slot.is_object() && _slot.value("name", Json()) == item["name"];
                                 });
                // When the new slot has no "tables" array it falls through and is appended as a
                // slot of its own, and the uniqueness check in Reader then reports the repeated
                // name.
                if (same != target.end() && item.contains("tables") && item["tables"].is_array())
                {
                    // If the slot found has no "tables" yet, this creates a null, which the first
                    // push_back turns into an array.
                    Json& tables = (*same)["tables"];
                    for (auto& table : item["tables"])
                        tables.push_back(std::move(table));
                    continue;
                }
            }
            // Items are appended unchecked, even ones that are not objects; Reader judges them
            // together with those of the main file.
            target.push_back(std::move(item));
        }
    }
}

} // namespace

AssetDocument ReadAssetDocument(const std::filesystem::path& _path)
{
    Json document = ParseAssetFile(_path);
    if (document.is_object() && document.contains("include"))
    {
        // Moved out before the erase, which destroys the entry. The erase itself is needed because
        // Reader refuses "include" as an unknown key.
        Json includes = std::move(document["include"]);
        document.erase("include");
        if (!includes.is_array())
            ThrowBadAsset(_path.string(), "include", "\"include\" is not an array");
        // Parts are appended in the order listed, after the main file's own items, so this order
        // decides the order of tables in the schema.
        for (const Json& entry : includes)
        {
            const std::filesystem::path part = IncludePath(_path.parent_path(), entry, _path.string());
            MergePart(document, ParseAssetFile(part), part.string());
        }
    }
    // Reader sees a single document, so ids and names must be unique across all parts, and its
    // messages name the main file even when the mistake sits in a part.
    return Reader(_path.string()).Read(std::move(document));
}

// Performs the full read, row checks included, and keeps only the schema. An asset with a bad row
// therefore throws here too.
DatabaseSchema ReadAssetSchema(const std::filesystem::path& _assetPath)
{
    return ReadAssetDocument(_assetPath).Schema;
}

} // namespace Db
