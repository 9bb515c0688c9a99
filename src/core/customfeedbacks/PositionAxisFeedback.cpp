/*
 * Moves a target object over time in one of three ways: between two fixed ends, along a curve for
 * each axis, or toward a destination read again on every frame. The ends are worked out at
 * initialisation or at play and kept in the work positions, which the routines, restore and skip
 * all use. CustomPlay starts a coroutine that repeatedly writes a position, waits a frame and
 * advances its clock, then makes one last write at the final time. The writers go through the
 * selected space, where the target's own axes need separate treatment because a value there can be
 * a movement and not a place.
 */
#include "core/customfeedbacks/PositionAxisFeedback.h"

#include <engine/GameObject.h>
#include <engine/Log.h>
#include <engine/Random.h>
#include <engine/Scheduler.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/fx/TweenValues.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIBehaviour.h>

#include <fmt/format.h>

#include <algorithm>

namespace Qf::Core::CustomFeedbacks
{
namespace
{

// Each axis: up at 0.3, down at 0.6, back at 1, flat tangents.
Engine::Tween AxisTween()
{
    return Engine::Tween::FromCurve(
        Engine::AnimationCurve{Engine::Keyframe(0.0f, 0.0f), Engine::Keyframe(0.3f, 1.0f),
                               Engine::Keyframe(0.6f, -1.0f), Engine::Keyframe(1.0f, 0.0f)});
}

// Returns a reference, so it serves for reading and for writing. Any index other than 0 or 1 means
// z.
float& Axis(Engine::Vector3& _v, int _axis)
{
    return _axis == 0 ? _v.x : (_axis == 1 ? _v.y : _v.z);
}

} // namespace

PositionAxisFeedback::PositionAxisFeedback()
    : AnimatePositionTween(
          Engine::Tween::FromCurve(Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f))),
      AnimatePositionTweenX(AxisTween()), AnimatePositionTweenY(AxisTween()),
      AnimatePositionTweenZ(AxisTween()), m_Routines([this](bool _running) { SetPlaying(_running); })
{
}

// Written out because the callback in m_Routines captures this: a copied callback would report the
// copy's routines to the source step. Only the settings are taken over; the work positions, the
// determined flag and the cached rectangle are not, so a copy works them out for itself. A new
// setting must be added to this list by hand or clones lose it.
PositionAxisFeedback::PositionAxisFeedback(const PositionAxisFeedback& _other)
    : FeedbackStep(_other), AnimatePositionTarget(_other.AnimatePositionTarget), Mode(_other.Mode),
      Space(_other.Space), RandomizeRemap(_other.RandomizeRemap),
      AnimatePositionDuration(_other.AnimatePositionDuration),
      AnimatePositionTween(_other.AnimatePositionTween), RemapCurveZero(_other.RemapCurveZero),
      RemapCurveZeroAlt(_other.RemapCurveZeroAlt), RemapCurveOne(_other.RemapCurveOne),
      RemapCurveOneAlt(_other.RemapCurveOneAlt), AnimateX(_other.AnimateX), AnimateY(_other.AnimateY),
      AnimateZ(_other.AnimateZ), AnimatePositionTweenX(_other.AnimatePositionTweenX),
      AnimatePositionTweenY(_other.AnimatePositionTweenY),
      AnimatePositionTweenZ(_other.AnimatePositionTweenZ), AllowAdditivePlays(_other.AllowAdditivePlays),
      RelativePosition(_other.RelativePosition), DeterminePositionsOnPlay(_other.DeterminePositionsOnPlay),
      InitialPosition(_other.InitialPosition), DestinationPosition(_other.DestinationPosition),
      InitialPositionTransform(_other.InitialPositionTransform),
      DestinationPositionTransform(_other.DestinationPositionTransform),
      m_Routines([this](bool _running) { SetPlaying(_running); })
{
}

std::unique_ptr<Engine::FeedbackStep> PositionAxisFeedback::Clone() const
{
    return std::make_unique<PositionAxisFeedback>(*this);
}

