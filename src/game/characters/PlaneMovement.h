#pragma once

#include "game/characters/CharacterMovement.h"

#include <engine/Object.h>

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components::Characters::Workers
{

// A worker's movement: the worker speed rule, and the hoverboard it may ride.
class PlaneMovement : public CharacterMovement
{
public:
    // Scene data.
    bool moveWithVehicle = false;
    // The worker's hoverboard; may be absent.
    Engine::Handle<Engine::GameObject> vehicle;

    void Initialize() override {}
    // As for every worker; a character that is no worker keeps its speed.
    void ChangeSpeed(float _multiplier) override;
    // Stores the flag; with a hoverboard, shows or hides it and sets the animator bool "IsHoverboard".
    void SetMoveWithVehicle(bool _moveWithVehicle);
};

} // namespace QF::Game::Components::Characters::Workers
