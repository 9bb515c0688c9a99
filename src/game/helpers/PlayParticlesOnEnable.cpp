/*
 * Looks up the particle effects anew on each enable, so no list has to be kept current.
 */
#include "game/helpers/PlayParticlesOnEnable.h"

#include <engine/fx/UIParticleEffect.h>

namespace QF::Game::Helpers
{

void PlayParticlesOnEnable::OnEnabled()
{
    for (Engine::UIParticleEffect* effect : GetComponentsInChildren<Engine::UIParticleEffect>())
        effect->Play();
}

} // namespace QF::Game::Helpers