// The cached rectangle needs no remapping, since the copy constructor leaves it out and
// CustomInitialization looks it up on the new target.
void PositionAxisFeedback::OnCloned(const Engine::CloneMap& _map)
{
    Engine::RemapHandle(AnimatePositionTarget, _map);
    Engine::RemapHandle(InitialPositionTransform, _map);
    Engine::RemapHandle(DestinationPositionTransform, _map);
}

void PositionAxisFeedback::AutomateTargetAcquisition()
{
    if (!AnimatePositionTarget)
        AnimatePositionTarget = FindAutomatedTarget<Engine::GameObject>();
}

// Self reads the world position, the same as World; the two differ only when writing. In
// RectTransform space an object without a rectangle counts as being at zero.
Engine::Vector3 PositionAxisFeedback::GetPosition(const Engine::GameObject& _object) const
{
    switch (Space)
    {
    case Spaces::Local:
        return _object.transform().localPosition;
    case Spaces::RectTransform:
        if (const auto* rect = _object.GetComponent<Engine::UI::RectTransform>())
            return {rect->anchoredPosition().x, rect->anchoredPosition().y, 0.0f};
        return Engine::Vector3::zero();
    case Spaces::World:
    case Spaces::Self:
        break;
    }
    return _object.transform().position();
}

// What the argument means depends on the space. It is a position in World, Local and
// RectTransform, but in Self it is an offset for AlongCurve and a world position for the other
// modes.
void PositionAxisFeedback::SetPosition(Engine::Vector3 _position)
{
    Engine::GameObject* target = AnimatePositionTarget.Get();
    if (target == nullptr)
        return;
    Engine::Transform& transform = target->transform();
    switch (Space)
    {
    case Spaces::World:
        transform.SetPosition(_position);
        return;
    case Spaces::Local:
        transform.localPosition = _position;
        return;
    case Spaces::RectTransform:
        // Uses the rectangle cached by CustomInitialization, so nothing is written in this space
        // until that has run with a target that has one.
        if (Engine::UI::RectTransform* rect = m_RectTransform.Get())
        {
            rect->SetAnchoredPosition({_position.x, _position.y});
            Engine::UI::UIBehaviour::SendAnimationApplied(rect->gameObject());
        }
        return;
    case Spaces::Self:
    {
        // From the work start, along the target's own axes: by the curve's value, or by the way still to go.
        transform.SetPosition(_workInitialPosition);
        // Going back to the start first keeps the moves of successive frames from adding up.
        // Between two ends, a start of (1,0,0) and a position of (4,0,0) give a move of (3,0,0),
        // which is then turned into the target's own direction.
        const Engine::Vector3 move = Mode == Modes::AlongCurve ? _position : _position - _workInitialPosition;
        transform.SetPosition(transform.position() + transform.TransformDirection(move));
        return;
    }
    }
}

// In Self the values computed toward a destination are already world positions. SetPosition would
// take them as a way to go along the target's axes and miss the destination whenever the target is
// rotated.
void PositionAxisFeedback::SetDestinationPosition(Engine::Vector3 _position)
{
    if (Space == Spaces::Self)
    {
        if (Engine::GameObject* target = AnimatePositionTarget.Get())
            target->transform().SetPosition(_position);
        return;
    }
    SetPosition(_position);
}

void PositionAxisFeedback::CustomInitialization(Engine::FeedbackPlayer& /*_owner*/)
{
    // An inactive step leaves before the target check, so it gives no warning about a missing
    // target.
    if (!Active)
        return;
    Engine::GameObject* target = AnimatePositionTarget.Get();
    if (target == nullptr)
    {
        Engine::Debug::LogWarning(fmt::format(
            "The animate position target for {0} is null, you have to define it in the inspector", Label));
        return;
    }
    if (Space == Spaces::RectTransform)
        m_RectTransform = target->GetComponent<Engine::UI::RectTransform>();
    // Worked out here, the ends stay the same for later plays, so each forward play starts from
    // the same place. Otherwise CustomPlay works them out.
    if (!DeterminePositionsOnPlay)
        DeterminePositions();
}

