/*
 * Drives one frame through a fixed order of world steps, scheduler phases and registered hooks,
 * and sends application events to active components. Hooks of one phase run in the order they were
 * added. Reset tears down the state shared by these parts, so that a new run can start from frame
 * 0.
 */
#include "engine/FrameLoop.h"

#include "World.h"
#include "engine/Application.h"
#include "engine/DataAsset.h"
#include "engine/Input.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <vector>

namespace Engine
{
namespace
{

struct HookEntry
{
    int id;
    eFramePhase phase;
    FrameLoop::Hook hook;
};

struct LoopState
{
    std::vector<HookEntry> hooks;
    // Not reset with the hooks, so an id from before Reset cannot match a later hook.
    int nextId = 1;
};

LoopState& State()
{
    static LoopState state;
    return state;
}

void RunHooks(eFramePhase _phase)
{
    // Copy: a hook may add or remove hooks.
    std::vector<FrameLoop::Hook> due;
    // With the copy, a hook removed by an earlier one still runs this time, and an added one waits
    // for the phase's next run.
    for (auto& entry : State().hooks)
        if (entry.phase == _phase)
            due.push_back(entry.hook);
    for (auto& hook : due)
        hook();
}

} // namespace

void FrameLoop::RunFrame(TimeUnits _unscaledDelta)
{
    World& world = World::Get();
    // Time moves first, so everything below reads this frame's delta.
    Time::BeginFrame(_unscaledDelta);
    Input::BeginFrame();
    RunHooks(eFramePhase::Input);
    world.RunDelayedDestroys();
    world.PollSceneOperations();
    RunHooks(eFramePhase::SceneOperations);
    world.RunPendingStarts();
    world.RunFrameHooks();
    RunHooks(eFramePhase::Frame);
    Scheduler::RunUpdatePhase();
    RunHooks(eFramePhase::Update);
    RunHooks(eFramePhase::PathAgents);
    world.RunLateFrameHooks();
    RunHooks(eFramePhase::LateFrame);
    world.RunFixedStepHooks();
    RunHooks(eFramePhase::FixedSteps);
    RunHooks(eFramePhase::Cameras);
    RunHooks(eFramePhase::Canvas);
    RunHooks(eFramePhase::Render);
    Scheduler::RunEndOfFramePhase();
    RunHooks(eFramePhase::EndOfFrame);
    // Destroyed objects are released last, after the hooks that might still point at them.
    world.ReleaseDestroyed();
}

int FrameLoop::AddHook(eFramePhase _phase, Hook _hook)
{
    const int id = State().nextId++;
    State().hooks.push_back({id, _phase, std::move(_hook)});
    return id;
}

void FrameLoop::RemoveHook(int _id)
{
    std::erase_if(State().hooks, [_id](const HookEntry& _e) { return _e.id == _id; });
}

bool FrameLoop::HasHook(int _id)
{
    return std::any_of(State().hooks.begin(), State().hooks.end(),
                       [_id](const HookEntry& _e) { return _e.id == _id; });
}

void FrameLoop::SendFocus(bool _focused)
{
    // Stored before the callbacks, so they can read the new state.
    Application::SetFocused(_focused);
    World::Get().ForEachActiveComponent([&](Component& _c) { _c.SendAppFocus(_focused); });
}

void FrameLoop::SendPause(bool _paused)
{
    World::Get().ForEachActiveComponent([&](Component& _c) { _c.SendAppPause(_paused); });
}

void FrameLoop::SendQuit()
{
    World::Get().ForEachActiveComponent([](Component& _c) { _c.SendAppQuit(); });
}

void FrameLoop::Reset()
{
    World::Get().Reset();
    // Frees the running tasks while the assets are still loaded, since their frames may refer to
    // them.
    Scheduler::Reset();
    World::Get().ReleaseDestroyed();
    DataAssets::UnloadAll();
    State().hooks.clear();
    Input::Reset();
    Time::Reset();
    Application::ResetQuit();
    Application::SetFocused(true);
    Application::SetFramesDrawn(true);
}

std::size_t FrameLoop::ComponentCount()
{
    return World::Get().ComponentCount();
}

} // namespace Engine
