/*
 * Numbers the looks of a stage mark and switches between them, hiding all before showing one.
 */
#include "core/ui/Slider/Staged/UISliderStagedMark.h"

#include "core/ui/Slider/Staged/UISliderStagedMarkState.h"

namespace QF::UI::Core::Components::Slider::Staged
{

void UISliderStagedMark::Setup(int _index)
{
    stageIndex = _index;
    for (const auto& look : {CurrentState, NextState, PastState})
        if (UISliderStagedMarkState* state = look.Get())
            state->Setup(_index);
}

void UISliderStagedMark::SetStatesVisibility(eState _state, bool _withFeedbacks)
{
    // Hiding all three, not just the look recorded in State, leaves one visible even on the first
    // call, when State may not match the scene.
    for (const auto& look : {CurrentState, NextState, PastState})
        if (UISliderStagedMarkState* state = look.Get())
            state->Hide({}, {}, false);
    if (UISliderStagedMarkState* shown = GetState(_state))
        shown->Show({}, {}, _withFeedbacks);
    State = _state;
}

UISliderStagedMarkState* UISliderStagedMark::GetState(eState _state) const
{
    switch (_state)
    {
    case eState::Past:
        return PastState.Get();
    case eState::Next:
        return NextState.Get();
    // Current leaves the switch for the final return, so a value outside the enum also gets the
    // current look.
    case eState::Current:
        break;
    }
    return CurrentState.Get();
}

} // namespace QF::UI::Core::Components::Slider::Staged
