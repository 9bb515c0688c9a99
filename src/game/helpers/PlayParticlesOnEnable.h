#pragma once

#include <engine/Component.h>

namespace QF::Game::Helpers
{

// Plays every UI particle effect on its object and below whenever the object is switched on (the confetti
// of a new stage).
class PlayParticlesOnEnable : public Engine::Component
{
protected:
    void OnEnabled() override;
};

} // namespace QF::Game::Helpers
