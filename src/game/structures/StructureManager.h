#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Components::Structures
{

// Stand-in until the structures are built.
class StructureManager : public Core::Managers::SingletonManager<StructureManager>
{
};

} // namespace QF::Game::Components::Structures
