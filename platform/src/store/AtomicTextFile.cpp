/*
 * Writes a text to a temporary file beside the target and renames it into place, removing the
 * temporary file on failure.
 */
#include "AtomicTextFile.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Platform::Store::Detail
{

bool WriteTextFileAtomically(const std::string& _path, std::string_view _text, std::string& _error)
{
    const std::string temp = _path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(_text.data(), static_cast<std::streamsize>(_text.size()));
        // Pushes buffered text out now, so a write error shows before the old file is replaced.
        out.flush();
        if (!out)
        {
            _error = fmt::format("cannot write {0}", temp);
            std::error_code ignored;
            // The error code overload keeps a failed removal from throwing.
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, _path, error);
    if (error)
    {
        _error = fmt::format("cannot replace {0}: {1}", _path, error.message());
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

} // namespace Platform::Store::Detail
