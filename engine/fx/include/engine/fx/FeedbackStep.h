#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/fx/TimescaleMode.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Engine
{

class FeedbackPlayer;

enum class eStepDirection
{
    Forward,  // normalised time 0 → 1
    Backward, // normalised time 1 → 0
};

struct FeedbackTiming
{
    // Seconds (before the player's duration multiplier) from the play, or from the end of a holding pause
    // played before the step, to the step's start.
    float InitialDelay = 0.0f;
    // The step's clock; none: the player's.
    std::optional<eTimescaleMode> TimescaleMode;
    // When the player plays backward the step runs from its end to its start; when false it runs forward.
    bool ReverseWhenPlayerBackward = true;
    // Seconds on the step's clock after one of its plays during which it is not played again.
    float CooldownDuration = 0.0f;
};

// One step of a feedback player. The player schedules it: after its delay it calls Play, then Evaluate every
// frame with the normalised time of the step (0 → 1 forward, 1 → 0 backward) until the step's duration has
// run, ending with exactly FinalNormalizedTime(). A step of zero duration gets only that last evaluation.
//
// A step may also run work of its own (a routine on Owner()); while it keeps SetPlaying(true) the player
// counts it as running and does not complete.
class FeedbackStep
{
public:
    static constexpr float kDefaultDuration = 0.2f;

    virtual ~FeedbackStep() = default;
    FeedbackStep& operator=(const FeedbackStep&) = delete;

    // A copy with the settings and none of the play state (for cloned players).
    virtual std::unique_ptr<FeedbackStep> Clone() const = 0;

    std::string Label;
    // A step switched off does nothing.
    bool Active = true;
    // Percent chance that a play of the player plays this step.
    float Chance = 100.0f;
    FeedbackTiming Timing;

    // Seconds, with the player's duration multiplier applied.
    virtual float FeedbackDuration() const { return ApplyTimeMultiplier(m_Duration); }
    virtual void SetFeedbackDuration(float _seconds) { m_Duration = _seconds; }

    FeedbackPlayer* Owner() const { return m_Owner; }
    // Direction of the current (or last) play of this step.
    eStepDirection Direction() const { return m_Direction; }
    float FinalNormalizedTime() const { return m_Direction == eStepDirection::Forward ? 1.0f : 0.0f; }
    // Waiting for its delay, running its duration, or kept playing by the step itself.
    bool IsPlaying() const;
    eTimescaleMode TimescaleMode() const;
    // This frame's delta on the step's clock, seconds.
    float FeedbackDeltaTime() const;
    // `_seconds` × the owner's duration multiplier.
    float ApplyTimeMultiplier(float _seconds) const;
    bool InCooldown() const;

    // A step that holds: the steps played after it wait until it ends before their own delay starts.
    virtual bool HoldsLaterSteps() const { return false; }
    // The step fills an empty target by itself at initialisation (see FindAutomatedTarget).
    virtual bool HasAutomatedTargetAcquisition() const { return false; }

    // Called by the player.
    void Initialization(FeedbackPlayer& _owner);
    void Play(Vector3 _position, float _intensity);
    void Stop(Vector3 _position, float _intensity);
    // Forgets the play state and the cooldown; values stay where they are.
    void Reset();
    // Writes the values read at initialisation back to the target.
    void RestoreInitialValues();
    // Leaves the step at its end for `_direction` (forward: the final values, backward: the initial ones).
    void SkipToTheEnd(eStepDirection _direction, Vector3 _position, float _intensity);
    // Applies the step at a normalised time with the intensity of its play.
    void Evaluate(float _normalizedTime);
    // After cloning the owner: remap targets that pointed into the original tree.
    virtual void OnCloned(const CloneMap& /*_map*/) {}

protected:
    FeedbackStep() = default;
    FeedbackStep(const FeedbackStep& _other);

    // While set the player counts the step as running (for steps that run a routine of their own).
    void SetPlaying(bool _playing) { m_SelfPlaying = _playing; }

    // The first T on the owner's object or below it (inactive ones included), else on an object above it;
    // for T = GameObject, the owner's object.
    template <class T> T* FindAutomatedTarget() const;

    virtual void AutomateTargetAcquisition() {}
    virtual void CustomInitialization(FeedbackPlayer& /*_owner*/) {}
    virtual void CustomPlay(Vector3 /*_position*/, float /*_intensity*/) {}
    virtual void CustomStop(Vector3 /*_position*/, float /*_intensity*/) {}
    virtual void CustomReset() {}
    virtual void CustomRestoreInitialValues() {}
    // Default: the evaluation at FinalNormalizedTime().
    virtual void CustomSkipToTheEnd(Vector3 _position, float _intensity);
    virtual void CustomEvaluate(float /*_normalizedTime*/, float /*_intensity*/) {}

    float m_Duration = kDefaultDuration;

private:
    friend class FeedbackPlayer;

    enum class ePhase
    {
        Idle,
        Waiting,
        Running,
        Done,
    };

    GameObject* OwnerObject() const;
    double ClockNow() const;

    FeedbackPlayer* m_Owner = nullptr;
    // Play state, written by the player.
    ePhase m_Phase = ePhase::Idle;
    eStepDirection m_Direction = eStepDirection::Forward;
    TimeUnits m_Elapsed = 0; // on the step's clock since the player's play
    TimeUnits m_StartAt = 0;
    TimeUnits m_Length = 0;
    float m_Intensity = 1.0f;
    bool m_SelfPlaying = false;
    std::optional<double> m_LastPlayTime; // on the step's clock, seconds
};

template <class T> T* FeedbackStep::FindAutomatedTarget() const
{
    GameObject* owner = OwnerObject();
    if (owner == nullptr)
        return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return owner;
    else
    {
        if (T* below = owner->GetComponentInChildren<T>(true))
            return below;
        return owner->GetComponentInParent<T>(true);
    }
}

} // namespace Engine
