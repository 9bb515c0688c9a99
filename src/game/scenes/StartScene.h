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

// The splash screen on an overlay canvas of its own ("SplashCanvas"), so it shows before "SceneUI" exists and
// above it later; part of the start scene, built alone by tests of the screen.
void BuildSplashCanvas();

} // namespace QF::Game::Scenes
