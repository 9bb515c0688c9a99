/*
 * Animates a graphic's colour by supplying only the read and the write of the value; target
 * lookup, blending and restoring come from the tween step templates beneath it.
 */
#pragma once

#include "engine/fx/ValueTweenStep.h"
#include "engine/ui/Graphic.h"

namespace Engine
{

// Tweens the colour of a graphic.
class GraphicColorStep final : public TargetedTweenStep<UI::Color, UI::Graphic>
{
public:
    GraphicColorStep() : TargetedTweenStep(UI::Color{}, UI::Color{}) {}

    std::unique_ptr<FeedbackStep> Clone() const override { return std::make_unique<GraphicColorStep>(*this); }

protected:
    UI::Color ReadValue() const override;
    void WriteValue(const UI::Color& _value) override;
};

} // namespace Engine
