/*
 * Fills the bubble's two labels and closes it again by a timer. A completed show starts the timer
 * routine, which raises isOpened, waits kShowMs and asks for a hide. The flag stays up until that
 * hide starts, so a further show completing in between starts no second timer.
 */
#include "game/structures/UIMessageBubble.h"

#include <engine/Cancellation.h>
#include <engine/Scheduler.h>
#include <engine/ui/Text.h>

namespace QF::Game::Components::Structures
{

void UIMessageBubble::Setup(const std::string& _message, const std::string& _rateValue)
{
    if (Engine::UI::Text* text = m_MessageText.Get())
        text->SetText(_message);
    if (Engine::UI::Text* text = m_RateValueText.Get())
        text->SetText(_rateValue);
}

void UIMessageBubble::OnShowComplete()
{
    UIFrame::OnShowComplete();
    if (!isOpened && isActiveAndEnabled())
        m_HideTimer.Restart(*this, [this](Engine::CancellationToken _token) { return DOCheckUI(_token); });
}

void UIMessageBubble::OnDisabled()
{
    UIFrame::OnDisabled();
    m_HideTimer.Stop();
    // Stopping the timer skips its hide, the other place that clears the flag; left set, it would
    // keep the next show from starting a timer.
    isOpened = false;
}

Engine::Task<void> UIMessageBubble::DOCheckUI(Engine::CancellationToken _token)
{
    isOpened = true;
    co_await Engine::Scheduler::Delay(kShowMs, _token);
    // Cleared when the hide starts: a show that cuts the hide short completes no hide.
    Hide([this] { isOpened = false; }, {}, true);
}

} // namespace QF::Game::Components::Structures
