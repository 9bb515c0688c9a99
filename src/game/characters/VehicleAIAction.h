#pragma once

#include "game/characters/AIAction.h"

#include <engine/Object.h>

namespace QF::Game::Components::Characters::Planes
{
class Plane;
}

namespace QF::Game::Components::Characters::Workers::AI
{

// Base of every worker step.
class VehicleAIAction : public Characters::AI::AIAction<VehicleAIAction>
{
public:
    // The worker: the Plane on the step's object or its nearest ancestor.
    Engine::Handle<Planes::Plane> owner;

    VehicleAIAction() = default;
    VehicleAIAction(const VehicleAIAction& _other) : AIAction(_other) {}

    // Binds the owner and its brain.
    void Initialize() override;
};

} // namespace QF::Game::Components::Characters::Workers::AI
