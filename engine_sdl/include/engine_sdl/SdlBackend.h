#pragma once

#include <memory>
#include <string>

namespace Engine
{

// A desktop window of phone proportions. Feeds SDL events into the engine's input, focus and quit, and
// draws the frame.
class SdlBackend
{
public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False (with the reason in `_error`) when no window can be opened.
    bool Open(const std::string& _title, int _width, int _height, std::string& _error);
    void Close();

    // Handles pending events; returns false once the window was closed.
    bool PumpEvents();
    void Present();
    // Sleeps to hold the target frame rate; returns the real duration of the frame in engine units.
    long long WaitForNextFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
