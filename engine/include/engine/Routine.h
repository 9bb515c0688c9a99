#pragma once

#include "engine/Task.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine
{

using RoutineId = std::uint64_t;
inline constexpr RoutineId kNoRoutine = 0;

namespace Detail
{

// Told when a root frame (a routine or a fire-and-forget task) has finished; it then frees the frame.
class RootOwner
{
public:
    virtual void OnRootFinished(std::uint64_t _id) noexcept = 0;

protected:
    RootOwner() = default;
    RootOwner(const RootOwner&) = default;
    RootOwner& operator=(const RootOwner&) = default;
    virtual ~RootOwner() = default;
};

} // namespace Detail

// The frame-stepped routines a component owns. A routine is a task that has already run up to its first
// wait; the set keeps it until it finishes (then frees it at once) or is stopped. A failure inside a
// routine is logged; a cancellation is not.
// Stopping while task code is being resumed (from inside a routine, for example) frees the frame once that
// resumption returns, so a routine may stop itself or destroy its own set: it runs on to its next
// suspension and is then freed.
class RoutineSet : private Detail::RootOwner
{
public:
    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet() override;

    // Takes the routine; returns kNoRoutine when it had already finished (its failure, if any, is logged).
    RoutineId Start(Task<void>&& _routine);
    void Stop(RoutineId _id);
    void StopAll();
    bool IsRunning(RoutineId _id) const;
    std::size_t Count() const { return m_Routines.size(); }

private:
    void OnRootFinished(std::uint64_t _id) noexcept override;
    // Removes the entry and returns its frame (null when unknown).
    std::coroutine_handle<> Take(RoutineId _id) noexcept;

    std::vector<std::pair<RoutineId, std::coroutine_handle<>>> m_Routines;
};

} // namespace Engine