void PositionAxisFeedback::DeterminePositions()
{
    const Engine::GameObject* target = AnimatePositionTarget.Get();
    if (target == nullptr)
        return;
    // A relative start that is not the target's own position is kept from the first play on: the target has
    // moved since, and working it out again would shift the whole movement.
    if (DeterminePositionsOnPlay && RelativePosition && InitialPosition != Engine::Vector3::zero() &&
        m_PositionsDetermined)
        return;

    // A start object wins over all other settings. Without one, a relative start is added to the
    // target's position: a target at (2,0,0) with a zero offset starts at (2,0,0), and a
    // destination offset of (1,1,1) ends at (3,1,1). In Self the start is an offset from the
    // target even when RelativePosition is off.
    if (const Engine::GameObject* from = InitialPositionTransform.Get())
        _workInitialPosition = GetPosition(*from);
    else if (RelativePosition)
        _workInitialPosition = GetPosition(*target) + InitialPosition;
    else if (Space == Spaces::Self)
        _workInitialPosition = target->transform().position() + InitialPosition;
    else
        _workInitialPosition = InitialPosition;

    if (const Engine::GameObject* to = DestinationPositionTransform.Get())
        _workDestinationPosition = GetPosition(*to);
    else
        _workDestinationPosition =
            RelativePosition ? GetPosition(*target) + DestinationPosition : DestinationPosition;
    // Read by the early return above on later plays, and by CustomSkipToTheEnd to tell whether the
    // ends exist yet.
    m_PositionsDetermined = true;
}

// Reads the destination object again on each call, which is what lets ToDestination follow it.
// Without such an object it returns the destination worked out earlier.
Engine::Vector3 PositionAxisFeedback::DestinationNow() const
{
    if (const Engine::GameObject* to = DestinationPositionTransform.Get())
        return GetPosition(*to);
    return _workDestinationPosition;
}

void PositionAxisFeedback::CustomPlay(Engine::Vector3 /*_position*/, float _intensity)
{
    Engine::GameObject* target = AnimatePositionTarget.Get();
    if (!FeedbackTypeAuthorized || target == nullptr)
        return;
    const bool forward = Direction() == Engine::eStepDirection::Forward;
    // A backward play reuses the ends of the forward one. Working them out again from a target
    // that now stands at the end would shift a relative movement.
    if (DeterminePositionsOnPlay && forward)
        DeterminePositions();

    switch (Mode)
    {
    case Modes::AtoB:
        if (!AllowAdditivePlays && m_Routines.Running())
            return;
        StartRoutine(&PositionAxisFeedback::DOAnimatePositionAtoB, _intensity);
        return;
    case Modes::AlongCurve:
        if (!AllowAdditivePlays && m_Routines.Running())
            return;
        // Drawn once per play and kept in members, so that every frame of the routine uses the
        // same bounds.
        _remapCurveZero =
            RandomizeRemap ? Engine::Random::Range(RemapCurveZero, RemapCurveZeroAlt) : RemapCurveZero;
        _remapCurveOne =
            RandomizeRemap ? Engine::Random::Range(RemapCurveOne, RemapCurveOneAlt) : RemapCurveOne;
        StartRoutine(&PositionAxisFeedback::DOAnimatePositionAlongCurve, _intensity);
        return;
    // This mode ignores AllowAdditivePlays and starts from wherever the target is now, so a play
    // in the middle of a movement continues from that point.
    case Modes::ToDestination:
        _initialPosition = GetPosition(*target);
        _destinationPosition = DestinationNow();
        StartRoutine(&PositionAxisFeedback::DOAnimatePositionToDestination, _intensity);
        return;
    }
}

// Does nothing without an owner, because the player is what runs the coroutine. The lease is
// opened only after that check.
void PositionAxisFeedback::StartRoutine(Engine::Task<void> (PositionAxisFeedback::*_routine)(Lease, float),
                                        float _intensity)
{
    Engine::FeedbackPlayer* owner = Owner();
    if (owner == nullptr)
        return;
    Lease lease = m_Routines.Open();
    // Read before the lease is moved into the coroutine, because Keep still needs the number to
    // file the started routine under.
    const std::uint64_t serial = lease.Serial();
    m_Routines.Keep(serial, owner->StartRoutine((this->*_routine)(std::move(lease), _intensity)));
}

