#pragma once

#include <engine/Component.h>
#include <engine/Event.h>
#include <engine/Object.h>

#include <functional>
#include <string>

namespace Engine::UI
{
class Image;
}

namespace QF::UI::Core::Components::Button
{
class UIButton;
}
namespace QF::UI::Core::Components::Slider
{
class UISlider;
}

namespace QF::Game::UI::Gameplay
{

// A timed offer on a button: armed with an action (Setup) and a countdown (SetTimer), it hides the button
// when clicked (after the action) or when the countdown runs out. Any hide of the button stops the countdown
// and drops the click listeners Setup added, so the next offer starts clean. Arm with Setup first: Setup
// stops a running countdown.
class UIBoosterRewarded : public Engine::Component
{
public:
    static constexpr float kDefaultDuration = 5.0f;

    // Scene settings.
    Engine::Handle<Engine::UI::Image> m_Icon;
    // The countdown: its maximum is the duration, its value the seconds left.
    Engine::Handle<QF::UI::Core::Components::Slider::UISlider> slider;
    float m_Duration = kDefaultDuration; // seconds
    Engine::Handle<QF::UI::Core::Components::Button::UIButton> m_Btn;

    float timeRemaining = 0.0f; // seconds of game time
    bool isCountingDown = false;

    // `_sprite` (a sprite key; empty keeps the icon) becomes the icon's picture; stops a countdown; a click
    // on the button then runs `_action` (when given) and hides the button with animation.
    void Setup(const std::string& _sprite, std::function<void()> _action);
    // Counts down from m_Duration, or from `_duration` seconds; nothing while a countdown runs.
    void SetTimer();
    void SetTimer(float _duration);

    // The click listeners Setup added and the button's hide has not dropped yet.
    std::size_t SetupListenerCount() const { return m_SetupListeners.Count(); }

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    void OnShow() {}
    void OnHide();

    Engine::Connections m_SetupListeners;
};

} // namespace QF::Game::UI::Gameplay
