#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Components::Tutorial
{

// Stand-in until the tutorial is built.
class TutorialManager : public Core::Managers::SingletonManager<TutorialManager>
{
};

} // namespace QF::Game::Components::Tutorial
