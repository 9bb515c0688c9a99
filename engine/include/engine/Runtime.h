#pragma once

#include <functional>
#include <string_view>

namespace Engine
{

// The process-wide state of a running game back to a fresh start: the frame loop (world, scenes, frame hooks,
// input, quit and focus), the scheduler, time, the data assets, then what the layers above registered (the
// table database). For tests and for a second start of the game in one process.
void ResetRuntime();

// A layer above the engine adds the reset of its own process-wide state; resets run in the order added,
// after the engine's own, and stay registered for the process. A name already registered is kept once.
void AddRuntimeReset(std::string_view _name, std::function<void()> _reset);

} // namespace Engine
