/*
 * Reads and writes the target object's local scale, reporting each write as an applied animation;
 * Target must be valid.
 */
#include "engine/fx/LocalScaleStep.h"

#include "engine/ui/UIBehaviour.h"

namespace Engine
{

Vector3 LocalScaleStep::ReadValue() const
{
    return Target->transform().localScale;
}

void LocalScaleStep::WriteValue(const Vector3& _value)
{
    Target->transform().localScale = _value;
    UI::UIBehaviour::SendAnimationApplied(*Target);
}

} // namespace Engine
