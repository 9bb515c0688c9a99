#pragma once

#include "engine/Event.h"

namespace Engine
{

// The effects' events are the engine's events; a copied effect starts with no subscribers.
template <class... Args> using EffectEvent = Event<Args...>;

} // namespace Engine
