/*
 * Generates the text of one table's row class: a header, which also holds the matching _RC
 * reference class, and a source file. Header and Source walk the same table model, so what one
 * declares without a body the other must define. Static members common to all tables come from
 * lists of text templates that DeclareStatics and DefineStatics fill with class names; columns,
 * named rows and views come from the model. In the generated class the static finders start from
 * the table handle, while column accessors work on the row object itself.
 */
#include "Emit.h"

#include <algorithm>

namespace DbGen
{

namespace
{

// These aliases have to come early in the class: List is built from Ptr, and the finders,
// named-row accessors and NewEntity forms declared further down use them in their signatures,
// where a member type must already be declared.
void StandardTypes(CodeWriter& _out, const std::string& _class)
{
    _out.Line("using Ptr = std::shared_ptr<{0}>;", _class);
    _out.Line("using List = std::vector<Ptr>;");
    _out.Line("// none when there are no rows");
    _out.Line("using OptionalList = std::optional<List>;");
    _out.Line("using Filter = std::function<bool(const {0}&)>;", _class);
    _out.Line("// \"a before b\"");
    _out.Line("using Comparison = std::function<bool(const {0}&, const {0}&)>;", _class);
    _out.Line("using Action = std::function<void({0}&)>;", _class);
    _out.Line("// receives the new row before its table announces it");
    _out.Line("using Init = std::function<void({0}&)>;", _class);
    _out.Line();
}

// struct <_name> { static constexpr <_type> <member><initializer>; ... };
void Constants(CodeWriter& _out, std::string_view _name, std::string_view _type,
               const std::vector<std::pair<std::string, std::string>>& _entries)
{
    _out.Line("struct {0}", _name);
    _out.Open();
    for (const auto& [member, initializer] : _entries)
        _out.Line("static constexpr {0} {1}{2};", _type, member, initializer);
    _out.Close(";");
    _out.Line();
}

// Both structs start with the table itself as Meta and then take one entry per column, in the same
// order. The member is the C++ name while the literal keeps the schema's spelling, so a column
// `default` would give `default_ = "default"`.
void NamesAndIds(CodeWriter& _out, const TableModel& _table)
{
    std::vector<std::pair<std::string, std::string>> names = {
        {"Meta", fmt::format(" = {0}", Emit::Literal(_table.Schema->Name))}};
    // The initializer text brings its own `=` or braces, which lets Constants serve both structs.
    // In `{{{0}}}` the outer pairs print as single braces around the id halves, giving
    // `Meta{0x...ull, 0x...ull}`.
    std::vector<std::pair<std::string, std::string>> ids = {
        {"Meta", fmt::format("{{{0}}}", Emit::IdHalves(_table.Schema->Id))}};
    for (const auto& column : _table.Columns)
    {
        names.emplace_back(column.Member, fmt::format(" = {0}", Emit::Literal(column.Schema->Name)));
        ids.emplace_back(column.Member, fmt::format("{{{0}}}", Emit::IdHalves(column.Schema->Id)));
    }
    _out.Line("// The table name and the column names.");
    Constants(_out, "Names", "std::string_view", names);
    _out.Line("// The table id and the column ids ({0} uses the same).", _table.Binding);
    Constants(_out, "Ids", "Db::DatabaseId", ids);
}

// One generated static function, kept as text. The strings are fmt templates filled at run time,
// so a brace meant for the output must be doubled, and a bad placeholder shows up as an exception
// when the generator runs, not when it is compiled.
struct StaticMember
{
    const char* Declaration;
    const char* Definition; // after the class name and "::"
    std::vector<const char*> Body;
};

// Finders and constructors of every table; {0} is the class.
const std::vector<StaticMember>& Finders()
{
    // A null MetaDefault() is met in different ways: CountEntities and the lookups by id and name
    // test for it and give 0 or nullptr, the lookup by index goes through Require() instead, and
    // the others pass the pointer on to the Db helpers as it is.
    static const std::vector<StaticMember> members = {
        {"static int CountEntities();",
         "int {0}::CountEntities()",
         {"const Db::Table* table = MetaDefault();", "return table != nullptr ? table->Count() : 0;"}},
        {"static Ptr FindEntity(const Filter& _filter);",
         "{0}::Ptr {0}::FindEntity(const Filter& _filter)",
         {"return Db::FindFirstAs<{0}>(MetaDefault(), _filter);"}},
        {"static List FindEntities(const Filter& _filter = {{}}, const Comparison& _sort = {{}});",
         "{0}::List {0}::FindEntities(const Filter& _filter, const Comparison& _sort)",
         {"List result;", "Db::FindAllAs<{0}>(MetaDefault(), result, _filter, _sort);", "return result;"}},
        {"static List& FindEntities(List& _result, const Filter& _filter = {{}}, const Comparison& _sort = "
         "{{}});",
         "{0}::List& {0}::FindEntities(List& _result, const Filter& _filter, const Comparison& _sort)",
         {"return Db::FindAllAs<{0}>(MetaDefault(), _result, _filter, _sort);"}},
        {"static void ForEachEntity(const Action& _action, const Filter& _filter = {{}}, const Comparison& "
         "_sort = {{}});",
         "void {0}::ForEachEntity(const Action& _action, const Filter& _filter, const Comparison& _sort)",
         {"Db::ForEachAs<{0}>(MetaDefault(), _action, _filter, _sort);"}},
        {"static Ptr GetEntity(const Db::DatabaseId& _entityId);",
         "{0}::Ptr {0}::GetEntity(const Db::DatabaseId& _entityId)",
         {"const Db::Table* table = MetaDefault();",
          "return table != nullptr ? Db::RowAs<{0}>(table->RowById(_entityId)) : nullptr;"}},
        {"static Ptr GetEntity(int _index);",
         "{0}::Ptr {0}::GetEntity(int _index)",
         {"return Db::RowAs<{0}>(TheHandles().Meta.Require().RowAt(_index));"}},
        {"static Ptr GetEntity(std::string_view _entityName);",
         "{0}::Ptr {0}::GetEntity(std::string_view _entityName)",
         {"const Db::Table* table = MetaDefault();",
          "return table != nullptr ? Db::RowAs<{0}>(table->RowByName(_entityName)) : nullptr;"}},
        {"static Ptr NewEntity();",
         "{0}::Ptr {0}::NewEntity()",
         {"return Db::NewRowAs<{0}>(MetaDefault());"}},
        {"static Ptr NewEntity(const Db::DatabaseId& _entityId);",
         "{0}::Ptr {0}::NewEntity(const Db::DatabaseId& _entityId)",
         {"return Db::NewRowAs<{0}>(MetaDefault(), _entityId);"}},
        {"static Ptr NewEntity(const Init& _init);",
         "{0}::Ptr {0}::NewEntity(const Init& _init)",
         {"return Db::NewRowAs<{0}>(MetaDefault(), _init);"}},
    };
    return members;
}

// The owner forms of NewEntity: {0} is the class, {1} the owner's class.
const std::vector<StaticMember>& OwnerConstructors()
{
    // These overload the NewEntity forms of Finders with a leading owner argument. They fit only a
    // table that has an owner: with an empty {1} the parameter would read `const & _owner`, which
    // does not compile.
    static const std::vector<StaticMember> members = {
        {"static Ptr NewEntity(const {1}& _owner);",
         "{0}::Ptr {0}::NewEntity(const {1}& _owner)",
         {"return Db::NewRowUnderAs<{0}>(MetaDefault(), _owner);"}},
        {"static Ptr NewEntity(const {1}& _owner, const Db::DatabaseId& _entityId);",
         "{0}::Ptr {0}::NewEntity(const {1}& _owner, const Db::DatabaseId& _entityId)",
         {"return Db::NewRowUnderAs<{0}>(MetaDefault(), _owner, _entityId);"}},
        {"static Ptr NewEntity(const {1}& _owner, const Init& _init);",
         "{0}::Ptr {0}::NewEntity(const {1}& _owner, const Init& _init)",
         {"return Db::NewRowUnderAs<{0}>(MetaDefault(), _owner, _init);"}},
    };
    return members;
}

void DeclareStatics(CodeWriter& _out, const std::vector<StaticMember>& _members, const std::string& _class,
                    const std::string& _owner)
{
    // fmt::runtime is needed because the template is not a compile-time constant. The result goes
    // to Verbatim as finished text: its braces are single by now, as in `_filter = {}`, and must
    // not be read as a format again.
    for (const auto& member : _members)
        _out.Verbatim(fmt::format(fmt::runtime(member.Declaration), _class, _owner));
}

void DefineStatics(CodeWriter& _out, const std::vector<StaticMember>& _members, const std::string& _class,
                   const std::string& _owner)
{
    for (const auto& member : _members)
    {
        // With DB_T as the class, `{0}::Ptr {0}::NewEntity()` becomes `DB_T::Ptr
        // DB_T::NewEntity()`. The return type needs the qualifier too, since it stands before the
        // point where class scope begins.
        _out.Verbatim(fmt::format(fmt::runtime(member.Definition), _class, _owner));
        _out.Open();
        for (const char* line : member.Body)
            _out.Verbatim(fmt::format(fmt::runtime(line), _class, _owner));
        _out.Close();
        _out.Line();
    }
}

GeneratedFile Header(const TableModel& _table, std::string_view _source)
{
    CodeWriter out;
    Emit::HeaderStart(out, _source);

    std::vector<std::string> local;
    // Views become base classes, and a base must be a complete type, so their headers are included
    // and not just forward declared.
    for (const ViewModel* view : _table.Views)
        local.push_back(view->Class + ".h");
    for (const auto& type : _table.EnumTypes)
        local.push_back(type + ".h");
    std::vector<std::string> runtime(_table.ColumnHeaders.begin(), _table.ColumnHeaders.end());
    runtime.insert(runtime.end(), {"db/DatabaseId.h", "db/EventHub.h", "db/RowReference.h", "db/TableRow.h",
                                   "db/TypedRows.h"});
    if (_table.UsesRowArg)
        runtime.push_back("db/RowArg.h");
    Emit::Includes(out, local, runtime,
                   {"cstdint", "functional", "memory", "optional", "string", "string_view", "vector"});

    // Other classes named by the members get a forward declaration, which avoids including their
    // headers here and so avoids include cycles between tables that refer to each other. Views
    // this table implements are left out, as their headers are already included.
    std::vector<std::string> forward;
    for (const auto& name : Emit::RowAndViewClasses(_table))
    {
        const bool isMemberView = std::any_of(_table.Views.begin(), _table.Views.end(),
                                              [&](const ViewModel* _view) { return _view->Class == name; });
        if (!isMemberView)
            forward.push_back(name);
    }
    Emit::ForwardDeclarations(out, forward);

    const bool nested = _table.Owner != nullptr;
    out.Line("// A row of table {0}{1}. Values live in the database: every property reads or writes",
             _table.Schema->Name,
             nested ? fmt::format(" (nested in {0})", _table.Owner->Schema->Name) : std::string());
    out.Line("// the column at this row's index. A deleted or stale row throws Db::DatabaseError on access.");
    // Db::TableRow leads and each view is appended, so a table DB_T with view DB_V gives `DB_T :
    // public Db::TableRow, public DB_V`. With no views the list is just the first base.
    std::string bases = "public Db::TableRow";
    for (const ViewModel* view : _table.Views)
        bases += ", public " + view->Class;
    Emit::ClassOpen(out, fmt::format("{0} : {1}", _table.Class, bases));
    StandardTypes(out, _table.Class);
    NamesAndIds(out, _table);
    out.Line("// Makes the row objects of this table for the database (GeneratedTables registers it).");
    out.Line("struct Factory");
    out.Open();
    out.Line("static std::shared_ptr<Db::TableRow> Make();");
    out.Close(";");
    out.Line();
    out.Line("// Rows are made by the table, through Factory; a row made otherwise belongs to no table.");
    // The constructor has to stay public although rows are meant to come from Factory: Make() uses
    // std::make_shared, which cannot reach a private one.
    out.Line("{0}() = default;", _table.Class);
    out.Line();

    Emit::SharedStaticDeclarations(out, _table);

    if (!_table.NamedRows.empty())
    {
        out.Line("// Named rows, looked up by name on every call; nullptr when the row is missing.");
        // The accessor name loses spaces and odd characters, so the trailing comment shows the
        // name that is really looked up: E_CashPacks stands for "Cash Packs".
        for (const auto& [accessor, rowName] : _table.NamedRows)
            out.Line("static Ptr {0}(); // {1}", accessor, Emit::Literal(rowName));
        out.Line();
    }

    out.Line(
        "// Rows in row order, or in the order of _sort. FindEntities never returns none; with _result it");
    out.Line("// clears, fills and returns that list. GetEntity by id or name gives nullptr when there is no "
             "such");
    out.Line("// row; GetEntity by an index outside 0 .. CountEntities() - 1 throws Db::DatabaseError.");
    out.Line(
        "// NewEntity appends a row (fresh id unless given); _init sees it before the table announces it.");
    // The owner is left empty because no template in Finders uses {1}; fmt ignores the spare
    // argument. A template that needs the owner belongs in OwnerConstructors.
    DeclareStatics(out, Finders(), _table.Class, {});
    if (nested)
    {
        out.Line("// A new row owned by _owner.");
        DeclareStatics(out, OwnerConstructors(), _table.Class, _table.Owner->Class);
    }
    out.Line();

    // With at least one view, accessors named by a view are declared as overrides of it; without
    // views there is nothing to override.
    Emit::MemberDeclarations(out, _table, !_table.Views.empty(), "this row");
    Emit::ClassClose(out);
    out.Line();

    out.Line("// A row of {0} named in scene data by its id text.", _table.Schema->Name);
    // The reference class follows the row class because its inline TargetTableId() reads
    // Ids::Meta, which requires the row class to be complete.
    Emit::ClassOpen(out, fmt::format("{0}_RC : public Db::RowReference<{0}>", _table.Class));
    out.Line("Db::DatabaseId TargetTableId() const override {{ return {0}::Ids::Meta; }}", _table.Class);
    Emit::ClassClose(out);
    return {_table.Class + ".h", out.Text()};
}

GeneratedFile Source(const TableModel& _table, std::string_view _source)
{
    CodeWriter out;
    // This has to come first: it writes the includes and the cached handles, and the GetEntity
    // body that takes an index calls TheHandles().
    Emit::TableSourceStart(out, _table, _table.Class, _source);

    // Make() returns the base pointer type while creating the derived class, so the factories of
    // different tables share one signature.
    out.Line("std::shared_ptr<Db::TableRow> {0}::Factory::Make()", _table.Class);
    out.Open();
    out.Line("return std::make_shared<{0}>();", _table.Class);
    out.Close();
    out.Line();
    Emit::SharedStaticDefinitions(out, _table.Class, _table);
    for (const auto& [accessor, rowName] : _table.NamedRows)
    {
        out.Line("{0}::Ptr {0}::{1}()", _table.Class, accessor);
        out.Open();
        out.Line("const Db::Table* table = MetaDefault();");
        // The null test covers a missing table. A missing row is left to RowByName and RowAs, and
        // the generated header promises nullptr for it.
        out.Line("return table != nullptr ? Db::RowAs<{0}>(table->RowByName({1})) : nullptr;", _table.Class,
                 Emit::Literal(rowName));
        out.Close();
        out.Line();
    }
    DefineStatics(out, Finders(), _table.Class, {});
    // This condition must match `nested` in Header; otherwise the owner forms would be declared
    // without a body, or defined without a declaration.
    if (_table.Owner)
        DefineStatics(out, OwnerConstructors(), _table.Class, _table.Owner->Class);

    // The prelude is the same for every accessor, so the lambda ignores its argument. Unlike the
    // binding component, which must first fetch a row and hold on to it, a row object simply binds
    // `row` to itself.
    Emit::MemberDefinitions(out, _table.Class, _table,
                            [](const Accessor&)
                            { return std::vector<std::string>{"const Db::TableRow& row = *this;"}; });
    return {_table.Class + ".cpp", out.Text()};
}

} // namespace

std::vector<GeneratedFile> EmitRowClass(const TableModel& _table, std::string_view _source)
{
    return {Header(_table, _source), Source(_table, _source)};
}

} // namespace DbGen
