/*
 * Holds what the steps share: the public calls update phase, clock and intensity, then hand over
 * to the Custom hooks of the derived class. The owning player writes the phase, direction and
 * timing fields directly while it schedules and advances. Initialization() stores the owner, from
 * which a step takes its default timescale and its duration multiplier.
 */
#include "engine/fx/FeedbackStep.h"

#include "engine/fx/FeedbackPlayer.h"

namespace Engine
{

// Copies settings only; owner, phase and last play time stay behind, so the player that clones a
// step must set the owner.
FeedbackStep::FeedbackStep(const FeedbackStep& _other)
    : Label(_other.Label), Active(_other.Active), Chance(_other.Chance), Timing(_other.Timing),
      m_Duration(_other.m_Duration)
{
}

bool FeedbackStep::IsPlaying() const
{
    return m_Phase == ePhase::Waiting || m_Phase == ePhase::Running || m_SelfPlaying;
}

// The step's own setting wins, then the owner's; a step without an owner runs on scaled time.
eTimescaleMode FeedbackStep::TimescaleMode() const
{
    if (Timing.TimescaleMode)
        return *Timing.TimescaleMode;
    return m_Owner != nullptr ? m_Owner->TimescaleMode : eTimescaleMode::Scaled;
}

float FeedbackStep::FeedbackDeltaTime() const
{
    return TimescaleMode() == eTimescaleMode::Scaled ? Time::deltaTime() : Time::unscaledDeltaTime();
}

float FeedbackStep::ApplyTimeMultiplier(float _seconds) const
{
    return m_Owner != nullptr ? _seconds * m_Owner->DurationMultiplier : _seconds;
}

double FeedbackStep::ClockNow() const
{
    return TimescaleMode() == eTimescaleMode::Scaled ? Time::time() : Time::unscaledTime();
}

bool FeedbackStep::InCooldown() const
{
    return Timing.CooldownDuration > 0.0f && m_LastPlayTime &&
           ClockNow() - *m_LastPlayTime < static_cast<double>(Timing.CooldownDuration);
}

GameObject* FeedbackStep::OwnerObject() const
{
    return m_Owner != nullptr ? &m_Owner->gameObject() : nullptr;
}

void FeedbackStep::Initialization(FeedbackPlayer& _owner)
{
    m_Owner = &_owner;
    if (HasAutomatedTargetAcquisition())
        AutomateTargetAcquisition();
    CustomInitialization(_owner);
}

void FeedbackStep::Play(Vector3 _position, float _intensity)
{
    if (!Active)
        return;
    m_Intensity = _intensity;
    m_LastPlayTime = ClockNow();
    CustomPlay(_position, _intensity);
}

// Phase and self-playing flag are cleared even for an inactive step, so it cannot keep its
// player's play open. The flag is cleared after the hook, which can still read it.
void FeedbackStep::Stop(Vector3 _position, float _intensity)
{
    m_Phase = ePhase::Idle;
    if (Active)
        CustomStop(_position, _intensity);
    m_SelfPlaying = false;
}

void FeedbackStep::Reset()
{
    m_Phase = ePhase::Idle;
    m_LastPlayTime.reset();
    if (Active)
        CustomReset();
}

void FeedbackStep::RestoreInitialValues()
{
    if (Active)
        CustomRestoreInitialValues();
}

void FeedbackStep::SkipToTheEnd(eStepDirection _direction, Vector3 _position, float _intensity)
{
    m_Phase = ePhase::Idle;
    // Direction must be set before the hook, because the default hook asks for the final
    // normalized time.
    m_Direction = _direction;
    m_Intensity = _intensity;
    if (Active)
        CustomSkipToTheEnd(_position, _intensity);
    m_SelfPlaying = false;
}

void FeedbackStep::Evaluate(float _normalizedTime)
{
    if (Active)
        CustomEvaluate(_normalizedTime, m_Intensity);
}

void FeedbackStep::CustomSkipToTheEnd(Vector3 /*_position*/, float _intensity)
{
    CustomEvaluate(FinalNormalizedTime(), _intensity);
}

} // namespace Engine
