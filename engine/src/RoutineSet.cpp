/*
 * Owns the frames of running routines and frees each one when it ends or is stopped. Start wraps a
 * routine in a root frame that calls OnRootFinished at its end, while Stop and StopAll detach that
 * root before destroying it. An entry leaves m_Routines before its frame is destroyed, so code run
 * by the destruction cannot reach the same frame again.
 */
#include "engine/Routine.h"

#include "RootTask.h"
#include "engine/Scheduler.h"

#include <algorithm>

namespace Engine
{
namespace
{

constexpr const char* kRoutineFailure = "Routine exception";

// Ids are unique across all sets, so a stale id never stops another routine.
RoutineId s_NextRoutineId = 1;

void StopFrame(std::coroutine_handle<> _frame) noexcept
{
    Detail::DetachRoot(_frame);
    Detail::DestroyFrameSafely(_frame);
}

} // namespace

RoutineSet::~RoutineSet()
{
    StopAll();
}

RoutineId RoutineSet::Start(Task<void>&& _routine)
{
    Task<void> routine = std::move(_routine);
    // StartRoot needs an unfinished task, so one that is already done only has its failure logged
    // and gets no id.
    if (routine.IsDone())
    {
        Detail::LogTaskFailure(routine.Exception(), kRoutineFailure);
        return kNoRoutine;
    }
    const RoutineId id = s_NextRoutineId++;
    m_Routines.emplace_back(id, Detail::StartRoot(std::move(routine), *this, id, kRoutineFailure));
    return id;
}

void RoutineSet::Stop(RoutineId _id)
{
    if (const auto frame = Take(_id))
        StopFrame(frame);
}

void RoutineSet::StopAll()
{
    // Destroying a frame may start or stop routines of this set; work on a detached list.
    auto routines = std::move(m_Routines);
    // A moved-from vector has no guaranteed content. Routines started during the loop below land
    // in this emptied list and are not stopped by it.
    m_Routines.clear();
    for (const auto& [id, frame] : routines)
        StopFrame(frame);
}

bool RoutineSet::IsRunning(RoutineId _id) const
{
    return std::any_of(m_Routines.begin(), m_Routines.end(),
                       [_id](const auto& _entry) { return _entry.first == _id; });
}

void RoutineSet::OnRootFinished(std::uint64_t _id) noexcept
{
    // The root is suspended at its final point when it reports, so its frame can be destroyed
    // directly.
    if (const auto frame = Take(_id))
        frame.destroy();
}

std::coroutine_handle<> RoutineSet::Take(RoutineId _id) noexcept
{
    const auto it = std::find_if(m_Routines.begin(), m_Routines.end(),
                                 [_id](const auto& _entry) { return _entry.first == _id; });
    // An unknown or already finished id gives an empty handle, which callers test, so stopping it
    // does nothing.
    if (it == m_Routines.end())
        return {};
    const auto frame = it->second;
    m_Routines.erase(it);
    return frame;
}

} // namespace Engine
