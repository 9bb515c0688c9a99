#pragma once

#include "core/singletons/SingletonManager.h"

namespace QF::Game::Managers
{

// Stand-in until the UI framework is built.
class UIManager : public Core::Managers::SingletonManager<UIManager>
{
};

} // namespace QF::Game::Managers
