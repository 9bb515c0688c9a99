/*
 * Turns typed values into file contents and back, and wraps the file calls the cloud store needs.
 * Encode puts a header line before the payload, and Decode accepts only content whose type, length
 * and payload agree with each other. Reading and appending use the POSIX calls directly, while
 * replacing a file is left to the atomic writer. Failures come back as an empty result or false,
 * with the reason in an optional error string.
 */
#include "CloudValueFile.h"

#include "platform/core/AtomicFileWriter.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace Platform::CloudFiles
{
namespace
{

// The header is short: a type name, a blank and a decimal length.
constexpr std::size_t kMaxHeaderLength = 32;

bool Fail(std::string* _error, std::string_view _what, const std::string& _path)
{
    // The text comes from errno, so call this before close() or anything else that may change it.
    // The constant false lets callers return the result directly.
    if (_error != nullptr)
        *_error = fmt::format("{0} {1}: {2}", _what, _path, std::strerror(errno));
    return false;
}

} // namespace

std::string Encode(eCloudValueType _type, std::string_view _payload)
{
    // The text "abc" becomes "text 3", a newline, then "abc". The length counts bytes, not
    // characters.
    std::string content = fmt::format("{0} {1}\n", ToName(_type), _payload.size());
    content.append(_payload);
    return content;
}

std::optional<CloudValue> Decode(std::string_view _content, std::string* _error)
{
    const auto fail = [_error](std::string _why) -> std::optional<CloudValue>
    {
        if (_error != nullptr)
            *_error = std::move(_why);
        return std::nullopt;
    };
    const std::size_t end = _content.find('\n');
    // The newline may stand at index 32 at the latest, so a large file without a header is refused
    // before its start is treated as one.
    if (end == std::string_view::npos || end > kMaxHeaderLength)
        return fail("no header line");
    const std::string_view header = _content.substr(0, end);
    const std::size_t blank = header.find(' ');
    if (blank == std::string_view::npos)
        return fail("the header has no length");
    const std::optional<eCloudValueType> type = ParseCloudValueType(header.substr(0, blank));
    if (!type)
        return fail(fmt::format("unknown value type \"{0}\"", header.substr(0, blank)));
    const std::string_view lengthText = header.substr(blank + 1);
    std::size_t length = 0;
    // from_chars takes no leading blank or sign for an unsigned number. Checking last as well
    // refuses trailing text: "12x" parses as 12 but stops one character early.
    const auto [last, error] =
        std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
    if (error != std::errc() || last != lengthText.data() + lengthText.size() || lengthText.empty())
        return fail(fmt::format("bad length \"{0}\"", lengthText));
    // Only the first newline ends the header, so the payload may contain more of them. The exact
    // length comparison catches both a cut-off file and one with extra bytes.
    const std::string_view payload = _content.substr(end + 1);
    if (payload.size() != length)
        return fail(fmt::format("{0} bytes of value where the header says {1}", payload.size(), length));
    // Checked here so that a value decoded as Int32 is known to parse later.
    if (*type == eCloudValueType::Int32 && !ParseInt32(payload))
        return fail(fmt::format("\"{0}\" is not a 32-bit integer", payload));
    return CloudValue{*type, std::string(payload)};
}

std::optional<std::int32_t> ParseInt32(std::string_view _payload)
{
    std::int32_t value = 0;
    // "-5" gives -5; "+5", " 5" and "5 " give nothing, and neither does 2147483648, which is one
    // above the range.
    const auto [last, error] = std::from_chars(_payload.data(), _payload.data() + _payload.size(), value);
    if (_payload.empty() || error != std::errc() || last != _payload.data() + _payload.size())
        return std::nullopt;
    return value;
}

std::optional<std::string> ReadFile(const std::string& _path, std::string* _error)
{
    const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT)
        {
            // An empty error is how callers tell a missing file from one that exists but cannot be
            // opened.
            if (_error != nullptr)
                _error->clear();
        }
        else
            Fail(_error, "cannot open", _path);
        return std::nullopt;
    }
    std::string content;
    char buffer[8192];
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing is lost by asking again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            Fail(_error, "cannot read", _path);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool ReplaceFile(const std::string& _path, std::string_view _content, std::string* _error)
{
    // Other processes share the folder: each write has a temporary file of its own.
    return WriteFileAtomically(_path, _content, eDurability::Sync, _error, eTempFile::Own);
}

bool AppendLine(const std::string& _path, std::string_view _line, std::string* _error)
{
    const int fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(_error, "cannot open", _path);
    // The newline is joined on beforehand so that it travels in the same write. The line itself
    // must hold no newline, or readers would see two lines.
    std::string line(_line);
    line.push_back('\n');
    // O_APPEND places one write at the end as a whole; a short write would split the line.
    const ssize_t written = ::write(fd, line.data(), line.size());
    const bool ok = written == static_cast<ssize_t>(line.size()) || Fail(_error, "cannot append to", _path);
    ::close(fd);
    return ok;
}

} // namespace Platform::CloudFiles
