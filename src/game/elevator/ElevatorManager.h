#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Components::Elevator
{

// Stand-in until the worker simulation is built.
class ElevatorManager : public Core::Managers::SingletonManager<ElevatorManager>
{
};

} // namespace QF::Game::Components::Elevator
