#pragma once

namespace QF::Game::Scenes
{

// Registers the row classes, calculators, object templates and data assets of the game (once per process) and
// loads the game database when it is not loaded yet. Comes before the first use of the database.
void PrepareGameData();

// Registers the start scene, "SceneUI" and one scene per Chapter row under its SceneName.
void RegisterGameScenes();

} // namespace QF::Game::Scenes
