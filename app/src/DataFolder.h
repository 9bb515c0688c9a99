#pragma once

#include <optional>
#include <string>

namespace Hotel
{

// The player's data folder, held by one game at a time: two games on one folder would interleave their
// writes of the same files. The hold is an advisory lock on "hotel.lock" in the folder, which names the
// holder's process id; the kernel drops it when the process ends, however it ends.
class DataFolder
{
public:
    static constexpr const char* kLockFileName = "hotel.lock";

    // Makes the folder when missing (private to the user), checks that it takes new files and takes the hold.
    // On failure (a file in the way, a folder that cannot be made or written, another game holding it)
    // nothing is held and `_error` says why, naming the folder.
    static std::optional<DataFolder> Open(const std::string& _path, std::string& _error);

    DataFolder(DataFolder&& _other) noexcept;
    DataFolder& operator=(DataFolder&&) = delete;
    ~DataFolder();

    const std::string& Path() const { return m_Path; }

private:
    DataFolder(std::string _path, int _lockFd) : m_Path(std::move(_path)), m_LockFd(_lockFd) {}

    std::string m_Path;
    int m_LockFd = -1;
};

} // namespace Hotel
