#pragma once

#include "CodeWriter.h"
#include "SchemaModel.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace DbGen
{

struct GeneratedFile
{
    std::string Name; // file name inside the output folder
    std::string Content;
};

// Every file of a schema: per table DB_<T>.h/.cpp and MB_<T>.h/.cpp, per view DB_<V>.h, per enum <E>.h,
// and GeneratedTables.h/.cpp. _source names the asset in the banner of each file.
std::vector<GeneratedFile> EmitAll(const SchemaModel& _model, std::string_view _source);

// Parts shared by the emitters (EmitCommon.cpp).
namespace Emit
{

void Banner(CodeWriter& _out, std::string_view _source);
// Banner and "#pragma once".
void HeaderStart(CodeWriter& _out, std::string_view _source);
// The start of a table's .cpp file for class _class: its header, what its members use, the handles.
void TableSourceStart(CodeWriter& _out, const TableModel& _table, const std::string& _class,
                      std::string_view _source);
// A C++ string literal of _text.
std::string Literal(std::string_view _text);
// "0x...ull, 0x...ull"
std::string IdHalves(const Db::DatabaseId& _id);
// #include lines: local ones first, then runtime headers, then standard ones, each sorted.
void Includes(CodeWriter& _out, const std::vector<std::string>& _local,
              const std::vector<std::string>& _runtime, const std::vector<std::string>& _standard);
// Forward declarations of generated classes.
void ForwardDeclarations(CodeWriter& _out, const std::vector<std::string>& _classes);
// The headers and class names that a table's members name (row classes, views, enums).
std::vector<std::string> RowAndViewClasses(const TableModel& _table);
std::vector<std::string> ClassHeaders(const std::vector<std::string>& _classes);
// The runtime headers of a table's .cpp files.
std::vector<std::string> SourceHeaders(const TableModel& _table);
// The anonymous-namespace struct of a class's cached handles, reached through TheHandles().
void Handles(CodeWriter& _out, const TableModel& _table);
// The declaration of one accessor inside its class (one line, ending in ";").
std::string Declaration(const Accessor& _accessor, bool _override);
// The definition of one accessor. _rowPrelude binds `row` (and whatever keeps it alive).
void Definition(CodeWriter& _out, const std::string& _class, const Accessor& _accessor,
                const std::string& _handle, const std::vector<std::string>& _rowPrelude);
// "class <_head>", "{", "public:" and one level deeper; ClassClose undoes it with "};".
void ClassOpen(CodeWriter& _out, const std::string& _head);
void ClassClose(CodeWriter& _out);
// The column accessors and inbound queries of a DB_ or MB_ class: declarations (_overrideView: the table
// implements views, whose name accessors it overrides; _rowWord names the row in the comments) and
// definitions (_prelude gives the lines that bind `row` for an accessor).
void MemberDeclarations(CodeWriter& _out, const TableModel& _table, bool _overrideView,
                        std::string_view _rowWord);
void MemberDefinitions(CodeWriter& _out, const std::string& _class, const TableModel& _table,
                       const std::function<std::vector<std::string>(const Accessor&)>& _prelude);
// Static members that DB_ and MB_ share: MetaDefault, Events, Col_<Field>.
void SharedStaticDeclarations(CodeWriter& _out, const TableModel& _table);
void SharedStaticDefinitions(CodeWriter& _out, const std::string& _class, const TableModel& _table);

} // namespace Emit

std::vector<GeneratedFile> EmitRowClass(const TableModel& _table, std::string_view _source);
std::vector<GeneratedFile> EmitBindingClass(const TableModel& _table, std::string_view _source);
GeneratedFile EmitView(const ViewModel& _view, std::string_view _source);
GeneratedFile EmitEnum(const EnumModel& _enum, std::string_view _source);
std::vector<GeneratedFile> EmitRegistration(const SchemaModel& _model, std::string_view _source);

} // namespace DbGen
