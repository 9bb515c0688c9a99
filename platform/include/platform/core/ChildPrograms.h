#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace Platform
{

// Starts helper programs of the desktop (notify-send, xdg-open) directly with an argument vector, never
// through a shell, so every argument reaches the program as it is. The children are collected once they
// have finished; those still running when the owner goes are left to the system.
class ChildPrograms
{
public:
    ChildPrograms() = default;
    ~ChildPrograms();
    ChildPrograms(const ChildPrograms&) = delete;
    ChildPrograms& operator=(const ChildPrograms&) = delete;

    // The full path of an executable `_program` in a directory of `_searchPath` (colon-separated; empty
    // entries, which would mean the working directory, are skipped), or empty. A name with a '/' is refused.
    static std::string FindProgram(std::string_view _program, std::string_view _searchPath);

    // Starts `_program`, found on the PATH of the process, with `_arguments` after its name. False when it
    // is not there or cannot start (a warning under `_logTag` says why).
    bool Start(std::string_view _program, const std::vector<std::string>& _arguments,
               std::string_view _logTag);
    // Collects children that have finished; returns how many are still running.
    std::size_t CollectFinished();

private:
    std::vector<pid_t> m_Children;
};

} // namespace Platform
