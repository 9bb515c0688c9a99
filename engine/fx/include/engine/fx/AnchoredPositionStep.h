/*
 * Lets the shared tween code of TargetedTweenStep move a UI element; this class adds the reading
 * and writing of the position, zero vectors as defaults and cloning through the copy constructor.
 */
#pragma once

#include "engine/fx/ValueTweenStep.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

// Tweens the anchored position of a rect transform.
class AnchoredPositionStep final : public TargetedTweenStep<Vector2, UI::RectTransform>
{
public:
    AnchoredPositionStep() : TargetedTweenStep(Vector2{}, Vector2{}) {}

    std::unique_ptr<FeedbackStep> Clone() const override
    {
        return std::make_unique<AnchoredPositionStep>(*this);
    }

protected:
    Vector2 ReadValue() const override;
    void WriteValue(const Vector2& _value) override;
};

} // namespace Engine
