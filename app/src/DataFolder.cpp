#include "DataFolder.h"

#include "engine/PrivateFiles.h"
#include "platform/core/AtomicFileWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Hotel
{
namespace
{

// The process id the lock file names; empty when it names none (its holder is still writing it).
std::string HolderOf(int _lockFd)
{
    char text[32] = {};
    const ssize_t read = ::pread(_lockFd, text, sizeof(text) - 1, 0);
    long pid = 0;
    const auto [end, ec] = std::from_chars(text, text + std::max<ssize_t>(read, 0), pid);
    return ec == std::errc() && pid > 0 && (end == text + read || *end == '\n') ? std::to_string(pid) : "";
}

// Creates and removes a file of this process's own: the save is replaced through new files in the folder, so
// the folder itself must take new files. Empty when it does, else the reason.
std::string WriteCheck(const std::string& _path)
{
    const std::string probe =
        (std::filesystem::path(_path) / fmt::format(".write-check-{0}", ::getpid())).string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

} // namespace

std::optional<DataFolder> DataFolder::Open(const std::string& _path, std::string& _error)
{
    std::error_code kind;
    if (std::filesystem::exists(_path, kind) && !std::filesystem::is_directory(_path, kind))
    {
        _error = fmt::format("the data folder {0} is a file, not a folder", _path);
        return std::nullopt;
    }
    std::string reason;
    if (!Engine::CreatePrivateFolder(_path, reason))
    {
        _error = fmt::format("the data folder {0} cannot be created: {1}", _path, reason);
        return std::nullopt;
    }
    if (reason = WriteCheck(_path); !reason.empty())
    {
        _error = fmt::format("the data folder {0} cannot be written: {1}", _path, reason);
        return std::nullopt;
    }
    const std::string lockPath = (std::filesystem::path(_path) / kLockFileName).string();
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
    {
        _error = fmt::format("the data folder {0} cannot be written: {1}", _path, std::strerror(errno));
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        const int lockError = errno;
        const std::string holder = lockError == EWOULDBLOCK ? HolderOf(fd) : "";
        ::close(fd);
        if (lockError != EWOULDBLOCK)
            _error =
                fmt::format("the data folder {0} cannot be locked: {1}", _path, std::strerror(lockError));
        else
            _error = fmt::format("the data folder {0} is in use by another game{1}; quit that game or choose "
                                 "another folder with --data-dir",
                                 _path, holder.empty() ? "" : fmt::format(" (process {0})", holder));
        return std::nullopt;
    }
    const std::string pid = fmt::format("{0}\n", ::getpid());
    if (::ftruncate(fd, 0) != 0 || !Platform::WriteAll(fd, pid))
    {
        _error = fmt::format("the data folder {0} cannot be written: {1}", _path, std::strerror(errno));
        ::close(fd);
        return std::nullopt;
    }
    return DataFolder(_path, fd);
}

DataFolder::DataFolder(DataFolder&& _other) noexcept
    : m_Path(std::move(_other.m_Path)), m_LockFd(std::exchange(_other.m_LockFd, -1))
{
}

DataFolder::~DataFolder()
{
    if (m_LockFd >= 0)
        ::close(m_LockFd); // drops the lock; the file stays, so that no later game locks a file being removed
}

} // namespace Hotel
