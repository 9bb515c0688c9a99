/*
 * Reads and writes the target graphic's colour, reporting each write as an applied animation;
 * Target must be valid.
 */
#include "engine/fx/GraphicColorStep.h"

#include "engine/ui/UIBehaviour.h"

namespace Engine
{

UI::Color GraphicColorStep::ReadValue() const
{
    return Target->color();
}

void GraphicColorStep::WriteValue(const UI::Color& _value)
{
    Target->SetColor(_value);
    UI::UIBehaviour::SendAnimationApplied(Target->gameObject());
}

} // namespace Engine
