#pragma once

#include <engine/FrameLoop.h>

#include <array>
#include <cstddef>
#include <ctime>

namespace Bench
{

// CPU time of the calling thread, in seconds.
inline double ThreadCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU time per stretch of the frame loop, summed over the frames measured. A mark runs after every other
// hook of its phase (the marks are added again at each frame's end, behind the hooks added meanwhile), so a
// stretch holds the engine's work after one phase's hooks and the next phase's hooks.
class PhaseClock
{
public:
    static constexpr std::array kPhases = {
        Engine::eFramePhase::Input,      Engine::eFramePhase::SceneOperations, Engine::eFramePhase::Frame,
        Engine::eFramePhase::Update,     Engine::eFramePhase::PathAgents,      Engine::eFramePhase::LateFrame,
        Engine::eFramePhase::FixedSteps, Engine::eFramePhase::Cameras,         Engine::eFramePhase::Canvas,
        Engine::eFramePhase::Render,     Engine::eFramePhase::EndOfFrame};
    // What runs from the mark of each phase to the next one's (the input hooks run before the first).
    static constexpr std::array kNames = {"destroys_loads_eventsystem",
                                          "onstarted_onframe",
                                          "task_continuations",
                                          "path_agents",
                                          "lateframe",
                                          "fixedsteps",
                                          "cameras",
                                          "canvas",
                                          "world_render",
                                          "endofframe_tasks_hooks",
                                          "release_destroyed"};

    void Install()
    {
        for (std::size_t i = 0; i < kPhases.size(); ++i)
        {
            if (m_Hooks[i] != 0)
                Engine::FrameLoop::RemoveHook(m_Hooks[i]);
            m_Hooks[i] = Engine::FrameLoop::AddHook(kPhases[i], [this, i] { Mark(i); });
        }
    }
    void Mark(std::size_t _phase)
    {
        const double now = ThreadCpuSeconds();
        if (m_Last >= 0)
            m_Totals[m_LastPhase] += now - m_Last;
        m_Last = now;
        m_LastPhase = _phase;
    }
    // The end of a frame: the last phase's share up to the return of RunFrame.
    void EndFrame()
    {
        Mark(0);
        m_Last = -1.0;
        Install();
    }
    void Clear() { m_Totals.fill(0.0); }
    double Total(std::size_t _phase) const { return m_Totals[_phase]; }

private:
    std::array<double, kPhases.size()> m_Totals{};
    std::array<int, kPhases.size()> m_Hooks{};
    double m_Last = -1.0;
    std::size_t m_LastPhase = 0;
};

} // namespace Bench
