#pragma once

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// A stand-in for a desktop program (notify-send, xdg-open) in a private folder put first on PATH: it writes
// its arguments, one per line, to a file. Restores PATH when it goes.
class FakeProgram
{
public:
    FakeProgram(const std::filesystem::path& _folder, const std::string& _name)
        : m_Bin(_folder / "bin"), m_Written(_folder / (_name + "-arguments.txt"))
    {
        std::filesystem::create_directories(m_Bin);
        const std::filesystem::path program = m_Bin / _name;
        // Written aside, then moved, so a reader never sees half of it.
        std::ofstream(program) << fmt::format(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '{0}.part'\n"
            "mv '{0}.part' '{0}'\n",
            m_Written.string());
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_OldPath = path != nullptr ? path : "";
        ::setenv("PATH", fmt::format("{0}:{1}", m_Bin.string(), m_OldPath).c_str(), 1);
    }
    ~FakeProgram() { ::setenv("PATH", m_OldPath.c_str(), 1); }
    FakeProgram(const FakeProgram&) = delete;
    FakeProgram& operator=(const FakeProgram&) = delete;

    const std::filesystem::path& Bin() const { return m_Bin; }
    bool HasRun() const { return std::filesystem::exists(m_Written); }

    // The arguments once the program has run (it is a separate process; waits a bounded while); empty when it
    // never ran.
    std::vector<std::string> Arguments() const
    {
        for (int attempt = 0; attempt < 500 && !HasRun(); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(m_Written);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    std::filesystem::path m_Bin;
    std::filesystem::path m_Written;
    std::string m_OldPath;
};
