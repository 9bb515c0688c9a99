/*
 * Turns clicks and submits into one guarded Press, and gives a submit a timed pressed look.
 */
#include "core/ui/Button/UIButton.h"

#include <engine/Cancellation.h>
#include <engine/Scheduler.h>
#include <engine/Time.h>
#include <engine/fx/FeedbackPlayer.h>
#include <engine/ui/PointerEventData.h>

namespace QF::UI::Core::Components::Button
{

void UIButton::Press()
{
    if (!IsActive() || !IsInteractable() || !IsVisible())
        return;
    if (Engine::FeedbackPlayer* player = FbClick.Get())
        player->PlayFeedbacks();
    OnClickedEvent.Invoke();
}

void UIButton::OnPointerClick(Engine::UI::PointerEventData& _eventData)
{
    if (_eventData.button != Engine::UI::eInputButton::Left)
        return;
    Press();
}

void UIButton::OnSubmit(Engine::UI::BaseEventData& /*_eventData*/)
{
    Press();
    // Checked again after Press because a click listener may have disabled the button, which must
    // then not flash.
    if (!IsActive() || !IsInteractable())
        return;
    DoStateTransition(SelectionState::Pressed, false);
    StartRoutine(DOFinishSubmit(GetDisableCancellationToken()));
}

Engine::Task<void> UIButton::DOFinishSubmit(Engine::CancellationToken _token)
{
    // Unscaled time keeps the flash running while the game is paused. With a fade of 0.1 s and
    // frames of 0.04 s, the loop waits three frames (0.04, 0.08, 0.12).
    const float fadeTime = colors().m_FadeDuration;
    float elapsedTime = 0.0f;
    while (elapsedTime < fadeTime)
    {
        elapsedTime += Engine::Time::unscaledDeltaTime();
        co_await Engine::Scheduler::NextFrame(_token);
    }
    // The state is read now, not at the submit, so changes made during the wait are shown.
    DoStateTransition(currentSelectionState(), false);
}

} // namespace QF::UI::Core::Components::Button
