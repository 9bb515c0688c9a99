/*
 * Runs a list of steps as one timed sequence. A play turns each active step's delay and duration
 * into a start and a length in whole time units; the frame handler then moves each step's own
 * clock and passes it a normalized time until none is playing. Steps and listeners can call back
 * into the player, so each play, stop, reset, skip and finish raises m_Generation, and the
 * advancing code compares it to learn that its play is over.
 */
#include "engine/fx/FeedbackPlayer.h"

#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine
{
namespace
{

constexpr float kCertain = 100.0f; // percent

// Negative, zero and NaN seconds fail the comparison and give 0, so a negative delay cannot move a
// start before its hold.
TimeUnits SecondsToUnits(float _seconds)
{
    return _seconds > 0.0f
               ? static_cast<TimeUnits>(std::llround(static_cast<double>(_seconds) * kUnitsPerSecond))
               : 0;
}

// Start and length of a step whose predecessors hold it until `_hold`.
struct StepWindow
{
    TimeUnits start = 0;
    TimeUnits length = 0;
};

// Only the delay is scaled here; the duration is used as FeedbackDuration() returns it. With a
// hold of 2 s, a delay of 0.5 s and an owner DurationMultiplier of 2, the step starts at 3 s.
StepWindow WindowOf(const FeedbackStep& _step, TimeUnits _hold)
{
    return {_hold + SecondsToUnits(_step.ApplyTimeMultiplier(_step.Timing.InitialDelay)),
            SecondsToUnits(_step.FeedbackDuration())};
}

// Both ends of the range are settled without drawing a random number. A chance of 25 succeeds when
// the drawn value is below 0.25.
bool DrawChance(float _percent)
{
    if (_percent >= kCertain)
        return true;
    if (_percent <= 0.0f)
        return false;
    return Random::value() * kCertain < _percent;
}

} // namespace

// Settings are copied and the steps cloned, so the two players share no step objects. A play in
// progress is not carried over.
FeedbackPlayer::FeedbackPlayer(const FeedbackPlayer& _other)
    : Component(_other), Direction(_other.Direction), InitializationMode(_other.InitializationMode),
      TimescaleMode(_other.TimescaleMode), DurationMultiplier(_other.DurationMultiplier),
      FeedbacksIntensity(_other.FeedbacksIntensity), CooldownDuration(_other.CooldownDuration),
      CanPlayWhileAlreadyPlaying(_other.CanPlayWhileAlreadyPlaying), Events(_other.Events)
{
    for (const auto& step : _other.m_Steps)
    {
        auto copy = step->Clone();
        // The step's copy constructor leaves the owner out, and the step reads its timescale and
        // duration multiplier through it.
        copy->m_Owner = this;
        m_Steps.push_back(std::move(copy));
    }
}

FeedbackPlayer::~FeedbackPlayer() = default;

// Takes ownership and rejects null. The returned reference survives growth of the list, because
// each step lives in its own heap object.
FeedbackStep& FeedbackPlayer::AddFeedback(std::unique_ptr<FeedbackStep> _step)
{
    if (_step == nullptr)
        throw std::invalid_argument("FeedbackPlayer::AddFeedback: no step");
    FeedbackStep& step = *m_Steps.emplace_back(std::move(_step));
    step.m_Owner = this;
    // The player's own initialization has already run and is not repeated without force, so a late
    // step gets its turn here.
    if (m_Initialized)
        step.Initialization(*this);
    return step;
}

void FeedbackPlayer::Initialization(bool _force)
{
    if (m_Initialized && !_force)
        return;
    if (m_Playing)
        StopFeedbacks();
    // Set before the loop, so a step that plays or initializes this player from its own
    // initialization does not start the loop again.
    m_Initialized = true;
    for (const auto& step : m_Steps)
        step->Initialization(*this);
}

// Returns a snapshot of borrowed pointers, so a caller's loop keeps a stable list even when a
// step's call adds another step.
std::vector<FeedbackStep*> FeedbackPlayer::PlayOrder(eFeedbackDirection _direction) const
{
    std::vector<FeedbackStep*> order;
    order.reserve(m_Steps.size());
    for (const auto& step : m_Steps)
        order.push_back(step.get());
    if (_direction == eFeedbackDirection::BottomToTop)
        std::reverse(order.begin(), order.end());
    return order;
}

eStepDirection FeedbackPlayer::StepDirection(const FeedbackStep& _step, eFeedbackDirection _direction) const
{
    return _direction == eFeedbackDirection::BottomToTop && _step.Timing.ReverseWhenPlayerBackward
               ? eStepDirection::Backward
               : eStepDirection::Forward;
}

double FeedbackPlayer::ClockNow() const
{
    return TimescaleMode == eTimescaleMode::Scaled ? Time::time() : Time::unscaledTime();
}

// An empty m_LastPlayTime means no play yet, or none since a reset, and so no cooldown.
bool FeedbackPlayer::InCooldown() const
{
    return CooldownDuration > 0.0f && m_LastPlayTime &&
           ClockNow() - *m_LastPlayTime < static_cast<double>(CooldownDuration);
}

// Uses the same windows as Schedule() but ignores chance and cooldown, so it counts every active
// step. Without delays, a holding step of 1 s, a non-holding one of 3 s and one of 0.5 s end at 1,
// 4 and 1.5 s; the result is 4 s.
float FeedbackPlayer::TotalDuration() const
{
    TimeUnits hold = 0;
    TimeUnits end = 0;
    for (const FeedbackStep* step : PlayOrder(Direction))
    {
        if (!step->Active)
            continue;
        const StepWindow window = WindowOf(*step, hold);
        end = std::max(end, window.start + window.length);
        if (step->HoldsLaterSteps())
            hold = window.start + window.length;
    }
    return static_cast<float>(UnitsToSeconds(end));
}

void FeedbackPlayer::Schedule(eFeedbackDirection _direction)
{
    TimeUnits hold = 0;
    for (FeedbackStep* step : PlayOrder(_direction))
    {
        if (!step->Active)
        {
            step->m_Phase = FeedbackStep::ePhase::Idle;
            continue;
        }
        const StepWindow window = WindowOf(*step, hold);
        step->m_Direction = StepDirection(*step, _direction);
        step->m_Elapsed = 0;
        step->m_StartAt = window.start;
        step->m_Length = window.length;
        // Cooldown is tested first, so a cooling step draws no random number.
        const bool chosen = !step->InCooldown() && DrawChance(step->Chance);
        step->m_Phase = chosen ? FeedbackStep::ePhase::Waiting : FeedbackStep::ePhase::Done;
        // A step that was not chosen leaves the hold alone, so later steps move up instead of
        // waiting through a gap.
        if (chosen && step->HoldsLaterSteps())
            hold = window.start + window.length;
    }
}

void FeedbackPlayer::PlayFeedbacks()
{
    PlayFeedbacks(transform().position(), 1.0f);
}

void FeedbackPlayer::PlayFeedbacks(Vector3 _position, float _intensity)
{
    if (!m_Initialized)
        Initialization();
    // A refused play returns before any play state changes, so it neither disturbs the running
    // play nor extends the cooldown.
    if (InCooldown() || (m_Playing && !CanPlayWhileAlreadyPlaying))
        return;
    m_Playing = true;
    ++m_Generation;
    m_PlayFrame = Time::frameCount();
    m_PlayDirection = Direction;
    m_PlayPosition = _position;
    m_PlayIntensity = _intensity * FeedbacksIntensity;
    m_LastPlayTime = ClockNow();
    Schedule(m_PlayDirection);
    // Moves no clock, but starts the steps whose start is 0 within this call, before OnPlay is
    // raised.
    Advance(0, 0);
    Events.OnPlay.Invoke();
}

// Returns false when a call into the step changed the generation; the caller must then leave its
// loop, since the step states belong to another play or to none.
bool FeedbackPlayer::AdvanceStep(FeedbackStep& _step)
{
    using ePhase = FeedbackStep::ePhase;
    const std::uint64_t generation = m_Generation;
    if (_step.m_Phase == ePhase::Waiting)
    {
        if (_step.m_Elapsed < _step.m_StartAt)
            return true;
        // The phase changes before the call, so a stop made inside Play() is not overwritten.
        _step.m_Phase = ePhase::Running;
        _step.Play(m_PlayPosition, m_PlayIntensity.value_or(FeedbacksIntensity));
        if (generation != m_Generation)
            return false;
    }
    if (_step.m_Phase != ePhase::Running)
        return true;
    const TimeUnits local = _step.m_Elapsed - _step.m_StartAt;
    // A step without length goes straight to its final value, which also keeps the division below
    // defined. With a start of 2 s, a length of 4 s and 3 s elapsed, progress is 0.25, or 0.75
    // when backward.
    if (_step.m_Length <= 0 || local >= _step.m_Length)
    {
        _step.m_Phase = ePhase::Done;
        _step.Evaluate(_step.FinalNormalizedTime());
    }
    else
    {
        const auto progress =
            static_cast<float>(static_cast<double>(local) / static_cast<double>(_step.m_Length));
        _step.Evaluate(_step.m_Direction == eStepDirection::Forward ? progress : 1.0f - progress);
    }
    return generation == m_Generation;
}

bool FeedbackPlayer::Advance(TimeUnits _scaled, TimeUnits _unscaled)
{
    for (FeedbackStep* step : PlayOrder(m_PlayDirection))
    {
        if (step->m_Phase != FeedbackStep::ePhase::Waiting && step->m_Phase != FeedbackStep::ePhase::Running)
            continue;
        // The clock includes the waiting time, and each step picks its delta by its own timescale,
        // so scaled and unscaled steps can mix in one play.
        step->m_Elapsed += step->TimescaleMode() == eTimescaleMode::Scaled ? _scaled : _unscaled;
        if (!AdvanceStep(*step))
            return false;
    }
    return true;
}

void FeedbackPlayer::OnFrame()
{
    // Nothing moves in the frame of the play itself.
    if (!m_Playing || Time::frameCount() == m_PlayFrame)
        return;
    if (!Advance(Time::DeltaUnits(), Time::UnscaledDeltaUnits()) || !m_Playing)
        return;
    // IsPlaying() also covers steps that report themselves as playing after their window has
    // ended; they keep the play open.
    if (std::any_of(m_Steps.begin(), m_Steps.end(), [](const auto& _step) { return _step->IsPlaying(); }))
        return;
    // Closed before the event, so a listener can start a new play without being refused as already
    // playing.
    m_Playing = false;
    ++m_Generation;
    Events.OnComplete.Invoke();
}

void FeedbackPlayer::StopFeedbacks()
{
    m_Playing = false;
    ++m_Generation;
    const float intensity = m_PlayIntensity.value_or(FeedbacksIntensity);
    for (FeedbackStep* step : PlayOrder(m_PlayDirection))
        if (step->IsPlaying())
            step->Stop(m_PlayPosition, intensity);
}

// Unlike a stop, this also forgets the last play time, which ends the cooldown.
void FeedbackPlayer::ResetFeedbacks()
{
    m_Playing = false;
    ++m_Generation;
    m_LastPlayTime.reset();
    for (const auto& step : m_Steps)
        step->Reset();
}

// Visits the steps whatever their phase, chance or cooldown, in the currently set direction and
// not that of the last play.
void FeedbackPlayer::SkipToTheEnd()
{
    if (!m_Initialized)
        Initialization();
    m_Playing = false;
    ++m_Generation;
    const float intensity = m_PlayIntensity.value_or(FeedbacksIntensity);
    const eFeedbackDirection direction = Direction;
    for (FeedbackStep* step : PlayOrder(direction))
    {
        step->SkipToTheEnd(StepDirection(*step, direction), m_PlayPosition, intensity);
        // A step's call started a new play: that play owns the values from here on.
        if (m_Playing)
            return;
    }
}

void FeedbackPlayer::RestoreInitialValues()
{
    for (const auto& step : m_Steps)
        step->RestoreInitialValues();
}

void FeedbackPlayer::OnCreated()
{
    if (InitializationMode == eInitializationMode::Awake)
        Initialization();
}

void FeedbackPlayer::OnStarted()
{
    if (InitializationMode == eInitializationMode::Start)
        Initialization();
}

void FeedbackPlayer::OnCloned(const CloneMap& _map)
{
    for (const auto& step : m_Steps)
        step->OnCloned(_map);
}

} // namespace Engine
