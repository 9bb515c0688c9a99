#pragma once

#include "engine/fx/ValueTweenStep.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine
{

// Tweens the alpha of a canvas group (0 → 1 by default).
class CanvasGroupAlphaStep final : public TargetedTweenStep<float, UI::CanvasGroup>
{
public:
    CanvasGroupAlphaStep() : TargetedTweenStep(0.0f, 1.0f) {}

    std::unique_ptr<FeedbackStep> Clone() const override
    {
        return std::make_unique<CanvasGroupAlphaStep>(*this);
    }

protected:
    float ReadValue() const override;
    void WriteValue(const float& _value) override;
};

} // namespace Engine
