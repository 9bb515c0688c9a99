/*
 * Runs a timed offer on a button. Setup connects the click, SetTimer fills the slider and starts
 * the countdown, and OnFrame drains it and hides the button at zero. The button's hide event comes
 * back through OnHide, which resets the state for the next offer.
 */
#include "game/ui/gameplay/UIBoosterRewarded.h"

#include "core/ui/Button/UIButton.h"
#include "core/ui/Slider/UISlider.h"

#include <engine/Time.h>
#include <engine/ui/Image.h>

#include <algorithm>
#include <utility>

namespace QF::Game::UI::Gameplay
{

using ::QF::UI::Core::Components::Button::UIButton;

void UIBoosterRewarded::OnEnabled()
{
    if (UIButton* button = m_Btn.Get())
    {
        m_Connections += button->ActionShowComplete.Connect([this] { OnShow(); });
        m_Connections += button->ActionHideStart.Connect([this] { OnHide(); });
    }
}

void UIBoosterRewarded::OnHide()
{
    isCountingDown = false;
    // Setup's listeners have their own set, so clearing them leaves the show and hide
    // subscriptions from OnEnabled in place.
    m_SetupListeners.Clear();
}

void UIBoosterRewarded::Setup(const std::string& _sprite, std::function<void()> _action)
{
    if (Engine::UI::Image* icon = m_Icon.Get(); icon != nullptr && !_sprite.empty())
        icon->SetSprite(_sprite);
    isCountingDown = false;
    UIButton* button = m_Btn.Get();
    if (button == nullptr)
        return;
    m_SetupListeners += button->OnClickedEvent.Connect(
        [this, action = std::move(_action)]
        {
            if (action)
                action();
            // The handle is read again because the action may have removed the button.
            if (UIButton* offer = m_Btn.Get())
                offer->Hide(true);
        });
}

void UIBoosterRewarded::SetTimer()
{
    SetTimer(m_Duration);
}

void UIBoosterRewarded::SetTimer(float _duration)
{
    if (isCountingDown)
        return;
    timeRemaining = _duration;
    if (auto* countdown = slider.Get())
    {
        // The maximum goes first, so the full value is within range when it is set.
        countdown->SetMaxValue(_duration);
        countdown->SetValueWithoutNotify(_duration);
    }
    isCountingDown = true;
}

void UIBoosterRewarded::OnFrame()
{
    if (!isCountingDown)
        return;
    // Clamped at zero: 0.01 seconds left minus a 0.03 second frame gives 0, not -0.02.
    timeRemaining = std::max(timeRemaining - Engine::Time::deltaTime(), 0.0f);
    if (auto* countdown = slider.Get())
        countdown->SetValueWithoutNotify(timeRemaining);
    if (timeRemaining <= 0.0f)
    {
        if (UIButton* button = m_Btn.Get())
            button->Hide(true);
        isCountingDown = false;
    }
}

} // namespace QF::Game::UI::Gameplay
