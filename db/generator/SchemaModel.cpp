/*
 * Turns a database schema into the model from which the C++ classes of its enums, tables and views
 * are written: type names, accessor signatures, ready-made body text and the headers and classes
 * those need. The SchemaModel constructor does all the work in a fixed order, because later steps
 * look up or point at what earlier ones stored: enums, tables and views first, then the columns of
 * each table, then the inbound queries and the name check. The helpers above it hold the fixed
 * name and type tables and build the accessor text. Tables, views and queries refer to one another
 * by plain pointers into the model's own containers, and also into the schema passed in. A schema
 * that cannot be expressed, such as one with a clashing name or an unknown target, ends the
 * construction with a GeneratorError.
 */
#include "SchemaModel.h"

#include "CppNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace DbGen
{

namespace
{

// Members every DB_ or MB_ class has (or inherits) besides its columns; a column may not take one.
const std::set<std::string>& FixedMembers()
{
    // Built on the first call and reused after that. CheckMemberNames compares exactly and with
    // case, so a member called Name is refused while name would pass; a member added to one of the
    // base classes has to be entered here too, or a column could take its name.
    static const std::set<std::string> names = {
        // DB_ statics and types
        "Ptr",
        "List",
        "OptionalList",
        "Filter",
        "Comparison",
        "Action",
        "Init",
        "Names",
        "Ids",
        "Factory",
        "MetaDefault",
        "Events",
        "CountEntities",
        "FindEntity",
        "FindEntities",
        "ForEachEntity",
        "GetEntity",
        "NewEntity",
        // Db::TableRow
        "Id",
        "Index",
        "GetTable",
        "IsValid",
        "IsDeleted",
        "IsUnloaded",
        "Name",
        "Get",
        "GetValue",
        "Delete",
        "Self",
        "shared_from_this",
        "weak_from_this",
        // view interfaces
        "Row",
        // MB_ and Db::RowBindingComponent / Engine::Component
        "MetaConstraint",
        "BoundRow",
        "BoundRowId",
        "BoundTable",
        "RowIdText",
        "TableIdText",
        "IsBoundToFirstRow",
        "SetBinding",
        "BindTo",
        "BindToFirstRow",
        "RequireBoundRow",
        "gameObject",
        "transform",
        "enabled",
        "SetEnabled",
        "isActiveAndEnabled",
        "GetComponent",
        "GetComponentInParent",
        "GetComponentsInChildren",
        "StartRoutine",
        "StopRoutine",
        "StopAllRoutines",
        "RoutineCount",
        "GetDestroyCancellationToken",
        "GetObjectId",
        "GetInstanceID",
        "IsAlive",
        "OnCreated",
        "OnEnabled",
        "OnStarted",
        "OnFrame",
        "OnLateFrame",
        "OnFixedStep",
        "OnDisabled",
        "OnDestroyed",
        "OnAppFocus",
        "OnAppPause",
        "OnAppQuit",
        "OnCloned",
        // the handle struct of the generated .cpp files
        "Handles",
        "TheHandles",
    };
    return names;
}

// Gives only the type's text: DB_Item becomes Db::TypedRowList<DB_Item>. The class name must
// already carry its prefix.
std::string TypedList(const std::string& _rowClass)
{
    return fmt::format("Db::TypedRowList<{0}>", _rowClass);
}
std::string OptionalTypedList(const std::string& _rowClass)
{
    return fmt::format("Db::OptionalTypedRowList<{0}>", _rowClass);
}

// Takes an expression without return or semicolon and wraps it into a one-line body. The other
// fields of the accessor keep their defaults.
Accessor Getter(std::string _type, std::string _name, std::string _expression)
{
    Accessor getter;
    getter.ReturnType = std::move(_type);
    getter.Name = std::move(_name);
    getter.Body = {fmt::format("return {0};", _expression)};
    return getter;
}

// _param is the whole parameter declaration, type and name, and _statement is a complete statement
// with its semicolon, unlike the bare expression that Getter takes. The function name is derived
// from the column member by CppNames.
Accessor Setter(const std::string& _member, std::string _param, std::string _statement)
{
    Accessor setter;
    setter.ReturnType = "void";
    setter.Name = CppNames::Setter(_member);
    setter.Params = std::move(_param);
    setter.IsConst = false;
    setter.Body = {std::move(_statement)};
    return setter;
}

// Fill<Field>(result) and Fill<Field>() of a list-valued column whose runtime column has Fill(index,
// RowList&).
void AddFillers(ColumnModel& _column, const std::string& _rowClass)
{
    // Both forms share this one name and differ only by parameter, so they are overloads in the
    // generated class. CheckMemberNames lets them pass because the same column makes both.
    const std::string fill = "Fill" + _column.Member;
    // An empty row class stands for a column whose rows may come from any table: the rows are
    // handed out as a plain Db::RowList with no conversion.
    if (_rowClass.empty())
    {
        _column.Accessors.push_back({"Db::RowList&",
                                     fill,
                                     "Db::RowList& _result",
                                     true,
                                     true,
                                     false,
                                     {"return column.Fill(row.Index(), _result);"}});
        _column.Accessors.push_back(
            {"Db::RowList",
             fill,
             "",
             true,
             true,
             false,
             {"Db::RowList result;", "column.Fill(row.Index(), result);", "return result;"}});
        return;
    }
    // The runtime column fills only an untyped RowList, so both typed forms first collect into a
    // local rows list and then convert it with Db::FillAs. The caller's _result is therefore
    // touched only by the second step.
    const std::string list = TypedList(_rowClass);
    _column.Accessors.push_back({list + "&",
                                 fill,
                                 list + "& _result",
                                 true,
                                 true,
                                 false,
                                 {"Db::RowList rows;", "column.Fill(row.Index(), rows);",
                                  fmt::format("return Db::FillAs<{0}>(rows, _result);", _rowClass)}});
    _column.Accessors.push_back(
        {list,
         fill,
         "",
         true,
         true,
         false,
         {"Db::RowList rows;", "column.Fill(row.Index(), rows);", list + " result;",
          fmt::format("Db::FillAs<{0}>(rows, result);", _rowClass), "return result;"}});
}

// The text serves both as the return type of the getter and as the template argument of
// Db::ComputedColumn, which keeps the two in step.
std::string ComputedType(Db::eComputedType _type)
{
    switch (_type)
    {
    case Db::eComputedType::Bool:
        return "bool";
    case Db::eComputedType::Float:
        return "float";
    case Db::eComputedType::Int:
        return "std::int32_t";
    case Db::eComputedType::Untyped:
        return "Db::Value";
    case Db::eComputedType::DateAndTime:
        return "Db::DateTime";
    }
    // Reached only by a value that matches no case. The switch has no default, so a compiler can
    // warn when an enumerator is added without a case.
    throw GeneratorError("unknown computed value type");
}

// Describes a kind whose generated code follows one pattern, a Get and possibly a Set on the
// runtime column. The strings are C++ source text and are pasted into the output unchanged.
struct StoredKind
{
    const char* ColumnClass;
    const char* ValueType;
    bool ByValue; // small trivially copied value: the setter takes it as is
};

// Membership in this map is itself a decision: BuildColumns treats a kind found here as stored and
// sends the others to its switch. A kind entered here therefore never reaches a case of its own
// there.
const std::map<Db::eColumnKind, StoredKind>& StoredKinds()
{
    static const std::map<Db::eColumnKind, StoredKind> kinds = {
        {Db::eColumnKind::RowName, {"Db::RowNameColumn", "std::string", false}},
        {Db::eColumnKind::Bool, {"Db::BoolColumn", "bool", true}},
        {Db::eColumnKind::Int32, {"Db::IntColumn", "std::int32_t", true}},
        {Db::eColumnKind::Float, {"Db::FloatColumn", "float", true}},
        {Db::eColumnKind::Double, {"Db::DoubleColumn", "double", true}},
        {Db::eColumnKind::NullableFloat, {"Db::NullableFloatColumn", "std::optional<float>", true}},
        {Db::eColumnKind::String, {"Db::StringColumn", "std::string", false}},
        {Db::eColumnKind::LongText, {"Db::StringColumn", "std::string", false}},
        {Db::eColumnKind::DateAndTime, {"Db::DateTimeColumn", "Db::DateTime", true}},
        {Db::eColumnKind::Vector2D, {"Db::Vector2Column", "Db::Vector2", true}},
        {Db::eColumnKind::Colour, {"Db::ColorColumn", "Db::Color", true}},
        {Db::eColumnKind::KeyValueTable, {"Db::HashtableColumn", "Db::Hashtable", false}},
        {Db::eColumnKind::BigNumber, {"Db::BigIntegerColumn", "Db::BigInteger", false}},
        {Db::eColumnKind::Picture, {"Db::PictureColumn", "Db::PictureRef", false}},
        {Db::eColumnKind::ObjectTemplate, {"Db::ObjectTemplateColumn", "Db::ObjectTemplateRef", false}},
    };
    return kinds;
}

// BuildColumns calls this before it looks at the kind in any other way, so a new kind has to be
// entered here first; a missing one makes at() throw std::out_of_range, not a GeneratorError.
std::string KindEnum(Db::eColumnKind _kind)
{
    static const std::map<Db::eColumnKind, const char*> names = {
        {Db::eColumnKind::RowName, "RowName"},
        {Db::eColumnKind::Bool, "Bool"},
        {Db::eColumnKind::Int32, "Int32"},
        {Db::eColumnKind::Float, "Float"},
        {Db::eColumnKind::Double, "Double"},
        {Db::eColumnKind::NullableFloat, "NullableFloat"},
        {Db::eColumnKind::String, "String"},
        {Db::eColumnKind::LongText, "LongText"},
        {Db::eColumnKind::DateAndTime, "DateAndTime"},
        {Db::eColumnKind::Enum, "Enum"},
        {Db::eColumnKind::Vector2D, "Vector2D"},
        {Db::eColumnKind::Colour, "Colour"},
        {Db::eColumnKind::KeyValueTable, "KeyValueTable"},
        {Db::eColumnKind::BigNumber, "BigNumber"},
        {Db::eColumnKind::Relation, "Relation"},
        {Db::eColumnKind::RelationList, "RelationList"},
        {Db::eColumnKind::ViewRelation, "ViewRelation"},
        {Db::eColumnKind::ViewRelationList, "ViewRelationList"},
        {Db::eColumnKind::AnyRelationList, "AnyRelationList"},
        {Db::eColumnKind::Children, "Children"},
        {Db::eColumnKind::Picture, "Picture"},
        {Db::eColumnKind::ObjectTemplate, "ObjectTemplate"},
        {Db::eColumnKind::SceneObject, "SceneObject"},
        {Db::eColumnKind::Coded, "Coded"},
        {Db::eColumnKind::Formula, "Formula"},
    };
    return std::string("Db::eColumnKind::") + names.at(_kind);
}

} // namespace

// The models keep pointers to the enum, table and view entries of _schema, so the caller's schema
// must outlive this object and must not be changed meanwhile.
SchemaModel::SchemaModel(const Db::DatabaseSchema& _schema) : m_Schema(_schema)
{
    // File names must not collide: DB_<table>, MB_<table>, DB_<view>, <enum>, GeneratedTables.
    std::set<std::string> typeNames = {"GeneratedTables"};
    // Since insert reports whether the name was new, testing and reserving are one step. Tables
    // and views share the DB_ prefix, so a table and a view that both come out as Item clash on
    // DB_Item; an enum named DB_Item would clash as well.
    const auto claim = [&typeNames](const std::string& _name, std::string_view _what)
    {
        if (!typeNames.insert(_name).second)
            throw GeneratorError(fmt::format("{0} name \"{1}\" is used twice", _what, _name));
    };

    for (const auto& e : _schema.Enums)
    {
        EnumModel model;
        model.Schema = &e;
        model.Name = CppNames::TypeName("enum", e.Name);
        claim(model.Name, "enum");
        // Duplicates are judged by the C++ name, after CppNames has handled it, so two different
        // schema names that end up as the same identifier are refused too. The numbers are not
        // compared, so two values may share one.
        std::set<std::string> seen;
        for (const auto& value : e.Values)
        {
            model.Values.emplace_back(CppNames::EnumValue(e.Name, value.Name), value.Number);
            if (!seen.insert(model.Values.back().first).second)
                throw GeneratorError(fmt::format("enum {0} has the value {1} twice", e.Name, value.Name));
        }
        m_Enums.push_back(std::move(model));
    }

    // No pointer to a table model is taken until this loop has finished, and nothing is added to
    // m_Tables afterwards. Adding a table later could move the elements and leave the pointers in
    // views, owners and queries dangling.
    m_Tables.reserve(_schema.Tables.size());
    for (const auto& table : _schema.Tables)
    {
        TableModel model;
        model.Schema = &table;
        model.Name = CppNames::TypeName("table", table.Name);
        model.Class = "DB_" + model.Name;
        model.Binding = "MB_" + model.Name;
        // Both generated classes are reserved, since each table yields a DB_ and an MB_ name.
        claim(model.Class, "table");
        claim(model.Binding, "table");
        m_Tables.push_back(std::move(model));
    }

    // Comes after the tables because each member is resolved to a finished table model by
    // FindTable. The views in turn must all be stored before the next loop takes their addresses.
    m_Views.reserve(_schema.Views.size());
    for (const auto& view : _schema.Views)
    {
        ViewModel model;
        model.Schema = &view;
        model.Class = "DB_" + CppNames::TypeName("view", view.Name);
        claim(model.Class, "view");
        for (const auto& member : view.Members)
        {
            const TableModel* table = FindTable(member);
            if (!table)
                throw GeneratorError(fmt::format("view {0} names the unknown table {1}", view.Name, member));
            model.Members.push_back(table);
        }
        m_Views.push_back(std::move(model));
    }

    // A second pass is needed because an owner or a relation target may stand later in the schema
    // than the table that names it. By now each name can be looked up, whatever the order.
    for (auto& table : m_Tables)
    {
        if (table.Schema->IsNested())
        {
            table.Owner = FindTable(table.Schema->Owner);
            if (!table.Owner)
                throw GeneratorError(
                    fmt::format("table {0} names the unknown owner {1}", table.Name, table.Schema->Owner));
        }
        // Reverses the view's member list, so that a table knows its views. The comparison is by
        // address, and a view is entered once even if it names the table twice.
        for (const auto& view : m_Views)
            if (std::find(view.Members.begin(), view.Members.end(), &table) != view.Members.end())
                table.Views.push_back(&view);
        // Keeps the accessor name together with the original row name, as the latter cannot be
        // recovered from the identifier.
        for (const auto& rowName : table.Schema->NamedRows)
            table.NamedRows.emplace_back(CppNames::RowAccessor(rowName), rowName);
        BuildColumns(table);
    }
    // Inbound queries point at the columns of other tables, so they come once every table has its columns.
    for (auto& table : m_Tables)
    {
        // The name check must follow, because it also covers the query names that this call adds
        // to the table.
        BuildInbound(table);
        CheckMemberNames(table);
    }
}

// Matches the name as written in the schema, not the C++ name, and gives nullptr when there is
// none; the callers here turn that into an error that says who asked. The result points into
// m_Tables.
const TableModel* SchemaModel::FindTable(std::string_view _name) const
{
    for (const auto& table : m_Tables)
        if (table.Schema->Name == _name)
            return &table;
    return nullptr;
}

const ViewModel* SchemaModel::FindView(std::string_view _name) const
{
    for (const auto& view : m_Views)
        if (view.Schema->Name == _name)
            return &view;
    return nullptr;
}

// Makes one ColumnModel per schema column, in schema order, and gathers on the table the headers,
// enums and classes its accessors mention. Views and tables must already be stored, since relation
// columns look up their targets here.
void SchemaModel::BuildColumns(TableModel& _table)
{
    using Db::eColumnKind;
    _table.Columns.reserve(_table.Schema->Columns.size());
    for (const auto& schema : _table.Schema->Columns)
    {
        ColumnModel column;
        column.Schema = &schema;
        column.Member = CppNames::ColumnMember(schema.Name);
        column.KindEnum = KindEnum(schema.Kind);
        // Refers to the string inside column, which is moved away at the end of the pass, so it
        // may be used only before that push_back.
        const std::string& member = column.Member;
        // Source text, not a value: the generated bodies expect a row and, for column accessors, a
        // column to be in scope under exactly these names.
        const std::string at = "row.Index()";

        // Besides giving the class name it records the dependency, so it is to be called only for
        // kinds that really have a target table.
        const auto targetClass = [&]() -> std::string
        {
            const TableModel* target = FindTable(schema.Target);
            if (!target)
                throw GeneratorError(fmt::format("column {0}.{1} targets the unknown table \"{2}\"",
                                                 _table.Name, schema.Name, schema.Target));
            // A table related to itself does not list its own class as a foreign one; its parent
            // column, for instance, adds nothing to RowClasses.
            if (target != &_table)
                _table.RowClasses.insert(target->Class);
            return target->Class;
        };
        // The counterpart for views. No test for the table itself is needed, because a view's
        // class can never be the table's own: the constructor refuses equal names.
        const auto viewClass = [&]() -> std::string
        {
            const ViewModel* view = FindView(schema.View);
            if (!view)
                throw GeneratorError(fmt::format("column {0}.{1} names the unknown view \"{2}\"", _table.Name,
                                                 schema.Name, schema.View));
            _table.ViewClasses.insert(view->Class);
            return view->Class;
        };

        if (const auto stored = StoredKinds().find(schema.Kind); stored != StoredKinds().end())
        {
            const StoredKind& kind = stored->second;
            column.ColumnClass = kind.ColumnClass;
            _table.ColumnHeaders.insert("db/StoredColumn.h");
            // An Int32 column with the member Level gets a std::int32_t getter named Level whose
            // body is: return column.Get(row.Index());
            column.Accessors.push_back(Getter(kind.ValueType, member, fmt::format("column.Get({0})", at)));
            // Read-only kinds get the getter alone, so generated code offers no way to assign
            // them.
            if (!Db::IsReadOnlyKind(schema.Kind))
            {
                // The setter takes its parameter by value in both cases. Moving spares a second
                // copy of strings, tables and the like, while for a bool or a float it would gain
                // nothing.
                const std::string value = kind.ByValue ? "_value" : "std::move(_value)";
                column.Accessors.push_back(Setter(member, fmt::format("{0} _value", kind.ValueType),
                                                  fmt::format("column.Set({0}, {1});", at, value)));
            }
            // The row name belongs to the view interface too, so whichever accessors were made
            // above, with or without a setter, are marked.
            if (schema.Kind == eColumnKind::RowName)
                for (auto& accessor : column.Accessors)
                    accessor.IsViewMember = true;
        }
        else
        {
            switch (schema.Kind)
            {
            // The runtime column holds a plain std::int32_t, so the casts sit in the generated
            // code: the getter of an eRank column returns
            // static_cast<eRank>(column.Get(row.Index())), and the setter casts back.
            case eColumnKind::Enum:
            {
                const Db::EnumSchema* type = m_Schema.FindEnum(schema.Enum);
                if (!type)
                    throw GeneratorError(fmt::format("column {0}.{1} names the unknown enum \"{2}\"",
                                                     _table.Name, schema.Name, schema.Enum));
                _table.EnumTypes.insert(type->Name);
                _table.ColumnHeaders.insert("db/StoredColumn.h");
                column.ColumnClass = "Db::EnumColumn";
                column.Accessors.push_back(Getter(
                    type->Name, member, fmt::format("static_cast<{0}>(column.Get({1}))", type->Name, at)));
                column.Accessors.push_back(
                    Setter(member, type->Name + " _value",
                           fmt::format("column.Set({0}, static_cast<std::int32_t>(_value));", at)));
                break;
            }
            case eColumnKind::SceneObject:
                _table.ColumnHeaders.insert("db/SceneObjectColumn.h");
                // The setter's body calls GetId() on the object, which needs the complete type and
                // not just a declaration.
                _table.SourceHeaders.insert("engine/IdentifiedObject.h");
                column.ColumnClass = "Db::SceneObjectColumn";
                column.Accessors.push_back(
                    Getter("Engine::IdentifiedObject*", member, fmt::format("column.Get({0})", at)));
                // Stores the object's id; nullptr stores the empty id.
                column.Accessors.push_back(Setter(
                    member, "const Engine::IdentifiedObject* _value",
                    fmt::format("column.SetId({0}, _value != nullptr ? Db::DatabaseId(_value->GetId().First, "
                                "_value->GetId().Second) : Db::DatabaseId());",
                                at)));
                break;
            case eColumnKind::Relation:
            case eColumnKind::ViewRelation:
            {
                // Relations to a table and to a view differ only in how the class is found; the
                // column class and the accessor text are the same. Only the matching lambda runs,
                // so just one of the two dependencies is recorded.
                const std::string target = schema.Kind == eColumnKind::Relation ? targetClass() : viewClass();
                _table.ColumnHeaders.insert("db/RelationColumn.h");
                _table.UsesRowArg = true;
                column.ColumnClass = "Db::RelationColumn";
                column.Accessors.push_back(
                    Getter(fmt::format("std::shared_ptr<{0}>", target), member,
                           fmt::format("Db::RowAs<{0}>(column.Get({1}))", target, at)));
                column.Accessors.push_back(Setter(member, fmt::format("Db::RowArg<{0}> _value", target),
                                                  fmt::format("column.Set({0}, _value.Row());", at)));
                break;
            }
            case eColumnKind::RelationList:
            case eColumnKind::ViewRelationList:
            {
                // Remembered because the typed accessors are common to both kinds, while adding
                // and removing single rows is offered only for lists that target a table.
                const bool toTable = schema.Kind == eColumnKind::RelationList;
                const std::string target = toTable ? targetClass() : viewClass();
                _table.ColumnHeaders.insert("db/RelationListColumn.h");
                _table.UsesRowArg = true;
                column.ColumnClass = "Db::RelationListColumn";
                column.Accessors.push_back(
                    Getter(OptionalTypedList(target), member,
                           fmt::format("Db::RowsAs<{0}>(column.Get({1}))", target, at)));
                column.Accessors.push_back(
                    Setter(member, fmt::format("const {0}& _value", TypedList(target)),
                           fmt::format("column.Set({0}, Db::ToRowList(_value));", at)));
                AddFillers(column, target);
                if (toTable)
                {
                    // For a member Items this gives Items_Add and Items_Remove. The second flag of
                    // the accessor is true here because the body uses column; the inbound queries,
                    // whose bodies do not, pass false.
                    column.Accessors.push_back({"void",
                                                member + "_Add",
                                                fmt::format("const {0}& _row", target),
                                                false,
                                                true,
                                                false,
                                                {fmt::format("column.Add({0}, _row);", at)}});
                    column.Accessors.push_back({"bool",
                                                member + "_Remove",
                                                fmt::format("const {0}& _row", target),
                                                false,
                                                true,
                                                false,
                                                {fmt::format("return column.Remove({0}, _row);", at)}});
                }
                break;
            }
            case eColumnKind::AnyRelationList:
                _table.ColumnHeaders.insert("db/RelationListColumn.h");
                column.ColumnClass = "Db::RelationListColumn";
                column.Accessors.push_back(
                    Getter("Db::OptionalRowList", member, fmt::format("column.Get({0})", at)));
                column.Accessors.push_back(
                    Setter(member, "const Db::RowList& _value", fmt::format("column.Set({0}, _value);", at)));
                // The empty class name selects the untyped fillers, as this kind has no target
                // whose class could be used.
                AddFillers(column, {});
                break;
            case eColumnKind::Children:
            {
                // Child lists get a getter and fillers but no setter, so the generated class can
                // only read them through this column.
                const std::string target = targetClass();
                _table.ColumnHeaders.insert("db/ChildrenColumn.h");
                column.ColumnClass = "Db::ChildrenColumn";
                column.Accessors.push_back(
                    Getter(OptionalTypedList(target), member,
                           fmt::format("Db::RowsAs<{0}>(column.Get({1}))", target, at)));
                AddFillers(column, target);
                break;
            }
            case eColumnKind::Coded:
            case eColumnKind::Formula:
            {
                // Computed columns can only be read. With the type Float the column class becomes
                // Db::ComputedColumn<float> and the getter returns float.
                const std::string type = ComputedType(schema.ComputedType);
                _table.ColumnHeaders.insert("db/ComputedColumn.h");
                column.ColumnClass = fmt::format("Db::ComputedColumn<{0}>", type);
                column.Accessors.push_back(Getter(type, member, fmt::format("column.Get({0})", at)));
                break;
            }
            // Catches a kind that KindEnum knows but that is neither in StoredKinds nor handled
            // above, so a half-added kind stops the run and does not yield a column without
            // accessors.
            default:
                throw GeneratorError(fmt::format("column {0}.{1} has a kind the generator does not know",
                                                 _table.Name, schema.Name));
            }
        }
        _table.Columns.push_back(std::move(column));
    }
}

// Scans the columns of all tables, the target included, and adds one query with its fill form for
// each column that points here. Two relations from the same source thus give two separate queries,
// told apart by the column's member in their names.
void SchemaModel::BuildInbound(TableModel& _target)
{
    using Db::eColumnKind;
    for (const auto& source : m_Tables)
    {
        for (const auto& column : source.Columns)
        {
            const Db::ColumnSchema& schema = *column.Schema;
            bool points = false;
            switch (schema.Kind)
            {
            case eColumnKind::Relation:
                // An owner relation is how a nested row belongs to its owner, not a reference to query.
                points = !schema.IsOwnerRelation && schema.Target == _target.Schema->Name;
                break;
            case eColumnKind::RelationList:
                points = schema.Target == _target.Schema->Name;
                break;
            case eColumnKind::ViewRelation:
            case eColumnKind::ViewRelationList:
                // A view relation may hold a row of any member table, so it counts for each table
                // that belongs to the view: a view with three tables gives all three an inbound
                // query from the same column.
                points =
                    std::any_of(_target.Views.begin(), _target.Views.end(),
                                [&](const ViewModel* _view) { return _view->Schema->Name == schema.View; });
                break;
            default: // the any-table relation names no target table; the other kinds are no relations
                break;
            }
            if (!points)
                continue;

            InboundQuery query;
            query.Source = &source;
            // These addresses hold because every table has its full column list by now; adding
            // columns later could invalidate them.
            query.Column = &column;
            // A source table Item with the column member Owner gives
            // RelatedItemListUsingOwnerRelation, and its handle is DB_Item::Col_Owner().
            const std::string name =
                fmt::format("Related{0}ListUsing{1}Relation", source.Name, column.Member);
            const std::string handle = fmt::format("{0}::Col_{1}()", source.Class, column.Member);
            const std::string list = TypedList(source.Class);
            query.Query = {
                OptionalTypedList(source.Class),
                name,
                "",
                true,
                false,
                false,
                {fmt::format("return Db::RowsAs<{0}>(Db::InboundRows({1}, row));", source.Class, handle)}};
            // The fill form goes through an untyped list, just as the typed column fillers do, and
            // returns the caller's list.
            query.Fill = {list + "&",
                          "Fill" + name,
                          list + "& _result",
                          true,
                          false,
                          false,
                          {"Db::RowList rows;", fmt::format("Db::FillInboundRows({0}, row, rows);", handle),
                           fmt::format("return Db::FillAs<{0}>(rows, _result);", source.Class)}};
            // The query text names the source's class, so it is a dependency of the target unless
            // both are the same table.
            if (&source != &_target)
                _target.RowClasses.insert(source.Class);
            _target.Inbound.push_back(std::move(query));
        }
    }
}

// Stops names that would clash inside one generated class, where the C++ compiler would otherwise
// be the first to complain. It changes nothing and must run after the columns and inbound queries
// of the table are built.
void SchemaModel::CheckMemberNames(const TableModel& _table) const
{
    // Function names may repeat only as overloads made here (getter + Fill forms); anything else collides.
    std::map<std::string, std::string> owners; // name -> the column (or facility) that made it
    const auto take = [&](const std::string& _name, const std::string& _by)
    {
        if (FixedMembers().count(_name) != 0)
            throw GeneratorError(
                fmt::format("table {0}: {1} gives the member {2}, which the generated class already has",
                            _table.Name, _by, _name));
        // When the name is already present, emplace leaves the first entry as it was, so the
        // message can name both makers. A repeat by the same maker passes, which is what allows a
        // getter's Fill overloads.
        const auto [it, inserted] = owners.emplace(_name, _by);
        if (!inserted && it->second != _by)
            throw GeneratorError(fmt::format("table {0}: the member {1} comes from both {2} and {3}",
                                             _table.Name, _name, it->second, _by));
    };
    for (const auto& column : _table.Columns)
    {
        // Kept apart from FixedMembers because this ban applies to column members alone; named
        // rows and inbound queries are not tested against it.
        if (column.Member == "Meta")
            throw GeneratorError(fmt::format("table {0}: a column may not be named Meta", _table.Name));
        // The column handle takes a name as well: a column with the member Rank uses up Col_Rank,
        // so another column whose member is Col_Rank is refused.
        take("Col_" + column.Member, "column " + column.Schema->Name);
        for (const auto& accessor : column.Accessors)
            take(accessor.Name, "column " + column.Schema->Name);
    }
    for (const auto& [accessor, rowName] : _table.NamedRows)
        take(accessor, fmt::format("named row \"{0}\"", rowName));
    for (const auto& query : _table.Inbound)
    {
        // Source table and column together identify the maker, so a clash between two relations is
        // reported with both of them.
        const std::string by = fmt::format("relation {0}.{1}", query.Source->Name, query.Column->Member);
        take(query.Query.Name, by);
        take(query.Fill.Name, by);
    }
}

} // namespace DbGen
