/*
 * Gives the engine's World and WorldUI layers the names they are known by.
 */
#include "game/scenes/GameLayers.h"

#include <engine/GameObject.h>

namespace QF::Game::Scenes
{

void GameLayers::Register()
{
    Engine::Layers::SetLayerName(World, "World");
    Engine::Layers::SetLayerName(WorldUI, "WorldUI");
}

} // namespace QF::Game::Scenes
