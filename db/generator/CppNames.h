#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace DbGen
{

// A schema that cannot be turned into C++ (bad or colliding names). The message names the place.
class GeneratorError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// C++ names of schema names. See CppNames.cpp for the mapping.
namespace CppNames
{

bool IsKeyword(std::string_view _word);
// A plain identifier: [A-Za-z_][A-Za-z0-9_]*.
bool IsIdentifier(std::string_view _word);
// Reserved in every scope: contains "__", or starts with "_" and an upper-case letter.
bool IsReserved(std::string_view _word);

// Table, view and enum type names: must already be usable in C++ (they name classes); throws otherwise.
std::string TypeName(std::string_view _what, std::string_view _name);
// The member name of a column's property (and of its Names/Ids constants).
std::string ColumnMember(std::string_view _columnName);
// Set<Column> with the first letter raised: "Amount" -> "SetAmount", "name" -> "SetName".
std::string Setter(std::string_view _member);
// E_<Row> of a named row: spaces removed, any other non-identifier character becomes "_".
std::string RowAccessor(std::string_view _rowName);
// An enum value name.
std::string EnumValue(std::string_view _enumName, std::string_view _valueName);

} // namespace CppNames

} // namespace DbGen
