/*
 * Starts external programs found on PATH without waiting for them, and keeps their process ids
 * until they have exited. Start looks the name up with FindProgram, spawns it and stores the id;
 * CollectFinished polls the stored ids without blocking. Start and the destructor both run that
 * poll, so exited children are reaped in the course of normal use.
 */
#include "platform/core/ChildPrograms.h"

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

ChildPrograms::~ChildPrograms()
{
    CollectFinished();
}

std::string ChildPrograms::FindProgram(std::string_view _program, std::string_view _searchPath)
{
    // A name with a slash is refused, so only the folders of the search path decide which file
    // runs.
    if (_program.empty() || _program.find('/') != std::string_view::npos)
        return {};
    std::size_t start = 0;
    // The bound is inclusive because the last folder has no colon after it. For "/a:/b", of size
    // 5, start goes 0, 3, 6 and the loop ends.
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

bool ChildPrograms::Start(std::string_view _program, const std::vector<std::string>& _arguments,
                          std::string_view _logTag)
{
    CollectFinished();
    const char* searchPath = std::getenv("PATH");
    const std::string path = FindProgram(_program, searchPath != nullptr ? searchPath : "");
    if (path.empty())
    {
        Engine::Debug::LogWarning(fmt::format("[{0}] {1} is not on PATH", _logTag, _program));
        return false;
    }
    std::vector<std::string> texts;
    texts.reserve(_arguments.size() + 1);
    texts.emplace_back(_program);
    texts.insert(texts.end(), _arguments.begin(), _arguments.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    // argv points into the strings of texts, so texts must stay unchanged until posix_spawn
    // returns.
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int error = ::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
    {
        Engine::Debug::LogWarning(
            fmt::format("[{0}] cannot start {1}: {2}", _logTag, path, std::strerror(error)));
        return false;
    }
    m_Children.push_back(child);
    return true;
}

std::size_t ChildPrograms::CollectFinished()
{
    std::erase_if(m_Children,
                  [](pid_t _child)
                  {
                      int status = 0;
                      const pid_t done = ::waitpid(_child, &status, WNOHANG);
                      // waitpid gives 0 while the child still runs, which keeps its id. ECHILD
                      // means there is no such child left to wait for, so that id is dropped as
                      // well.
                      return done == _child || (done < 0 && errno == ECHILD);
                  });
    return m_Children.size();
}

} // namespace Platform
