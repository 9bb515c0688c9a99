/*
 * Applies one action, play, stop or pause, to a UI particle effect each time the step plays. The
 * target is the bound effect, or a random list entry when the list is not empty. Initialisation,
 * stop and reset can each stop all the effects, depending on their own flags. Effects are held by
 * handles that may be empty, so each one is tested before use.
 */
#include "core/customfeedbacks/ParticleEffectFeedback.h"

#include <engine/GameObject.h>
#include <engine/Random.h>
#include <engine/fx/UIParticleEffect.h>

namespace QF::Core::CustomFeedbacks
{

// The copy starts with the same handles as this step; OnCloned then passes each of them through
// the clone map.
std::unique_ptr<Engine::FeedbackStep> ParticleEffectFeedback::Clone() const
{
    return std::make_unique<ParticleEffectFeedback>(*this);
}

void ParticleEffectFeedback::OnCloned(const Engine::CloneMap& _map)
{
    Engine::RemapHandle(BoundParticleSystem, _map);
    for (auto& effect : RandomParticleSystems)
        Engine::RemapHandle(effect, _map);
}

// Fills in a target only when none is set, so an effect assigned by hand is kept.
void ParticleEffectFeedback::AutomateTargetAcquisition()
{
    if (!BoundParticleSystem)
        BoundParticleSystem = FindAutomatedTarget<Engine::UIParticleEffect>();
}

void ParticleEffectFeedback::CustomInitialization(Engine::FeedbackPlayer& /*_owner*/)
{
    if (StopSystemOnInit)
        StopParticles();
}

void ParticleEffectFeedback::CustomPlay(Engine::Vector3 /*_position*/, float /*_intensity*/)
{
    if (!FeedbackTypeAuthorized)
        return;
    if (ActivateOnPlay)
    {
        if (Engine::UIParticleEffect* bound = BoundParticleSystem.Get())
            bound->gameObject().SetActive(true);
        // Activation covers the whole list, since the entry to act on is drawn only afterwards.
        for (const auto& effect : RandomParticleSystems)
            if (effect)
                effect->gameObject().SetActive(true);
    }
    Engine::UIParticleEffect* effect = BoundParticleSystem.Get();
    // The cast index relies on Range leaving out its upper bound: three entries give 0, 1 or 2. If
    // the drawn handle is empty the play does nothing; it does not fall back to the bound effect.
    if (!RandomParticleSystems.empty())
        effect = RandomParticleSystems[static_cast<std::size_t>(Engine::Random::Range(
                                           0, static_cast<int>(RandomParticleSystems.size())))]
                     .Get();
    if (effect == nullptr)
        return;
    switch (Mode)
    {
    case Modes::Play:
        effect->Play();
        return;
    case Modes::Stop:
        effect->Stop();
        return;
    case Modes::Pause:
        effect->Pause();
        return;
    }
}

void ParticleEffectFeedback::CustomStop(Engine::Vector3 /*_position*/, float /*_intensity*/)
{
    if (StopSystemOnStopFeedback)
        StopParticles();
}

void ParticleEffectFeedback::CustomReset()
{
    // A reset during the cooldown leaves the effects running.
    if (!InCooldown() && StopSystemOnReset)
        StopParticles();
}

// Stops everything because the entry drawn by a play is not remembered.
void ParticleEffectFeedback::StopParticles()
{
    for (const auto& effect : RandomParticleSystems)
        if (effect)
            effect->Stop();
    if (Engine::UIParticleEffect* bound = BoundParticleSystem.Get())
        bound->Stop();
}

} // namespace QF::Core::CustomFeedbacks
