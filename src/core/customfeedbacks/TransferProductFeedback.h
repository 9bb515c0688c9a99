#pragma once

#include "core/customfeedbacks/StepRoutines.h"

#include <engine/Object.h>
#include <engine/Task.h>
#include <engine/fx/AnimationCurve.h>
#include <engine/fx/FeedbackStep.h>

#include <memory>

namespace Engine
{
class GameObject;
}

namespace QF::Core::CustomFeedbacks
{

// Flies Product to Target on an arc about the world origin, lifted by JumpCurve, then parents it to Target
// where it landed (its world position kept). A zero AnimationDuration, or a backward play, parents it at once
// without moving it.
class TransferProductFeedback final : public Engine::FeedbackStep
{
public:
    TransferProductFeedback();
    TransferProductFeedback(const TransferProductFeedback& _other);

    std::unique_ptr<Engine::FeedbackStep> Clone() const override;

    Engine::Handle<Engine::GameObject> Product;
    Engine::Handle<Engine::GameObject> Target;
    float AnimationDuration = 0.0f; // seconds
    // Height added on y over the flight (0..1 of the journey), clamped to 0..1.
    Engine::AnimationCurve JumpCurve;

    void OnCloned(const Engine::CloneMap& _map) override;
    bool IsRoutineRunning() const { return m_Routines.Running(); }

protected:
    void CustomPlay(Engine::Vector3 _position, float _intensity) override;

private:
    Engine::Task<void> DOTransfer(StepRoutines::Lease _lease);

    StepRoutines m_Routines;
};

} // namespace QF::Core::CustomFeedbacks
