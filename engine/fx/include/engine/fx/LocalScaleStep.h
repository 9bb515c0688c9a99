#pragma once

#include "engine/fx/ValueTweenStep.h"

namespace Engine
{

// Tweens the local scale of an object (zero → one by default).
class LocalScaleStep final : public TargetedTweenStep<Vector3, GameObject>
{
public:
    LocalScaleStep() : TargetedTweenStep(Vector3::zero(), Vector3::one()) {}

    std::unique_ptr<FeedbackStep> Clone() const override { return std::make_unique<LocalScaleStep>(*this); }

protected:
    Vector3 ReadValue() const override;
    void WriteValue(const Vector3& _value) override;
};

} // namespace Engine