namespace
{

// The journey of one play: from 0 forward or from the duration backward, one step per frame while it stays
// within 0..duration.
class Journey
{
public:
    Journey(float _duration, bool _forward) : m_Duration(_duration), m_Forward(_forward)
    {
        m_Time = _forward ? 0.0f : _duration;
    }
    // A duration of zero or less is never going, which also keeps Normalized from dividing by
    // zero; the routine then makes only its final write.
    bool Going() const { return m_Duration > 0.0f && m_Time >= 0.0f && m_Time <= m_Duration; }
    float Normalized() const { return m_Time / m_Duration; }
    // With a duration of 1 and frames of 0.4, a forward journey is at 0, 0.4 and 0.8 and ends at
    // 1.2. A backward one starts at 1 and ends once it falls below 0.
    void Move(float _delta) { m_Time += m_Forward ? _delta : -_delta; }

private:
    float m_Duration;
    bool m_Forward;
    float m_Time = 0.0f;
};

} // namespace

// The lease is not used in the body. As a parameter it lives in the coroutine's frame and is
// destroyed with it, whether the routine finishes or is stopped.
Engine::Task<void> PositionAxisFeedback::DOAnimatePositionAtoB([[maybe_unused]] Lease _lease,
                                                               float /*_intensity*/)
{
    Journey journey(FeedbackDuration(), Direction() == Engine::eStepDirection::Forward);
    while (journey.Going())
    {
        WriteAtoB(journey.Normalized());
        co_await Engine::Scheduler::NextFrame();
        journey.Move(FeedbackDeltaTime());
    }
    // The last frame usually falls short of the end, and this write closes the gap.
    WriteAtoB(FinalNormalizedTime());
}

Engine::Task<void> PositionAxisFeedback::DOAnimatePositionAlongCurve([[maybe_unused]] Lease _lease,
                                                                     float _intensity)
{
    Journey journey(FeedbackDuration(), Direction() == Engine::eStepDirection::Forward);
    while (journey.Going())
    {
        WriteCurvePosition(std::clamp(journey.Normalized(), 0.0f, 1.0f), _intensity);
        co_await Engine::Scheduler::NextFrame();
        journey.Move(FeedbackDeltaTime());
    }
    // Uses the same intensity as the frames before, so the end value is on the same scale.
    WriteCurvePosition(FinalNormalizedTime(), _intensity);
}

Engine::Task<void> PositionAxisFeedback::DOAnimatePositionToDestination([[maybe_unused]] Lease _lease,
                                                                        float /*_intensity*/)
{
    Journey journey(FeedbackDuration(), Direction() == Engine::eStepDirection::Forward);
    while (journey.Going())
    {
        WriteToDestination(journey.Normalized());
        co_await Engine::Scheduler::NextFrame();
        journey.Move(FeedbackDeltaTime());
    }
    WriteToDestination(FinalNormalizedTime());
}

// Progress is not clamped, so a tween that leaves 0..1 carries the target past either end. From 2
// to 6, a progress of 0.5 gives 4 and 1.25 gives 7.
void PositionAxisFeedback::WriteAtoB(float _normalizedTime)
{
    const float progress = AnimatePositionTween.Evaluate(_normalizedTime);
    _newPosition = _workInitialPosition + (_workDestinationPosition - _workInitialPosition) * progress;
    SetPosition(_newPosition);
}

// Builds all three axes in _newPosition and writes them together. Outside Self, an axis that is
// not animated takes the target's present value, so movement from elsewhere on that axis is kept.
void PositionAxisFeedback::WriteCurvePosition(float _normalizedTime, float _intensity)
{
    const Engine::GameObject* target = AnimatePositionTarget.Get();
    if (target == nullptr)
        return;
    const bool moved[3] = {AnimateX, AnimateY, AnimateZ};
    const Engine::Tween* tweens[3] = {&AnimatePositionTweenX, &AnimatePositionTweenY, &AnimatePositionTweenZ};
    _currentPosition = GetPosition(*target);
    Engine::Vector3 start = _workInitialPosition;
    for (int axis = 0; axis < 3; ++axis)
    {
        // Must be unclamped, because the default curves dip to -1. With bounds 0 and 1 and an
        // intensity of 2, a curve value of 0.5 gives 1 and a value of -1 gives -2.
        const float value = Engine::LerpUnclamped(_remapCurveZero * _intensity, _remapCurveOne * _intensity,
                                                  tweens[axis]->Evaluate(_normalizedTime));
        float& out = Axis(_newPosition, axis);
        // In Self the result is an offset, so an axis that is not animated has to be 0; its
        // current position would be added as a movement.
        if (Space == Spaces::Self)
            out = moved[axis] ? value : 0.0f;
        else if (moved[axis])
            out = RelativePosition ? Axis(start, axis) + value : value;
        else
            out = Axis(_currentPosition, axis);
    }
    SetPosition(_newPosition);
}

