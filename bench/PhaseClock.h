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

// CPU time from each phase's first hook to the next one's, summed over the frames measured.
class PhaseClock
{
public:
    static constexpr std::array kPhases = {
        Engine::eFramePhase::Input,      Engine::eFramePhase::SceneOperations, Engine::eFramePhase::Frame,
        Engine::eFramePhase::Update,     Engine::eFramePhase::PathAgents,      Engine::eFramePhase::LateFrame,
        Engine::eFramePhase::FixedSteps, Engine::eFramePhase::Cameras,         Engine::eFramePhase::Canvas,
        Engine::eFramePhase::Render,     Engine::eFramePhase::EndOfFrame};
    // What runs from each phase's first hook to the next one's.
    static constexpr std::array kNames = {"input_destroys_loads",
                                          "events_onstarted_onframe",
                                          "task_continuations",
                                          "update_hooks",
                                          "path_agents_lateframe",
                                          "fixedstep_components",
                                          "fixedstep_hooks",
                                          "cameras",
                                          "canvas",
                                          "render_endofframe_tasks",
                                          "endofframe_hooks_release"};

    void Install()
    {
        for (std::size_t i = 0; i < kPhases.size(); ++i)
            Engine::FrameLoop::AddHook(kPhases[i], [this, i] { Mark(i); });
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
    }
    void Clear() { m_Totals.fill(0.0); }
    double Total(std::size_t _phase) const { return m_Totals[_phase]; }

private:
    std::array<double, kPhases.size()> m_Totals{};
    double m_Last = -1.0;
    std::size_t m_LastPhase = 0;
};

} // namespace Bench
