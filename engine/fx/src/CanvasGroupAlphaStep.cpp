/*
 * Reads and writes the target's alpha for a tween, calling SendAnimationApplied after the alpha is
 * set.
 */
#include "engine/fx/CanvasGroupAlphaStep.h"

#include "engine/ui/UIBehaviour.h"

namespace Engine
{

float CanvasGroupAlphaStep::ReadValue() const
{
    return Target->alpha();
}

void CanvasGroupAlphaStep::WriteValue(const float& _value)
{
    Target->SetAlpha(_value);
    UI::UIBehaviour::SendAnimationApplied(Target->gameObject());
}

} // namespace Engine
