/*
 * Sets the target's active state only at the final normalized time: To when forward, From when
 * backward; earlier times change nothing.
 */
#include "engine/fx/SetActiveStep.h"

namespace Engine
{

void SetActiveStep::OnCloned(const CloneMap& _map)
{
    RemapHandle(Target, _map);
}

void SetActiveStep::CustomEvaluate(float _normalizedTime, float /*_intensity*/)
{
    GameObject* target = Target.Get();
    if (target == nullptr || _normalizedTime != FinalNormalizedTime())
        return;
    target->SetActive(Direction() == eStepDirection::Forward ? To : From);
}

} // namespace Engine
