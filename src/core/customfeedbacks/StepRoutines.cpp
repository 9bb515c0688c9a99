/*
 * Tracks the running routines of a step in a list and reports when that list goes from empty to
 * non-empty or back. Open adds an entry and hands out its lease, Keep fills in the engine's id,
 * and the lease's destructor or StopAll takes the entry off. Leases hold the shared state weakly,
 * so one may end after its StepRoutines is gone.
 */
#include "core/customfeedbacks/StepRoutines.h"

#include <engine/Component.h>

#include <algorithm>

namespace QF::Core::CustomFeedbacks
{

StepRoutines::Lease::~Lease()
{
    const std::shared_ptr<State> state = m_State.lock();
    // Serial 0 marks a moved-from lease; Open counts from 1, so no live entry has it.
    if (!state || m_Serial == 0)
        return;
    auto& running = state->Running;
    const auto it = std::find_if(running.begin(), running.end(),
                                 [this](const State::Entry& _e) { return _e.Serial == m_Serial; });
    // The entry is already gone when StopAll cleared the list first, so the callback is not told
    // false twice.
    if (it == running.end())
        return;
    running.erase(it);
    if (running.empty() && state->OnRunningChanged)
        state->OnRunningChanged(false);
}

StepRoutines::StepRoutines(std::function<void(bool)> _onRunningChanged)
{
    m_State->OnRunningChanged = std::move(_onRunningChanged);
}

StepRoutines::Lease StepRoutines::Open()
{
    const std::uint64_t serial = ++m_State->NextSerial;
    // Read before the push, which would make Running() true.
    const bool wasRunning = Running();
    m_State->Running.push_back({serial, Engine::kNoRoutine});
    if (!wasRunning && m_State->OnRunningChanged)
        m_State->OnRunningChanged(true);
    return Lease(m_State, serial);
}

void StepRoutines::Keep(std::uint64_t _serial, Engine::RoutineId _id)
{
    for (State::Entry& entry : m_State->Running)
        if (entry.Serial == _serial)
            entry.Id = _id;
}

void StepRoutines::StopAll(Engine::Component* _owner)
{
    // Stopping frees a frame, whose lease then edits the list: work on a copy.
    const std::vector<State::Entry> running = m_State->Running;
    for (const State::Entry& entry : running)
        if (_owner != nullptr && entry.Id != Engine::kNoRoutine)
            _owner->StopRoutine(entry.Id);
    // Routines whose frame is freed later (stopped from inside a resumption) no longer count.
    if (!m_State->Running.empty())
    {
        m_State->Running.clear();
        if (m_State->OnRunningChanged)
            m_State->OnRunningChanged(false);
    }
}

} // namespace QF::Core::CustomFeedbacks
