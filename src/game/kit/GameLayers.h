#pragma once

#include <cstdint>

namespace QF::Game::Kit
{

// The layers of the game's scene objects beside the engine's own (Default 0, UI 5, Ground 8).
struct GameLayers
{
    // Floors, stations and characters: what world taps select and interact with.
    static constexpr int World = 9;
    // Labels and buttons floating over the hotel, drawn by the world-UI camera.
    static constexpr int WorldUI = 10;

    // Names the game's layers ("World", "WorldUI"); safe to call again.
    static void Register();
};

} // namespace QF::Game::Kit
