/*
 * Swaps the button between its three looks by hiding one and showing another. ChangeState is the
 * animated way into ApplyState, and lastActiveState remembers which look has to be hidden next
 * time.
 */
#include "core/ui/Pagination/UIPaginationButton.h"

#include "core/ui/Pagination/UIPaginationButtonState.h"

namespace QF::UI::Core::Components::Pagination
{

void UIPaginationButton::ChangeState(eButtonState _state)
{
    if (!DontUpdate)
        ApplyState(_state, true);
}

void UIPaginationButton::ApplyState(eButtonState _state, bool _withFeedbacks)
{
    if (DontUpdate || !CurrentState || !OtherState || !DisabledState)
        return;
    SetInteractable(_state == eButtonState::Other);
    const Engine::Handle<UIPaginationButtonState>& target =
        _state == eButtonState::Current ? CurrentState
                                        : (_state == eButtonState::Disabled ? DisabledState : OtherState);
    // Before the first change no look is recorded, so both looks other than the target are hidden
    // without feedbacks.
    if (UIPaginationButtonState* last = lastActiveState.Get())
        last->Hide({}, {}, _withFeedbacks);
    else
        for (const auto& look : {CurrentState, OtherState, DisabledState})
            if (look != target)
                look->Hide({}, {}, false);
    target->Show({}, {}, _withFeedbacks);
    lastActiveState = target;
    ButtonState = _state;
}

} // namespace QF::UI::Core::Components::Pagination
