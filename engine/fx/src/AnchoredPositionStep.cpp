/*
 * Reads and writes the target's anchored position for a tween, calling SendAnimationApplied once
 * the new position is set.
 */
#include "engine/fx/AnchoredPositionStep.h"

#include "engine/ui/UIBehaviour.h"

namespace Engine
{

Vector2 AnchoredPositionStep::ReadValue() const
{
    return Target->anchoredPosition();
}

void AnchoredPositionStep::WriteValue(const Vector2& _value)
{
    Target->SetAnchoredPosition(_value);
    UI::UIBehaviour::SendAnimationApplied(Target->gameObject());
}

} // namespace Engine
