#pragma once

#include <engine/Time.h>

#include <cstddef>
#include <functional>

namespace Platform
{

// Service callbacks reach the game through this queue: any thread posts, the main thread runs them once per
// frame, at the start of the frame, in the order they became due (FIFO among equals).
class MainThreadQueue
{
public:
    using Callback = std::function<void()>;

    // Plugs the pump into the frame loop (again after a loop reset). Main thread only; posting from the main
    // thread installs it too.
    static void Install();
    // Runs on the next pump.
    static void Post(Callback _callback);
    // Runs on the pump of the frame `_frames` frames from now (0 = next pump).
    static void PostAfterFrames(int _frames, Callback _callback);
    // Runs on the first pump once `_milliseconds` of unscaled game time have passed.
    static void PostAfterMilliseconds(int _milliseconds, Callback _callback);

    // Runs every due callback; the frame loop calls it. Callbacks posted while pumping wait for the next
    // pump.
    static void Pump();
    static std::size_t PendingCount();
    // Drops every pending callback (tests, shutdown).
    static void Clear();
};

} // namespace Platform
