#pragma once

#include "engine/fx/ValueTweenStep.h"

namespace Engine
{

// Tweens the local rotation of an object as Euler angles in degrees (so a turn may pass 360).
class RotationStep final : public TargetedTweenStep<Vector3, GameObject>
{
public:
    RotationStep() : TargetedTweenStep(Vector3::zero(), Vector3::zero()) {}

    std::unique_ptr<FeedbackStep> Clone() const override { return std::make_unique<RotationStep>(*this); }

protected:
    Vector3 ReadValue() const override;
    void WriteValue(const Vector3& _value) override;
};

} // namespace Engine
