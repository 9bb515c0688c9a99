#pragma once

#include "engine/Component.h"
#include "engine/fx/EffectEvent.h"
#include "engine/fx/FeedbackStep.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine
{

enum class eFeedbackDirection
{
    TopToBottom, // forward: the list in order, each step from its start to its end
    BottomToTop, // backward: the list in reverse order, each step from its end to its start
};

enum class eInitializationMode
{
    Script, // the owner calls Initialization
    Awake,  // when the component is created
    Start,  // before its first frame
};

struct FeedbackPlayerEvents
{
    EffectEvent<> OnPlay;
    EffectEvent<> OnComplete;
};

// An ordered list of steps played together: each step starts after its own delay and they run in parallel
// (a holding pause makes the steps played after it wait for its end); the total duration is the latest end.
//
// Timing. PlayFeedbacks starts, inside the call, the steps whose delay is zero, then raises OnPlay before it
// returns. From the next frame on, the player's OnFrame adds each frame's delta (scaled or unscaled, per
// step) and moves every step on. OnComplete is raised from OnFrame in the first frame after the play's own
// frame in which no step is running any more: for timed steps, the frame whose accumulated time reaches the
// total duration; for a list with nothing to run (all steps of zero duration, or none), the next frame. It is
// never raised inside PlayFeedbacks. The player advances only while its object is active and it is enabled.
//
// Skip. SkipToTheEnd leaves every active step at its end for the current Direction (forward: the final
// values, backward: the initial values), whether or not the step had started, stops the player and raises
// no event: neither OnPlay nor OnComplete. A caller that skips runs its own completion if it needs one.
//
// Stop ends the play where it is and Reset also forgets the cooldowns; neither raises an event.
class FeedbackPlayer : public Component
{
public:
    FeedbackPlayer() = default;
    // Copies the settings and clones the steps; listeners and play state are not copied.
    FeedbackPlayer(const FeedbackPlayer& _other);
    ~FeedbackPlayer() override;

    // Read at each play; a skip uses the value it has at the skip.
    eFeedbackDirection Direction = eFeedbackDirection::TopToBottom;
    eInitializationMode InitializationMode = eInitializationMode::Start;
    // The clock of the cooldown and of every step without a clock of its own.
    eTimescaleMode TimescaleMode = eTimescaleMode::Scaled;
    // Multiplies every delay and duration.
    float DurationMultiplier = 1.0f;
    // Multiplies the intensity handed to every step.
    float FeedbacksIntensity = 1.0f;
    // Seconds after a play during which a new play is ignored.
    float CooldownDuration = 0.0f;
    // When false, a play while playing is ignored; when true it starts the list again.
    bool CanPlayWhileAlreadyPlaying = true;
    FeedbackPlayerEvents Events;

    const std::vector<std::unique_ptr<FeedbackStep>>& FeedbacksList() const { return m_Steps; }
    // Appends a step; it is initialised at once when the player already is.
    FeedbackStep& AddFeedback(std::unique_ptr<FeedbackStep> _step);
    template <class T, class... Args> T& AddFeedback(Args&&... _args)
    {
        return static_cast<T&>(AddFeedback(std::make_unique<T>(std::forward<Args>(_args)...)));
    }

    // Initialises every step (targets, initial values). Without `_force` this does nothing when the player
    // is already initialised; with it, a running play is stopped first. Play and skip initialise on demand.
    void Initialization(bool _force = false);
    bool IsInitialized() const { return m_Initialized; }

    void PlayFeedbacks();
    void PlayFeedbacks(Vector3 _position, float _intensity = 1.0f);
    void StopFeedbacks();
    void ResetFeedbacks();
    void SkipToTheEnd();
    void RestoreInitialValues();

    bool IsPlaying() const { return m_Playing; }
    bool InCooldown() const;
    // Seconds from the play to the latest end of an active step, in the current Direction.
    float TotalDuration() const;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnCloned(const CloneMap& _map) override;

private:
    // Steps in the order a play in `_direction` runs them.
    std::vector<FeedbackStep*> PlayOrder(eFeedbackDirection _direction) const;
    eStepDirection StepDirection(const FeedbackStep& _step, eFeedbackDirection _direction) const;
    // Start offsets (delay plus holds) of the active steps, in play order.
    void Schedule(eFeedbackDirection _direction);
    // Moves the steps on by a frame; false when a step's call changed the player's play.
    bool Advance(TimeUnits _scaled, TimeUnits _unscaled);
    bool AdvanceStep(FeedbackStep& _step);
    double ClockNow() const;

    std::vector<std::unique_ptr<FeedbackStep>> m_Steps;
    bool m_Initialized = false;
    bool m_Playing = false;
    // Changes with every play, stop, reset and skip, so that a loop over the steps notices a step's call
    // that changed the play.
    std::uint64_t m_Generation = 0;
    std::int64_t m_PlayFrame = 0;
    eFeedbackDirection m_PlayDirection = eFeedbackDirection::TopToBottom;
    Vector3 m_PlayPosition;
    std::optional<float> m_PlayIntensity;
    std::optional<double> m_LastPlayTime; // player's clock, seconds
};

} // namespace Engine
