#pragma once

#include "core/ui/Button/UIButton.h"

#include <engine/Object.h>
#include <engine/Task.h>

#include <string_view>

namespace Engine
{
class CancellationToken;
}

namespace Engine::UI
{
class Text;
}

namespace QF::UI::Core::Components::Slider
{
class UISlider;
}

namespace QF::Game::UI::Screens::Game
{

// The game screen's income boost: a rewarded ad buys the ad boost ("AdBoost"). Every 100 ms of game time
// while the game state is Game it shows the boost's factor and minutes and, while the boost runs, the share
// of its time left and the minutes and seconds left (whole hours are not shown).
class UIButtonAdRewardBoost : public ::QF::UI::Core::Components::Button::UIButton
{
public:
    static constexpr std::string_view kPlacement = "Cash_Profit_Boost";
    static constexpr int kRefreshMilliseconds = 100;

    // Scene settings.
    Engine::Handle<::QF::UI::Core::Components::Slider::UISlider> slider;
    Engine::Handle<Engine::UI::Text> remainingTimeText;
    Engine::Handle<Engine::UI::Text> boostMultiplierText;
    Engine::Handle<Engine::UI::Text> boostTimeText;

    // Bound to the button's click: asks for the rewarded ad, then activates the ad boost when it is earned.
    void Boost();
    void UpdateUI();

protected:
    void OnEnabled() override;

private:
    Engine::Task<void> DORefresh(Engine::CancellationToken _token);
};

} // namespace QF::Game::UI::Screens::Game
