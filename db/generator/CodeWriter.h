#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace DbGen
{

// Builds one generated source file line by line, four spaces per indent level.
class CodeWriter
{
public:
    // A formatted line: braces in the format are always doubled ("{{"), with or without arguments.
    template <class... Args> void Line(fmt::format_string<Args...> _format, Args&&... _args)
    {
        Verbatim(fmt::format(_format, std::forward<Args>(_args)...));
    }
    void Line() { Verbatim({}); }
    // A line written as it is (text made elsewhere).
    void Verbatim(std::string_view _text);
    // "{" on its own line, then one level deeper; Close() undoes it ("}" + _suffix, e.g. ";").
    void Open();
    void Close(std::string_view _suffix = {});
    void Indent() { ++m_Depth; }
    void Outdent() { --m_Depth; }

    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
    int m_Depth = 0;
};

// Writes the file only when its content differs, so that unchanged outputs keep their time stamp and
// what includes them is not rebuilt. Returns whether the file was written. Throws on an I/O error.
bool WriteIfChanged(const std::filesystem::path& _path, const std::string& _content);

} // namespace DbGen
