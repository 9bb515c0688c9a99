#pragma once

#include "game/characters/AIBrain.h"
#include "game/characters/VehicleAIAction.h"

#include <engine/Object.h>

#include <string_view>

namespace QF::Game::Components::Characters::Planes
{

class Plane;

// A worker's brain. Its chain stops the owner's idle feedback when it starts, writes the running step to the
// owner's debug label after every step, and logs a cancelled step.
class VehicleBrain : public Characters::AI::AIBrain<Workers::AI::VehicleAIAction>
{
public:
    static constexpr std::string_view kCanceled = "Task was canceled.";

    enum class eState
    {
        Idle = 0,    // waiting for a job
        Walking = 1, // on the way to a job
        Working = 2, // doing a job
    };

    eState State = eState::Idle;
    // The Plane on the brain's object or its nearest ancestor; set by Initialize.
    Engine::Handle<Plane> owner;

    VehicleBrain() = default;
    VehicleBrain(const VehicleBrain& _other) : AIBrain(_other) {}

    // Binds the owner, then initializes the steps.
    void Initialize() override;

protected:
    Engine::Task<void> DOWork() override;

private:
    void WriteInfoText() const;
};

} // namespace QF::Game::Components::Characters::Planes
