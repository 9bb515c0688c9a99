#pragma once

#include "core/ui/Screen/UIScreen.h"

#include <engine/Object.h>

#include <cstdint>

namespace Engine::UI
{
class Text;
}
namespace QF::UI::Core::Components::Slider
{
class UISlider;
}

namespace QF::Game::UI::Screens
{

// The screen over the game while it starts and while a cloud restore reloads it: the text of the start-up
// step and a bar moving toward the step's share of all init states. It lives in an overlay canvas of the
// start scene, so it is there before "SceneUI" and drawn above it.
class UIScreenSplash : public ::QF::UI::Core::Components::Screen::UIScreen<UIScreenSplash>
{
public:
    // Scene settings.
    // The bar, driven with values from 0 to 1 (not for the player's hand).
    Engine::Handle<::QF::UI::Core::Components::Slider::UISlider> fillImage;
    Engine::Handle<Engine::UI::Text> txtInfo;
    // Bar units per second of the engine's fixed step.
    float fillSpeed = 2.0f;

    std::int32_t TotalSteps() const { return totalSteps; }
    std::int32_t CurrentStep() const { return currentStep; }
    float TargetProgress() const { return targetProgress; }

protected:
    void OnStarted() override;
    // While the game is initialising: the step's text, and the bar one bounded move toward the step.
    void OnFrame() override;

private:
    std::int32_t totalSteps = 0;
    std::int32_t currentStep = 0;
    float targetProgress = 0.0f;
};

} // namespace QF::Game::UI::Screens
