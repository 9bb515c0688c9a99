#include "platform/notifications/DesktopNotifier.h"

#include <engine/Log.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Platform
{

DesktopNotifier::~DesktopNotifier()
{
    CollectFinished();
}

std::string DesktopNotifier::FindProgram(std::string_view _program, std::string_view _searchPath)
{
    if (_program.empty() || _program.find('/') != std::string_view::npos)
        return {};
    std::size_t start = 0;
    while (start <= _searchPath.size())
    {
        std::size_t end = _searchPath.find(':', start);
        if (end == std::string_view::npos)
            end = _searchPath.size();
        const std::string_view folder = _searchPath.substr(start, end - start);
        start = end + 1;
        if (folder.empty())
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / _program;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

bool DesktopNotifier::Show(std::string_view _title, std::string_view _body)
{
    CollectFinished();
    const char* searchPath = std::getenv("PATH");
    const std::string program = FindProgram(kProgram, searchPath != nullptr ? searchPath : "");
    if (program.empty())
        return false;

    // "--" ends the options, so a title starting with "-" is shown as it is.
    std::string name(kProgram);
    std::string endOfOptions = "--";
    std::string title(_title);
    std::string body(_body);
    char* arguments[] = {name.data(), endOfOptions.data(), title.data(), body.data(), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0)
    {
        Engine::Debug::LogWarning(
            fmt::format("[Notifications] cannot start {0}: {1}", program, std::strerror(error)));
        return false;
    }
    m_Children.push_back(child);
    return true;
}

std::size_t DesktopNotifier::CollectFinished()
{
    std::erase_if(m_Children,
                  [](pid_t _child)
                  {
                      int status = 0;
                      const pid_t done = ::waitpid(_child, &status, WNOHANG);
                      return done == _child || (done < 0 && errno == ECHILD);
                  });
    return m_Children.size();
}

} // namespace Platform
