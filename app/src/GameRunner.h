#pragma once

#include "CommandLine.h"

#include <cstdint>
#include <string>

namespace Hotel
{

// Supplies frames to the game: a window in real time, or a virtual clock back to back.
class FrameDriver
{
public:
    virtual ~FrameDriver() = default;
    // Starts a frame and gives its duration in engine time units; false ends the run (window closed, stop
    // signal), after the driver has sent focus lost and quit.
    virtual bool BeginFrame(long long& _delta) = 0;
    virtual void EndFrame() {}
    virtual void Close() {}
    virtual bool IsHeadless() const { return false; }
    // Writes the picture of the last frame as a PNG; false with the reason in `_error`.
    virtual bool SaveScreenshot(const std::string& _path, std::string& _error);
    // Opens the sound card (given to Engine::Audio) when the run has one; returns the start-up log line.
    // Headless runs open none: the mixer only records.
    virtual std::string OpenAudio();
    // Takes the sound card back from Engine::Audio and closes it.
    virtual void CloseAudio() {}
};

class HeadlessDriver final : public FrameDriver
{
public:
    bool BeginFrame(long long& _delta) override;
    bool IsHeadless() const override { return true; }
};

// The engine log in the data folder.
inline constexpr const char* kLogFileName = "hotel.log";

// Simulated seconds of a headless run given no --frames or --seconds.
inline constexpr double kDefaultHeadlessSeconds = 600.0;
// With --open and --screenshot: the picture is taken this many frames after the window's show finished; a
// start-up slower than the budget stretches it by up to kOpenWaitFrames.
inline constexpr std::int64_t kFramesAfterOpen = 60;
inline constexpr std::int64_t kOpenWaitFrames = 120 * 60;

// Sets up the engine, runs the game until the budget ends or the player quits, writes the screenshot asked
// for, shuts down and prints the summary. Returns the process exit status (1 when the screenshot failed).
int RunGame(const Options& _options, FrameDriver& _driver);

} // namespace Hotel
