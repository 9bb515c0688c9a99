#pragma once

#include "game/characters/Character.h"

#include <engine/Object.h>

class MB_Plane;

namespace Engine
{
class FeedbackPlayer;
}
namespace Engine::UI
{
class Text;
}

namespace QF::Game::Components::Characters::Planes
{

class VehicleBrain;

// A worker of the hotel, bound to its Plane row; the player's own worker has no row. What the brain and the
// movement read of it; the workers' start-up, lock and tap build on it.
class Plane : public Character
{
public:
    // Scene data.
    Engine::Handle<VehicleBrain> AIBrain;
    // Optional debug label, written by the brain at every step.
    Engine::Handle<Engine::UI::Text> m_InfoText;
    // The binding of the worker's row; none for the player's own worker.
    Engine::Handle<MB_Plane> PlaneData;
    // Stopped when a chain starts.
    Engine::Handle<Engine::FeedbackPlayer> FbIdle;
    // Only the player's own worker.
    bool m_IsMainPlane = false;

protected:
    void OnCloned(const Engine::CloneMap& _map) override;
};

} // namespace QF::Game::Components::Characters::Planes
