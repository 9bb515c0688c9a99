#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Components::Characters::Planes
{

// Stand-in until the worker simulation is built.
class PlaneManager : public Core::Managers::SingletonManager<PlaneManager>
{
};

} // namespace QF::Game::Components::Characters::Planes
