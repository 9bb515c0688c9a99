#pragma once

#include "core/customfeedbacks/StepRoutines.h"

#include <engine/Math.h>
#include <engine/Object.h>
#include <engine/Task.h>
#include <engine/fx/FeedbackStep.h>
#include <engine/fx/Tween.h>

#include <cstdint>
#include <memory>

namespace Engine
{
class GameObject;
}

namespace Engine::UI
{
class RectTransform;
}

namespace Qf::Core::CustomFeedbacks
{

// Moves a target from A to B, along per-axis curves, or toward a destination object that may itself move.
// Positions are read and written in Space; each mode runs a frame-stepped routine on the player's object
// for the step's duration (forward from 0, backward from the end) and the step counts as playing while one
// runs. Every routine ends by writing its position at the step's final normalised time.
class PositionAxisFeedback final : public Engine::FeedbackStep
{
public:
    enum class Modes : std::int32_t
    {
        AtoB = 0,
        AlongCurve = 1,
        ToDestination = 2,
    };

    enum class Spaces : std::int32_t
    {
        World = 0,
        Local = 1,
        RectTransform = 2, // the anchored position of the target's rectangle (z = 0)
        Self = 3,          // movement in the target's own axes
    };

    // Allows every step of this kind to play.
    static inline bool FeedbackTypeAuthorized = true;

    PositionAxisFeedback();
    PositionAxisFeedback(const PositionAxisFeedback& _other);

    std::unique_ptr<Engine::FeedbackStep> Clone() const override;

    Engine::Handle<Engine::GameObject> AnimatePositionTarget;
    Modes Mode = Modes::AtoB;
    Spaces Space = Spaces::World;
    // AlongCurve: draw each remap bound between its two values at every play.
    bool RandomizeRemap = false;
    float AnimatePositionDuration = kDefaultDuration; // seconds, before the time multiplier
    Engine::Tween AnimatePositionTween;
    float RemapCurveZero = 0.0f;
    float RemapCurveZeroAlt = 0.0f;
    float RemapCurveOne = 1.0f;
    float RemapCurveOneAlt = 1.0f;
    bool AnimateX = false;
    bool AnimateY = false;
    bool AnimateZ = false;
    Engine::Tween AnimatePositionTweenX;
    Engine::Tween AnimatePositionTweenY;
    Engine::Tween AnimatePositionTweenZ;
    // AtoB and AlongCurve: a play while a routine of the step runs starts another one.
    bool AllowAdditivePlays = false;
    // Initial and destination positions are offsets from the target's position.
    bool RelativePosition = true;
    bool DeterminePositionsOnPlay = false;
    Engine::Vector3 InitialPosition = Engine::Vector3::zero();
    Engine::Vector3 DestinationPosition = Engine::Vector3::one();
    Engine::Handle<Engine::GameObject> InitialPositionTransform;
    // ToDestination: followed while it moves.
    Engine::Handle<Engine::GameObject> DestinationPositionTransform;

    float FeedbackDuration() const override { return ApplyTimeMultiplier(AnimatePositionDuration); }
    void SetFeedbackDuration(float _seconds) override { AnimatePositionDuration = _seconds; }
    bool HasAutomatedTargetAcquisition() const override { return true; }
    void OnCloned(const Engine::CloneMap& _map) override;

    Engine::Vector3 WorkInitialPosition() const { return _workInitialPosition; }
    Engine::Vector3 WorkDestinationPosition() const { return _workDestinationPosition; }
    // Whether a routine of the step runs.
    bool IsRoutineRunning() const { return m_Routines.Running(); }

    // `_object`'s position in Space.
    Engine::Vector3 GetPosition(const Engine::GameObject& _object) const;
    // Writes the target's position in Space.
    void SetPosition(Engine::Vector3 _position);

protected:
    void AutomateTargetAcquisition() override;
    void CustomInitialization(Engine::FeedbackPlayer& _owner) override;
    void CustomPlay(Engine::Vector3 _position, float _intensity) override;
    void CustomStop(Engine::Vector3 _position, float _intensity) override;
    void CustomRestoreInitialValues() override;
    void CustomSkipToTheEnd(Engine::Vector3 _position, float _intensity) override;

private:
    using Lease = QF::Core::CustomFeedbacks::StepRoutines::Lease;

    void DeterminePositions();
    Engine::Vector3 DestinationNow() const;
    void StartRoutine(Engine::Task<void> (PositionAxisFeedback::*_routine)(Lease, float), float _intensity);
    // The routines; the float is the intensity of the play.
    Engine::Task<void> DOAnimatePositionAtoB(Lease _lease, float _intensity);
    Engine::Task<void> DOAnimatePositionAlongCurve(Lease _lease, float _intensity);
    Engine::Task<void> DOAnimatePositionToDestination(Lease _lease, float _intensity);
    void WriteAtoB(float _normalizedTime);
    void WriteCurvePosition(float _normalizedTime, float _intensity);
    void WriteToDestination(float _normalizedTime);
    // ToDestination writes world positions in the Self space, its own space otherwise.
    void SetDestinationPosition(Engine::Vector3 _position);

    Engine::Vector3 _newPosition;
    Engine::Vector3 _currentPosition;
    Engine::Vector3 _initialPosition;
    Engine::Vector3 _destinationPosition;
    Engine::Vector3 _workInitialPosition;
    Engine::Vector3 _workDestinationPosition;
    float _remapCurveZero = 0.0f;
    float _remapCurveOne = 0.0f;
    Engine::Handle<Engine::UI::RectTransform> m_RectTransform;
    bool m_PositionsDetermined = false;
    QF::Core::CustomFeedbacks::StepRoutines m_Routines;
};

} // namespace Qf::Core::CustomFeedbacks
