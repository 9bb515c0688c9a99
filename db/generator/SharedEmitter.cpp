/*
 * Builds the text of generated C++ files from the schema model: one header for a view, one for an
 * enum, and the GeneratedTables header and source pair. Each emitter fills its own CodeWriter from
 * top to bottom and returns a file name with the finished text, so the emitters share no state.
 * The text given to Line is a format string: a doubled brace comes out as one brace, and numbered
 * fields take the arguments. The GeneratedTables header declares the structs and functions that
 * the source fills and defines, so a change to one usually needs the matching change in the other.
 */
#include "CppNames.h"
#include "Emit.h"

namespace DbGen
{

GeneratedFile EmitView(const ViewModel& _view, std::string_view _source)
{
    CodeWriter out;
    Emit::HeaderStart(out, _source);
    Emit::Includes(out, {}, {"db/TableRow.h"}, {"string"});
    // Joins the member table names for the comment below: tables A and B give "A, B", and a view
    // without members gives an empty text.
    std::string members;
    for (const TableModel* table : _view.Members)
        members += (members.empty() ? "" : ", ") + table->Schema->Name;
    out.Line("// View {0}: a row of one of the tables {1}, seen through its row name.", _view.Schema->Name,
             members);
    out.Line(
        "// Row() is the row itself; its table tells which member it belongs to (or cast to the DB_ class).");
    Emit::ClassOpen(out, _view.Class);
    // The virtual members make the generated class polymorphic, which the dynamic_cast in Row()
    // requires.
    out.Line("virtual ~{0}() = default;", _view.Class);
    out.Line();
    out.Line("virtual std::string name() const = 0;");
    out.Line("virtual void SetName(std::string _value) = 0;");
    out.Line();
    // The view class does not derive from Db::TableRow, so Row() is a cross-cast: it works when
    // the object's full class derives from both. Otherwise the reference form of dynamic_cast
    // throws std::bad_cast.
    out.Line("const Db::TableRow& Row() const {{ return dynamic_cast<const Db::TableRow&>(*this); }}");
    out.Line("Db::TableRow& Row() {{ return dynamic_cast<Db::TableRow&>(*this); }}");
    Emit::ClassClose(out);
    return {_view.Class + ".h", out.Text()};
}

GeneratedFile EmitEnum(const EnumModel& _enum, std::string_view _source)
{
    CodeWriter out;
    Emit::HeaderStart(out, _source);
    Emit::Includes(out, {}, {}, {"cstdint"});
    out.Line("enum class {0} : std::int32_t", _enum.Name);
    out.Open();
    // Numbers are written out explicitly, so the order of the values or gaps between them cannot
    // shift a value.
    for (const auto& [name, number] : _enum.Values)
        out.Line("{0} = {1},", name, number);
    out.Close(";");
    return {_enum.Name + ".h", out.Text()};
}

namespace
{

GeneratedFile RegistrationHeader(std::string_view _source)
{
    CodeWriter out;
    Emit::HeaderStart(out, _source);
    Emit::Includes(out, {}, {"db/Calculator.h", "db/ColumnKind.h", "db/DatabaseId.h", "db/Fwd.h"},
                   {"memory", "span", "string", "string_view", "vector"});
    out.Line("// The tables of the database asset: their row factories, and the calculators their computed "
             "columns need.");
    out.Line("namespace GeneratedTables");
    out.Line("{{");
    out.Line();
    // The field order is a contract with RegistrationSource, which fills the entries by position:
    // Id, Name, Make.
    out.Line("struct TableEntry");
    out.Open();
    out.Line("Db::DatabaseId Id;");
    out.Line("std::string_view Name;");
    out.Line("std::shared_ptr<Db::TableRow> (*Make)();");
    out.Close(";");
    out.Line();
    out.Line(
        "// A coded column (Calculator = its calculator class) or a formula column (its formula function).");
    // Also filled by position, so a field added or moved here needs the same change in the row
    // format of RegistrationSource.
    out.Line("struct ComputedEntry");
    out.Open();
    out.Line("std::string_view Table;");
    out.Line("std::string_view Column;");
    out.Line("bool IsFormula;");
    out.Line("Db::eComputedType Type;");
    out.Line("std::string_view Calculator;");
    out.Close(";");
    out.Line();
    out.Line("// In catalogue order.");
    out.Line("std::span<const TableEntry> Tables();");
    out.Line("std::span<const ComputedEntry> ComputedColumns();");
    out.Line();
    out.Line(
        "// Registers the row factory of every table with Db::RowFactories. Call before the database loads.");
    out.Line("void RegisterRowFactories();");
    out.Line();
    out.Line("// The computed columns whose name has no calculator of the column's value type in _registry, "
             "each as");
    out.Line("// \"Table.Column (Calculator)\". When there are any, one warning line names them all.");
    // The default argument stands in this declaration alone; C++ does not allow the definition in
    // the source to repeat it.
    out.Line("std::vector<std::string> CheckCalculators(const Db::CalculatorRegistry& _registry = "
             "Db::CalculatorRegistry::Global());");
    out.Line();
    out.Line("}} // namespace GeneratedTables");
    return {"GeneratedTables.h", out.Text()};
}

std::string ComputedTypeEnum(Db::eComputedType _type)
{
    switch (_type)
    {
    case Db::eComputedType::Bool:
        return "Db::eComputedType::Bool";
    case Db::eComputedType::Float:
        return "Db::eComputedType::Float";
    case Db::eComputedType::Int:
        return "Db::eComputedType::Int";
    case Db::eComputedType::Untyped:
        return "Db::eComputedType::Untyped";
    case Db::eComputedType::DateAndTime:
        return "Db::eComputedType::DateAndTime";
    }
    // Reached only by a value that is none of the enumerators. With no default case, compilers can
    // warn when a new enumerator is left out of the switch.
    throw GeneratorError("unknown computed value type");
}

GeneratedFile RegistrationSource(const SchemaModel& _model, std::string_view _source)
{
    CodeWriter out;
    Emit::Banner(out, _source);
    out.Line("#include \"GeneratedTables.h\"");
    out.Line();
    // The table list names Ids and Factory of every table class, so the source includes every
    // table header.
    std::vector<std::string> tableHeaders;
    for (const auto& table : _model.Tables())
        tableHeaders.push_back(table.Class + ".h");
    Emit::Includes(out, tableHeaders, {"db/RowFactory.h", "engine/Log.h"},
                   {"array", "fmt/format.h", "fmt/ranges.h"});

    out.Line("namespace GeneratedTables");
    out.Line("{{");
    out.Line();
    out.Line("namespace");
    out.Line("{{");
    out.Line();
    // Four braces in the format give two in the output: one for std::array and one for the array
    // inside it. Those braces are plain text, so Indent and Outdent are called by hand instead of
    // Open and Close.
    out.Line("constexpr std::array<TableEntry, {0}> kTables = {{{{", _model.Tables().size());
    out.Indent();
    // A table Stage with class DB_Stage gives the row {DB_Stage::Ids::Meta, "Stage",
    // &DB_Stage::Factory::Make}.
    for (const auto& table : _model.Tables())
        out.Line("{{{0}::Ids::Meta, {1}, &{0}::Factory::Make}},", table.Class,
                 Emit::Literal(table.Schema->Name));
    out.Outdent();
    out.Line("}}}};");
    out.Line();

    // Rows are collected first because the array size is printed ahead of them.
    std::vector<std::string> computed;
    for (const auto& table : _model.Tables())
        for (const auto& column : table.Columns)
        {
            const Db::ColumnSchema& schema = *column.Schema;
            if (schema.Kind != Db::eColumnKind::Coded && schema.Kind != Db::eColumnKind::Formula)
                continue;
            computed.push_back(fmt::format(
                "{{{0}, {1}, {2}, {3}, {4}}},", Emit::Literal(table.Schema->Name), Emit::Literal(schema.Name),
                schema.Kind == Db::eColumnKind::Formula ? "true" : "false",
                ComputedTypeEnum(schema.ComputedType), Emit::Literal(schema.Calculator)));
        }
    out.Line("constexpr std::array<ComputedEntry, {0}> kComputed = {{{{", computed.size());
    out.Indent();
    // These rows are already formatted and hold single braces, so they go out verbatim; Line would
    // read the braces as format fields.
    for (const auto& line : computed)
        out.Verbatim(line);
    out.Outdent();
    out.Line("}}}};");
    out.Line();
    out.Line("bool IsRegistered(const Db::CalculatorRegistry& _registry, const ComputedEntry& _entry)");
    out.Open();
    out.Line("switch (_entry.Type)");
    out.Open();
    // Find gives null both for an unknown name and for a calculator of another value type, so a
    // float calculator under the name of an Int column counts as missing. Each T has to match the
    // value type of the runtime column.
    out.Line("case Db::eComputedType::Bool: return _registry.Find<bool>(_entry.Calculator) != nullptr;");
    out.Line("case Db::eComputedType::Float: return _registry.Find<float>(_entry.Calculator) != nullptr;");
    out.Line(
        "case Db::eComputedType::Int: return _registry.Find<std::int32_t>(_entry.Calculator) != nullptr;");
    out.Line(
        "case Db::eComputedType::Untyped: return _registry.Find<Db::Value>(_entry.Calculator) != nullptr;");
    out.Line("case Db::eComputedType::DateAndTime: return _registry.Find<Db::DateTime>(_entry.Calculator) != "
             "nullptr;");
    out.Close();
    out.Line("return false;");
    out.Close();
    out.Line();
    out.Line("}} // namespace");
    out.Line();
    out.Line("std::span<const TableEntry> Tables()");
    out.Open();
    // The array has static storage, so the returned span stays valid for the whole run.
    out.Line("return kTables;");
    out.Close();
    out.Line();
    out.Line("std::span<const ComputedEntry> ComputedColumns()");
    out.Open();
    out.Line("return kComputed;");
    out.Close();
    out.Line();
    out.Line("void RegisterRowFactories()");
    out.Open();
    out.Line("for (const TableEntry& entry : kTables)");
    out.Line("    Db::RowFactories::Register(entry.Id, entry.Make);");
    out.Close();
    out.Line();
    out.Line("std::vector<std::string> CheckCalculators(const Db::CalculatorRegistry& _registry)");
    out.Open();
    out.Line("std::vector<std::string> missing;");
    out.Line("for (const ComputedEntry& entry : kComputed)");
    out.Line("    if (!IsRegistered(_registry, entry))");
    // The doubled braces survive as {0}, {1} and {2}, which the generated program fills at run
    // time, giving texts such as "Table.Column (Calculator)".
    out.Line("        missing.push_back(fmt::format(\"{{0}}.{{1}} ({{2}})\", entry.Table, entry.Column, "
             "entry.Calculator));");
    out.Line("if (!missing.empty())");
    out.Line("    Engine::Debug::LogWarning(fmt::format(\"GeneratedTables: no calculator registered for "
             "{{0}}\", fmt::join(missing, \", \")));");
    out.Line("return missing;");
    out.Close();
    out.Line();
    out.Line("}} // namespace GeneratedTables");
    return {"GeneratedTables.cpp", out.Text()};
}

} // namespace

std::vector<GeneratedFile> EmitRegistration(const SchemaModel& _model, std::string_view _source)
{
    // Only the source depends on the model; the header text is the same for every schema apart
    // from what _source contributes.
    return {RegistrationHeader(_source), RegistrationSource(_model, _source)};
}

} // namespace DbGen
