/*
 * Creates a folder or a file with owner-only access and reports failure through the return value.
 */
#include "engine/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine
{

bool CreatePrivateFolder(const std::string& _path, std::string& _error)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path(_path);
    if (path.filename().empty() && path.has_parent_path())
        path = path.parent_path(); // "dir/" names "dir"
    if (!fs::exists(path, error))
    {
        // Missing parents get default permissions; S_IRWXU applies to the last folder alone.
        if (path.has_parent_path() && path.parent_path() != path)
            fs::create_directories(path.parent_path(), error);
        // EEXIST is accepted because another process may create the path after the check above;
        // the directory test below then decides.
        if (!error && ::mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            error = std::error_code(errno, std::generic_category());
    }
    if (!error && !fs::is_directory(path, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
    {
        _error = error.message();
        return false;
    }
    return true;
}

bool MakePrivateFile(const std::string& _path)
{
    const int fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // The mode passed to open counts only for a file it creates, so this also restricts one that
    // already existed.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    return ok;
}

} // namespace Engine
