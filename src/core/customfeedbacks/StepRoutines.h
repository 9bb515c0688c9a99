#pragma once

#include <engine/Routine.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{
class Component;
}

namespace QF::Core::CustomFeedbacks
{

// The routines one feedback step runs on its player, known while they run. Each routine holds a lease in
// its frame; the lease's end (the routine finished, was stopped, or was dropped by an inactive player) takes
// it off the list, so the step's playing flag follows its routines without the step watching them. A lease
// that outlives its step does nothing.
class StepRoutines
{
    struct State
    {
        struct Entry
        {
            std::uint64_t Serial = 0;
            Engine::RoutineId Id = Engine::kNoRoutine;
        };
        std::vector<Entry> Running;
        std::uint64_t NextSerial = 0;
        std::function<void(bool)> OnRunningChanged;
    };

public:
    class Lease
    {
    public:
        Lease(Lease&& _other) noexcept
            : m_State(std::move(_other.m_State)), m_Serial(std::exchange(_other.m_Serial, 0))
        {
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        ~Lease();

        std::uint64_t Serial() const { return m_Serial; }

    private:
        friend class StepRoutines;
        Lease(std::weak_ptr<State> _state, std::uint64_t _serial)
            : m_State(std::move(_state)), m_Serial(_serial)
        {
        }

        std::weak_ptr<State> m_State;
        std::uint64_t m_Serial = 0;
    };

    // `_onRunningChanged(running)` is told whenever the first routine starts or the last one ends.
    explicit StepRoutines(std::function<void(bool)> _onRunningChanged);
    StepRoutines(const StepRoutines&) = delete;
    StepRoutines& operator=(const StepRoutines&) = delete;

    // The lease of a routine about to start; hand it to the routine.
    Lease Open();
    // The id StartRoutine gave the routine of `_serial` (nothing when it already ended).
    void Keep(std::uint64_t _serial, Engine::RoutineId _id);
    bool Running() const { return !m_State->Running.empty(); }
    // Stops every routine of the step on `_owner`.
    void StopAll(Engine::Component* _owner);

private:
    std::shared_ptr<State> m_State = std::make_shared<State>();
};

} // namespace QF::Core::CustomFeedbacks
