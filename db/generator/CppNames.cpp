#include "CppNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

// How schema names become C++ names.
//
// | schema name                         | C++ name                                    |
// |-------------------------------------|---------------------------------------------|
// | table T                             | class DB_T, MB_T, DB_T_RC                   |
// | view V                              | interface class DB_V                        |
// | table handle MetaDefault            | static Db::Table* MetaDefault()             |
// | column handle _<Field>              | static <ColumnClass>& Col_<Field>()         |
// | nested class __Names                | struct Names (Meta + one constant a column) |
// | (ids of MetaDefault and _<Field>)   | struct Ids (Meta + one constant a column)   |
// | property <Field> (read)             | <Field>() const                             |
// | property <Field> (write)            | Set<Field>(value), first letter raised      |
// | Fill<Field>, <Field>_Add/_Remove    | the same names, as functions                |
// | named row "Cash Packs"              | static E_CashPacks()                        |
// | Related<S>ListUsing<F>Relation      | the same name, as a function                |
//
// `__Names` and `_<Field>` are reserved identifiers in C++ (two underscores; underscore + capital), hence
// `Names` and `Col_<Field>`. Column names map to themselves, except that leading underscores are dropped,
// runs of underscores become one, and a C++ keyword gets a trailing underscore (`default` -> `default_`).
// Row accessors drop spaces; any other character outside [A-Za-z0-9_] becomes "_" (then runs of "_" are
// collapsed). Table, view and enum names must be identifiers already: they are refused otherwise.

namespace DbGen::CppNames
{

namespace
{

constexpr std::array kKeywords = {
    "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
    "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
    "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
    "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
    "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
    "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
    "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
    "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
    "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
    "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
    "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
    "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
    "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
    "xor_eq",
};

bool IsIdentChar(char _c)
{
    return std::isalnum(static_cast<unsigned char>(_c)) != 0 || _c == '_';
}

std::string CollapseUnderscores(std::string_view _text)
{
    std::string out;
    out.reserve(_text.size());
    for (char c : _text)
        if (c != '_' || out.empty() || out.back() != '_')
            out.push_back(c);
    return out;
}

} // namespace

bool IsKeyword(std::string_view _word)
{
    return std::find(kKeywords.begin(), kKeywords.end(), _word) != kKeywords.end();
}

bool IsIdentifier(std::string_view _word)
{
    if (_word.empty() || std::isdigit(static_cast<unsigned char>(_word.front())) != 0)
        return false;
    return std::all_of(_word.begin(), _word.end(), IsIdentChar);
}

bool IsReserved(std::string_view _word)
{
    if (_word.find("__") != std::string_view::npos)
        return true;
    return _word.size() >= 2 && _word[0] == '_' && std::isupper(static_cast<unsigned char>(_word[1])) != 0;
}

std::string TypeName(std::string_view _what, std::string_view _name)
{
    if (!IsIdentifier(_name) || IsKeyword(_name) || _name.front() == '_' ||
        _name.find("__") != std::string_view::npos)
        throw GeneratorError(fmt::format("{0} name \"{1}\" is not usable as a C++ class name", _what, _name));
    return std::string(_name);
}

std::string ColumnMember(std::string_view _columnName)
{
    if (!IsIdentifier(_columnName))
        throw GeneratorError(fmt::format("column name \"{0}\" is not a C++ identifier", _columnName));
    std::string member = CollapseUnderscores(_columnName);
    member.erase(0, member.find_first_not_of('_'));
    if (member.empty())
        throw GeneratorError(fmt::format("column name \"{0}\" has no letters", _columnName));
    if (IsKeyword(member))
        member.push_back('_');
    return member;
}

std::string Setter(std::string_view _member)
{
    std::string setter = "Set";
    setter.append(_member);
    setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
    return setter;
}

std::string RowAccessor(std::string_view _rowName)
{
    std::string name = "E_";
    for (char c : _rowName)
    {
        if (c == ' ')
            continue;
        name.push_back(IsIdentChar(c) ? c : '_');
    }
    name = CollapseUnderscores(name);
    if (name == "E_")
        throw GeneratorError(fmt::format("named row \"{0}\" gives no accessor name", _rowName));
    return name;
}

std::string EnumValue(std::string_view _enumName, std::string_view _valueName)
{
    if (!IsIdentifier(_valueName) || IsReserved(_valueName))
        throw GeneratorError(
            fmt::format("value \"{0}\" of enum {1} is not usable in C++", _valueName, _enumName));
    std::string value(_valueName);
    if (IsKeyword(value))
        value.push_back('_');
    return value;
}

} // namespace DbGen::CppNames
