#pragma once

namespace QF::Game::Scenes
{

// Registers the row classes, calculators, object templates and data assets of the game (once per process) and
// loads the game database when it is not loaded yet. Comes before the first use of the database.
void PrepareGameData();

// For runs without the tutorial (--no-tutorial, end-to-end tests): from the next frame on, the game setting
// IsTutorialEnabled is switched off before every frame's input whenever it reads on, so every load of the
// database (the start-up's save load rebuilds it, so does a cloud restore) finds it off before a chapter load
// reads it. Lasts until the frame loop is reset.
void KeepTutorialOff();

// Registers the start scene, "SceneUI" and one scene per Chapter row under its SceneName.
void RegisterGameScenes();

} // namespace QF::Game::Scenes
