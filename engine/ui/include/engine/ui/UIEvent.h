#pragma once

#include "engine/Event.h"

namespace Engine::UI
{

// The canvas's events are the engine's events: Connect returns a connection that unsubscribes when released.
template <class... Args> using UIEvent = Engine::Event<Args...>;

} // namespace Engine::UI