// Uses the tween of each axis, not AnimatePositionTween. The start stays as read at play while the
// destination may move: from 2, at a progress of 0.5, a destination of 6 gives 4, and 10 gives 6.
void PositionAxisFeedback::WriteToDestination(float _normalizedTime)
{
    const Engine::GameObject* target = AnimatePositionTarget.Get();
    if (target == nullptr)
        return;
    const bool moved[3] = {AnimateX, AnimateY, AnimateZ};
    const Engine::Tween* tweens[3] = {&AnimatePositionTweenX, &AnimatePositionTweenY, &AnimatePositionTweenZ};
    // Kept in a local variable because Axis takes a non-const reference, which cannot bind to the
    // returned temporary.
    Engine::Vector3 destination = DestinationNow();
    _currentPosition = GetPosition(*target);
    for (int axis = 0; axis < 3; ++axis)
    {
        const float start = Axis(_initialPosition, axis);
        Axis(_newPosition, axis) =
            moved[axis] ? start + (Axis(destination, axis) - start) * tweens[axis]->Evaluate(_normalizedTime)
                        : Axis(_currentPosition, axis);
    }
    SetDestinationPosition(_newPosition);
}

// Writes no position, so the target stays where the last frame put it.
void PositionAxisFeedback::CustomStop(Engine::Vector3 /*_position*/, float /*_intensity*/)
{
    if (m_Routines.Running())
        m_Routines.StopAll(Owner());
}

// Self avoids SetPosition because in AlongCurve the start would be taken as an offset and added to
// itself: an unrotated target with a start of (5,0,0) would land at (10,0,0).
void PositionAxisFeedback::CustomRestoreInitialValues()
{
    Engine::GameObject* target = AnimatePositionTarget.Get();
    if (target == nullptr)
        return;
    // In its own axes the start is a world position with nothing to move by.
    if (Space == Spaces::Self)
        target->transform().SetPosition(_workInitialPosition);
    else
        SetPosition(_workInitialPosition);
}

// Puts the target at the end of the movement without playing the frames in between, also for a
// step that has not played yet.
void PositionAxisFeedback::CustomSkipToTheEnd(Engine::Vector3 /*_position*/, float _intensity)
{
    if (AnimatePositionTarget.Get() == nullptr)
        return;
    const bool forward = Direction() == Engine::eStepDirection::Forward;
    // Read before StopAll, since afterwards it could no longer tell whether a play was cut short.
    const bool running = m_Routines.Running();
    // A routine still running would move the target on after the skip.
    m_Routines.StopAll(Owner());
    // Skipped before its play (a delayed step): the ends its play would have worked out.
    if (!m_PositionsDetermined && forward)
        DeterminePositions();
    // A play that was cut short keeps the bounds it drew. With none running, the plain bounds are
    // used and nothing is drawn at random.
    if (!running)
    {
        _remapCurveZero = RemapCurveZero;
        _remapCurveOne = RemapCurveOne;
    }
    switch (Mode)
    {
    case Modes::AtoB:
        // Takes the end straight from the work positions without evaluating the tween; a backward
        // step ends at the start.
        SetPosition(forward ? _workDestinationPosition : _workInitialPosition);
        return;
    case Modes::AlongCurve:
        WriteCurvePosition(FinalNormalizedTime(), _intensity);
        return;
    case Modes::ToDestination:
        // Reads the destination object's place at the moment of the skip and writes it on all
        // three axes.
        _destinationPosition = DestinationNow();
        SetDestinationPosition(_destinationPosition);
        return;
    }
}

} // namespace Qf::Core::CustomFeedbacks
