#pragma once

#include <engine/Object.h>
#include <engine/fx/FeedbackStep.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{
class UIParticleEffect;
}

namespace QF::Core::CustomFeedbacks
{

// Plays, stops or pauses a UI particle effect, or one drawn at random from a list.
class ParticleEffectFeedback final : public Engine::FeedbackStep
{
public:
    enum class Modes : std::int32_t
    {
        Play = 0,
        Stop = 1,
        Pause = 2,
    };

    // Allows every step of this kind to play.
    static inline bool FeedbackTypeAuthorized = true;

    ParticleEffectFeedback() = default;
    ParticleEffectFeedback(const ParticleEffectFeedback&) = default;

    std::unique_ptr<Engine::FeedbackStep> Clone() const override;

    Modes Mode = Modes::Play;
    Engine::Handle<Engine::UIParticleEffect> BoundParticleSystem;
    // When not empty, each play acts on one entry drawn from the shared generator instead of the bound one.
    std::vector<Engine::Handle<Engine::UIParticleEffect>> RandomParticleSystems;
    // Activates the objects of the bound effect and of every listed one before acting.
    bool ActivateOnPlay = false;
    bool StopSystemOnInit = true;
    bool StopSystemOnReset = true;
    bool StopSystemOnStopFeedback = true;
    float DeclaredDuration = 0.0f; // seconds, before the time multiplier

    float FeedbackDuration() const override { return ApplyTimeMultiplier(DeclaredDuration); }
    void SetFeedbackDuration(float _seconds) override { DeclaredDuration = _seconds; }
    bool HasAutomatedTargetAcquisition() const override { return true; }
    void OnCloned(const Engine::CloneMap& _map) override;

protected:
    void AutomateTargetAcquisition() override;
    void CustomInitialization(Engine::FeedbackPlayer& _owner) override;
    void CustomPlay(Engine::Vector3 _position, float _intensity) override;
    void CustomStop(Engine::Vector3 _position, float _intensity) override;
    void CustomReset() override;

private:
    // Every listed effect in order, then the bound one.
    void StopParticles();
};

} // namespace QF::Core::CustomFeedbacks
