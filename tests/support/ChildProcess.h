#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

// A program run by a test: started without a shell, its standard output and error sent to files (or
// nowhere), waited for with a bound, and ended with the test if it still runs.
class ChildProcess
{
public:
    struct Options
    {
        std::filesystem::path Output; // standard output; empty = /dev/null
        std::filesystem::path Errors; // standard error; empty = /dev/null
        bool OwnProcessGroup = false; // signals then reach the program's own children too
    };

    // The exit status of a program that did not end within a wait, and of one ended by a signal (128 +
    // signal, as a shell shows it) is above every exit code a program gives itself.
    static constexpr int kStillRunning = -1;

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    bool Start(const std::filesystem::path& _program, const std::vector<std::string>& _arguments)
    {
        return Start(_program, _arguments, Options{});
    }
    bool Start(const std::filesystem::path& _program, const std::vector<std::string>& _arguments,
               const Options& _options)
    {
        std::vector<std::string> words{_program.string()};
        words.insert(words.end(), _arguments.begin(), _arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        const std::string output = _options.Output.empty() ? "/dev/null" : _options.Output.string();
        const std::string errors = _options.Errors.empty() ? "/dev/null" : _options.Errors.string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (_options.OwnProcessGroup)
        {
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
            posix_spawnattr_setpgroup(&attributes, 0);
        }
        m_OwnGroup = _options.OwnProcessGroup;
        const int result = posix_spawn(&m_Pid, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (result != 0)
            m_Pid = 0;
        m_Status = kStillRunning;
        return result == 0;
    }

    pid_t Pid() const { return m_Pid; }
    bool IsRunning() const { return m_Pid > 0; }

    void Signal(int _signal) const
    {
        if (m_Pid > 0)
            ::kill(m_OwnGroup ? -m_Pid : m_Pid, _signal);
    }

    // Waits up to `_limit` for the program to end: its exit status, or kStillRunning.
    int Wait(std::chrono::milliseconds _limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + _limit;
        while (m_Pid > 0)
        {
            int status = 0;
            if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid)
            {
                m_Pid = 0;
                m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                return kStillRunning;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return m_Status;
    }

    // Asks the program to end (SIGTERM), and kills it when it has not ended within `_grace`.
    void Stop(std::chrono::milliseconds _grace = std::chrono::seconds(30))
    {
        if (m_Pid <= 0)
            return;
        Signal(SIGTERM);
        if (Wait(_grace) == kStillRunning)
        {
            Signal(SIGKILL);
            Wait(std::chrono::hours(1));
        }
    }

private:
    pid_t m_Pid = 0;
    bool m_OwnGroup = false;
    int m_Status = kStillRunning; // of the program that ended
};
