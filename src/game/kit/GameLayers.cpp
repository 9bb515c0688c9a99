/*
 * Gives the engine readable names for the game's two own layer numbers.
 */
#include "game/kit/GameLayers.h"

#include <engine/GameObject.h>

namespace QF::Game::Kit
{

void GameLayers::Register()
{
    Engine::Layers::SetLayerName(World, "World");
    Engine::Layers::SetLayerName(WorldUI, "WorldUI");
}

} // namespace QF::Game::Kit
