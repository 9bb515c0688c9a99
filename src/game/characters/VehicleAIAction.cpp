/*
 * Binds a worker step to the Plane above it and to that Plane's brain; without a Plane both become
 * null.
 */
#include "game/characters/VehicleAIAction.h"

#include "game/characters/Plane.h"
#include "game/characters/VehicleBrain.h"

namespace QF::Game::Components::Characters::Workers::AI
{

void VehicleAIAction::Initialize()
{
    owner = GetComponentInParent<Planes::Plane>(true);
    brain = owner ? owner->AIBrain.Get() : nullptr;
}

} // namespace QF::Game::Components::Characters::Workers::AI
