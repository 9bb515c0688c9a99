/*
 * Reads and writes the target object's local Euler angles, reporting each write as an applied
 * animation; Target must be valid.
 */
#include "engine/fx/RotationStep.h"

#include "engine/ui/UIBehaviour.h"

namespace Engine
{

Vector3 RotationStep::ReadValue() const
{
    return Target->transform().localEulerAngles();
}

void RotationStep::WriteValue(const Vector3& _value)
{
    Target->transform().SetLocalEulerAngles(_value);
    UI::UIBehaviour::SendAnimationApplied(*Target);
}

} // namespace Engine
