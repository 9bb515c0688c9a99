#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Hotel
{

struct Options
{
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds; // simulated
    std::uint64_t seed = 0;
    std::string dataDir;
    std::string screenshot;  // PNG written after the last frame; empty = none
    std::string open;        // a window type shown once the game runs; empty = none
    bool autoplay = false;   // the scripted greedy player plays
    bool noTutorial = false; // the game setting IsTutorialEnabled is kept off
    bool verbose = false;    // every log line also on standard error, not only warnings and errors
    bool help = false;
};

struct [[nodiscard]] ParseResult
{
    Options options;
    std::string error; // empty on success
};

ParseResult ParseCommandLine(const std::vector<std::string>& _args);
const char* Usage();

// Frames to run: --frames, else --seconds at 60 frames a second, else none (run until closed).
std::optional<std::int64_t> FrameBudget(const Options& _options);

} // namespace Hotel
