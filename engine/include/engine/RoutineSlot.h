#pragma once

#include "engine/Cancellation.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Task.h"

#include <functional>
#include <optional>
#include <type_traits>

namespace Engine
{

// A routine its component restarts: a refresh loop re-armed by each Show, a typewriter, a pop-in. Each run
// is a routine of the component with a token of its own:
// - Restart cancels the run before and starts the next one; Stop cancels the run. A cancelled run ends at its
//   next wait on its token (the wait throws OperationCanceledException), so a run waits on the token it was
//   given; a run that catches the cancellation may still finish its own work.
// - Disabling the component stops the run with the component's other routines.
// - Once the component is destroyed, Stop does nothing and a Restart only drops its run (see StartRoutine).
// A copy is idle: a clone does not share the original's run.
class RoutineSlot
{
public:
    RoutineSlot() = default;
    RoutineSlot(const RoutineSlot& /*_other*/) noexcept {}
    RoutineSlot& operator=(const RoutineSlot&) = delete;
    ~RoutineSlot();

    // Cancels the run before, then makes the next run with `_start(Token())` under a fresh token and hands
    // it to `_owner` (Component::StartRoutine: the run has already gone up to its first wait, and it is
    // dropped when the owner is not active and enabled). Returns StartRoutine's id. `_start` returns the task
    // of a member or free coroutine: a coroutine lambda's captures would die when Restart returns.
    template <class Start>
    requires std::is_invocable_r_v<Task<void>, Start&, CancellationToken> RoutineId Restart(Component& _owner,
                                                                                            Start&& _start)
    {
        Stop();
        m_Source.emplace();
        return _owner.StartRoutine(std::invoke(_start, m_Source->Token()));
    }

    // The token of the latest run; before the first run, a token that is never cancelled.
    CancellationToken Token() const noexcept { return m_Source ? m_Source->Token() : CancellationToken(); }
    // Cancels the latest run.
    void Stop() noexcept;

private:
    std::optional<CancellationTokenSource> m_Source;
};

} // namespace Engine
