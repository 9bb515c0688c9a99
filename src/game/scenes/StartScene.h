#pragma once

#include <string_view>

namespace Engine
{
class Scene;
}

namespace QF::Game::Scenes
{

inline constexpr std::string_view kStartSceneName = "Start";

// The start scene: the logger, the splash screen, one object per manager (the wallet with one balance per
// CurrencyBalance row) and, last, the game manager, whose creation starts the game.
void BuildStartScene(Engine::Scene& _scene);

} // namespace QF::Game::Scenes
