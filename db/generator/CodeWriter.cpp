/*
 * Assembles generated source text in memory and puts finished text on disk only when it differs
 * from what is there.
 */
#include "CodeWriter.h"

#include "CppNames.h"

#include <fstream>
#include <iterator>

namespace DbGen
{

void CodeWriter::Verbatim(std::string_view _text)
{
    // An empty line gets no indent, so the output has no trailing blanks.
    if (!_text.empty())
        m_Text.append(static_cast<std::size_t>(m_Depth) * 4, ' ');
    m_Text.append(_text);
    m_Text.push_back('\n');
}

void CodeWriter::Open()
{
    Line("{{");
    Indent();
}

void CodeWriter::Close(std::string_view _suffix)
{
    // Outdenting first lines the closing brace up with its opening one.
    Outdent();
    Line("}}{0}", _suffix);
}

bool WriteIfChanged(const std::filesystem::path& _path, const std::string& _content)
{
    {
        std::ifstream existing(_path, std::ios::binary);
        if (existing)
        {
            const std::string old((std::istreambuf_iterator<char>(existing)),
                                  std::istreambuf_iterator<char>());
            if (old == _content)
                return false;
        }
    }
    // Write beside the target, then rename over it, so that an interrupted run leaves no half file.
    std::filesystem::path temp = _path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << _content;
        // Closing before the test flushes the buffer, so a write that fails only then, as on a
        // full disk, is caught before the rename.
        out.close();
        if (!out)
            throw GeneratorError(fmt::format("cannot write {0}", temp.string()));
    }
    std::filesystem::rename(temp, _path);
    return true;
}

} // namespace DbGen
