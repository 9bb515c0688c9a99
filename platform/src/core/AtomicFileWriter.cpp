/*
 * Replaces a file so that readers see either the old content or the new, never a half-written one.
 * The text goes to a temporary file in the same folder, is synced if asked, and is then renamed
 * over the target; with Sync the folder is synced last. Any failure up to the rename removes the
 * temporary file and leaves the target as it was. WriteAll and SyncFile also serve callers on
 * their own.
 */
#include "platform/core/AtomicFileWriter.h"

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{

namespace
{

bool Fail(std::string* _error, std::string_view _step, const std::string& _path)
{
    // Reads errno, so it has to run before any call that may overwrite it, such as close() or
    // unlink().
    if (_error != nullptr)
        *_error = fmt::format("{0} {1}: {2}", _step, _path, std::strerror(errno));
    return false;
}

std::string TempPath(const std::string& _path, eTempFile _temp)
{
    if (_temp == eTempFile::Shared)
        return _path + ".tmp";
    static std::atomic<unsigned> s_Serial{0};
    const std::filesystem::path path(_path);
    // For "save" in process 812 the first name is ".save.tmp-812-1". It stays in the target's
    // folder because rename() does not work across file systems.
    const std::string name =
        fmt::format(".{0}.tmp-{1}-{2}", path.filename().string(), ::getpid(), ++s_Serial);
    return (path.parent_path() / name).string();
}

// Makes the rename itself durable.
void SyncFolder(const std::string& _path)
{
    const std::string folder = std::filesystem::path(_path).parent_path().string();
    // A bare file name has no parent path, so the current folder is synced. Failures here are not
    // reported.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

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
        // write() may take only part of the text: if 4 of 10 bytes are accepted, the loop goes on
        // with the other 6.
        _text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFile(const std::string& _path, std::string* _error)
{
    const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(_error, "cannot open", _path);
    const bool synced = ::fsync(fd) == 0;
    if (!synced)
        Fail(_error, "cannot sync", _path);
    ::close(fd);
    if (synced)
        SyncFolder(_path);
    return synced;
}

bool WriteFileAtomically(const std::string& _path, std::string_view _text, eDurability _durability,
                         std::string* _error, eTempFile _temp)
{
    const std::string temp = TempPath(_path, _temp);
    // An own name must be new, so an existing file makes the open fail; the shared name may be
    // left over from an earlier run and is emptied.
    const int exclusive = _temp == eTempFile::Own ? O_EXCL : O_TRUNC;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | exclusive | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return Fail(_error, "cannot create", temp);
    // The player's files are private; a temporary file left by an older writer may have another mode.
    bool ok = true;
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
        ok = Fail(_error, "cannot make private", temp);
    else if (!WriteAll(fd, _text))
        ok = Fail(_error, "cannot write", temp);
    // Must come before the rename; otherwise a crash could leave the final name on data that never
    // reached the disk.
    if (ok && _durability == eDurability::Sync && ::fsync(fd) != 0)
        ok = Fail(_error, "cannot sync", temp);
    // The descriptor is closed in every case, but a close error is reported only if nothing failed
    // earlier, so the first reason is kept.
    if (::close(fd) != 0 && ok)
        ok = Fail(_error, "cannot close", temp);
    if (ok && std::rename(temp.c_str(), _path.c_str()) != 0)
        ok = Fail(_error, "cannot replace", _path);
    if (!ok)
    {
        ::unlink(temp.c_str());
        return false;
    }
    if (_durability == eDurability::Sync)
        SyncFolder(_path);
    return true;
}

} // namespace Platform
