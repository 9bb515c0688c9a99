#pragma once

#include "engine_sdl/RgbaImage.h"

#include <memory>
#include <string>

namespace Engine
{

class TtfFontLibrary;

// A desktop window of phone proportions. Feeds SDL events into the engine's input, focus and quit, and
// draws the frame: the world draw list, then the UI draw lists.
class SdlBackend
{
public:
    // `_fonts` draws the text and must outlive the backend.
    explicit SdlBackend(TtfFontLibrary& _fonts);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False (with the reason in `_error`) when no window can be opened.
    bool Open(const std::string& _title, int _width, int _height, std::string& _error);
    void Close();

    // Call before each frame. The window's events are read in the frame's input phase (RunFrame starts a
    // frame by clearing the input edges, so they cannot be written before it); once the window was closed
    // this sends focus lost, then quit, and returns false.
    bool PumpEvents();
    // Paints the current world and UI draw lists and shows them; nothing when they are the ones shown and no
    // window event came since.
    void Present();
    // Frames Present did not paint (nothing had changed).
    std::size_t skippedFrames() const;
    // What the window shows: the current draw lists painted again and read back. Empty when closed.
    RgbaImage Capture();
    // Sleeps to hold the target frame rate; returns the real duration of the frame in engine units.
    long long WaitForNextFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
