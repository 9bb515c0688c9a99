/*
 * Generates the text of a scene component class for one table, as a header and a source file held
 * in memory; nothing is written to disk here. Both take their members from the shared Emit helpers
 * and the same table model, so the two must stay in step. What sets the component apart is where
 * an accessor finds its row: Prelude supplies lines for the top of each generated body that fetch
 * the bound row first.
 */
#include "Emit.h"

namespace DbGen
{

namespace
{

GeneratedFile Header(const TableModel& _table, std::string_view _source)
{
    CodeWriter out;
    Emit::HeaderStart(out, _source);
    Emit::Includes(out, {_table.Class + ".h"}, {"db/RowBindingComponent.h"}, {"memory"});

    out.Line(
        "// Scene component bound to one row of {0} (by row id, or to the first row). Its properties read",
        _table.Schema->Name);
    out.Line("// and write that row in place. Any access while no row is bound logs an error and throws");
    out.Line("// Db::DatabaseError (InvalidRow); test BoundRow() first where the row may be missing.");
    Emit::ClassOpen(out, _table.Binding + " : public Db::RowBindingComponent");
    Emit::SharedStaticDeclarations(out, _table);
    out.Line("// Only rows of {0} can be bound.", _table.Schema->Name);
    out.Line("Db::Table* MetaConstraint() const override;");
    out.Line("// The bound row, or nullptr.");
    out.Line("std::shared_ptr<{0}> BoundRow() const;", _table.Class);
    out.Line();
    // False because the component derives only from Db::RowBindingComponent: it implements no
    // view, so its accessors have no view member to override.
    Emit::MemberDeclarations(out, _table, false, "the bound row");
    Emit::ClassClose(out);
    return {_table.Binding + ".h", out.Text()};
}

// The first generated line keeps the row pointer in a local, because `row` in the second is only a
// reference to what it points at. The order is fixed, and the later lines of the body rely on the
// name `row`.
std::vector<std::string> Prelude(const TableModel& _table, const Accessor& _accessor)
{
    return {
        fmt::format("const Db::RowPtr bound = RequireBoundRow(\"{0}.{1}\");", _table.Binding, _accessor.Name),
        "const Db::TableRow& row = *bound;"};
}

GeneratedFile Source(const TableModel& _table, std::string_view _source)
{
    CodeWriter out;
    Emit::TableSourceStart(out, _table, _table.Binding, _source);
    Emit::SharedStaticDefinitions(out, _table.Binding, _table);

    out.Line("Db::Table* {0}::MetaConstraint() const", _table.Binding);
    out.Open();
    out.Line("return MetaDefault();");
    out.Close();
    out.Line();
    out.Line("std::shared_ptr<{0}> {1}::BoundRow() const", _table.Class, _table.Binding);
    out.Open();
    // The base call is qualified because the generated method hides the base BoundRow;
    // unqualified, it would call itself without end.
    out.Line("return Db::RowAs<{0}>(Db::RowBindingComponent::BoundRow());", _table.Class);
    out.Close();
    out.Line();

    Emit::MemberDefinitions(out, _table.Binding, _table,
                            [&_table](const Accessor& _accessor) { return Prelude(_table, _accessor); });
    return {_table.Binding + ".cpp", out.Text()};
}

} // namespace

std::vector<GeneratedFile> EmitBindingClass(const TableModel& _table, std::string_view _source)
{
    return {Header(_table, _source), Source(_table, _source)};
}

} // namespace DbGen
