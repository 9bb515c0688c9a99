#pragma once

#include <functional>
#include <string>

namespace Engine
{

// Process-wide application facts and switches.
class Application
{
public:
    // Where the player's files live: $XDG_DATA_HOME/hotel (or ~/.local/share/hotel), unless overridden.
    static const std::string& persistentDataPath();
    static std::string DefaultPersistentDataPath();
    // Sets the data folder (from --data-dir); creates it, private to the user, when missing. Returns false
    // when it cannot be made.
    static bool SetPersistentDataPath(const std::string& _path);

    static const std::string& version();
    // Always true in this engine: there is no editor mode.
    static bool isPlaying() { return true; }

    static int targetFrameRate() { return s_TargetFrameRate; }
    static void SetTargetFrameRate(int _fps) { s_TargetFrameRate = _fps; }

    // Screen-sleep switch: true keeps the screen awake.
    static bool neverSleep() { return s_NeverSleep; }
    static void SetNeverSleep(bool _never);

    static bool isFocused() { return s_Focused; }

    // Whether anyone paints or reads the frames' pictures (true unless a run says otherwise). While false
    // (headless runs that take no picture), the render phase builds no world draw list and the canvases no
    // draw lists (the graphics' depths wait for the first raycast); asking for either builds it at that
    // moment.
    static bool framesDrawn() { return s_FramesDrawn; }
    static void SetFramesDrawn(bool _drawn) { s_FramesDrawn = _drawn; }

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested() { return s_QuitRequested; }

    // The thread that first touched the engine (set by the runtime at start).
    static void MarkMainThread();
    static bool IsMainThread();

    // Hook for the window backend (screensaver inhibit).
    static void SetSleepHandler(std::function<void(bool)> _handler);

    // Runtime only.
    static void SetFocused(bool _focused) { s_Focused = _focused; }
    static void ResetQuit() { s_QuitRequested = false; }

private:
    static inline int s_TargetFrameRate = 60;
    static inline bool s_NeverSleep = false;
    static inline bool s_Focused = true;
    static inline bool s_QuitRequested = false;
    static inline bool s_FramesDrawn = true;
};

} // namespace Engine
