/*
 * Applies the worker speed rule to a character's movement and switches the hoverboard it may ride,
 * so that the board's visibility and the animator bool change together.
 */
#include "game/characters/PlaneMovement.h"

#include <engine/GameObject.h>
#include <engine/world/Animator.h>

namespace QF::Game::Components::Characters::Workers
{

void PlaneMovement::ChangeSpeed(float _multiplier)
{
    Speed = WorkerSpeed(_multiplier).value_or(Speed);
    ApplySpeed();
}

void PlaneMovement::SetMoveWithVehicle(bool _moveWithVehicle)
{
    // Stored even without a board; the animator bool then keeps its earlier value.
    moveWithVehicle = _moveWithVehicle;
    Engine::GameObject* board = vehicle.Get();
    if (board == nullptr)
        return;
    board->SetActive(_moveWithVehicle);
    static const int kIsHoverboard = Engine::Animator::StringToHash("IsHoverboard");
    SetAnimatorBool(kIsHoverboard, _moveWithVehicle);
}

} // namespace QF::Game::Components::Characters::Workers
