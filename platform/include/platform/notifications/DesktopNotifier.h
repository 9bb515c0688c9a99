#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace Platform
{

// Shows a notification on the desktop with the notify-send program, started directly with its arguments
// (no shell), so titles and bodies reach it as they are.
class DesktopNotifier
{
public:
    static constexpr std::string_view kProgram = "notify-send";

    DesktopNotifier() = default;
    // Collects the finished children; those still running are left to the system.
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // The full path of an executable `_program` in a directory of `_searchPath` (colon-separated; empty
    // entries, which would mean the working directory, are skipped), or empty.
    static std::string FindProgram(std::string_view _program, std::string_view _searchPath);

    // Starts notify-send found on the PATH of the process. False when it is not there or cannot start.
    bool Show(std::string_view _title, std::string_view _body);
    // Collects children that have finished; returns how many are still running.
    std::size_t CollectFinished();

private:
    std::vector<pid_t> m_Children;
};

} // namespace Platform
