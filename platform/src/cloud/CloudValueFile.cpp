#include "CloudValueFile.h"

#include <fmt/format.h>

#include <atomic>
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
    if (_error != nullptr)
        *_error = fmt::format("{0} {1}: {2}", _what, _path, std::strerror(errno));
    return false;
}

bool WriteAll(int _fd, std::string_view _text)
{
    while (!_text.empty())
    {
        const ssize_t written = ::write(_fd, _text.data(), _text.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        _text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string TempPath(const std::filesystem::path& _path)
{
    static std::atomic<unsigned> s_Serial{0};
    const std::string name =
        fmt::format(".{0}.tmp-{1}-{2}", _path.filename().string(), ::getpid(), ++s_Serial);
    return (_path.parent_path() / name).string();
}

} // namespace

std::string Encode(eCloudValueType _type, std::string_view _payload)
{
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
    const auto [last, error] =
        std::from_chars(lengthText.data(), lengthText.data() + lengthText.size(), length);
    if (error != std::errc() || last != lengthText.data() + lengthText.size() || lengthText.empty())
        return fail(fmt::format("bad length \"{0}\"", lengthText));
    const std::string_view payload = _content.substr(end + 1);
    if (payload.size() != length)
        return fail(fmt::format("{0} bytes of value where the header says {1}", payload.size(), length));
    if (*type == eCloudValueType::Int32 && !ParseInt32(payload))
        return fail(fmt::format("\"{0}\" is not a 32-bit integer", payload));
    return CloudValue{*type, std::string(payload)};
}

std::optional<std::int32_t> ParseInt32(std::string_view _payload)
{
    std::int32_t value = 0;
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
    const std::filesystem::path path(_path);
    const std::string temp = TempPath(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(_error, "cannot create", temp);
    bool ok = WriteAll(fd, _content) || Fail(_error, "cannot write", temp);
    if (ok && ::fsync(fd) != 0)
        ok = Fail(_error, "cannot sync", temp);
    if (::close(fd) != 0 && ok)
        ok = Fail(_error, "cannot close", temp);
    if (ok && std::rename(temp.c_str(), _path.c_str()) != 0)
        ok = Fail(_error, "cannot replace", _path);
    if (!ok)
    {
        ::unlink(temp.c_str());
        return false;
    }
    const std::string folder = path.parent_path().string();
    const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
    {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool AppendLine(const std::string& _path, std::string_view _line, std::string* _error)
{
    const int fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return Fail(_error, "cannot open", _path);
    std::string line(_line);
    line.push_back('\n');
    // O_APPEND places one write at the end as a whole; a short write would split the line.
    const ssize_t written = ::write(fd, line.data(), line.size());
    const bool ok = written == static_cast<ssize_t>(line.size()) || Fail(_error, "cannot append to", _path);
    ::close(fd);
    return ok;
}

} // namespace Platform::CloudFiles
