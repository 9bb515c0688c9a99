#pragma once

#include "engine/fx/FeedbackStep.h"

namespace Engine
{

// Sets an object active or inactive when the step ends: To when it runs forward, From when it runs backward
// (so a skip leaves To forward and From backward). Nothing is written while the step runs. Zero duration by
// default, so it switches at its delay. The target is not searched for: left empty, the step does nothing.
class SetActiveStep final : public FeedbackStep
{
public:
    SetActiveStep() { m_Duration = 0.0f; }

    Handle<GameObject> Target;
    bool From = false;
    bool To = true;

    std::unique_ptr<FeedbackStep> Clone() const override { return std::make_unique<SetActiveStep>(*this); }
    void OnCloned(const CloneMap& _map) override;

protected:
    void CustomEvaluate(float _normalizedTime, float _intensity) override;
};

} // namespace Engine
