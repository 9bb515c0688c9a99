#pragma once

#include "engine/Time.h"

#include <functional>

namespace Engine
{

// Phases of a frame, in the order they run.
enum class eFramePhase
{
    Input,
    SceneOperations,
    Frame,  // OnStarted of new components, then OnFrame
    Update, // update-phase task continuations
    PathAgents,
    LateFrame,  // OnLateFrame
    FixedSteps, // OnFixedStep, every 0.02 s of game time
    Cameras,
    Canvas,
    Render,
    EndOfFrame, // end-of-frame task continuations
};

// The one frame loop. Backends call RunFrame; subsystems plug work into the phases that have no fixed owner
// (input, path agents, cameras, canvas, render).
class FrameLoop
{
public:
    using Hook = std::function<void()>;

    // Runs one frame that lasted `_unscaledDelta` of real or virtual time.
    static void RunFrame(TimeUnits _unscaledDelta);

    static int AddHook(eFramePhase _phase, Hook _hook);
    static void RemoveHook(int _id);
    // False once the hook was removed or the loop was reset.
    static bool HasHook(int _id);

    // Application events to every active and enabled component.
    static void SendFocus(bool _focused);
    static void SendPause(bool _paused);
    static void SendQuit();

    // Destroys every scene, pending task and hook; resets time and the quit flag (shutdown and tests).
    static void Reset();

    static std::size_t ComponentCount();
};

} // namespace Engine
