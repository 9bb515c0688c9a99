/*
 * Turns the game manager's init state into a line of text and a bar position. The start hook sets
 * the step total and empties the bar; each later frame does nothing unless the game is
 * initialising.
 */
#include "game/ui/screens/UIScreenSplash.h"

#include "core/managers/GameManager.h"
#include "core/ui/Slider/UISlider.h"

#include <engine/Time.h>
#include <engine/ui/Text.h>

#include <cmath>
#include <string>

namespace QF::Game::UI::Screens
{

using Core::Managers::GameManager;

void UIScreenSplash::OnStarted()
{
    UIScreen::OnStarted();
    totalSteps = GameManager::InitStateCount;
    currentStep = 0;
    if (auto* bar = fillImage.Get())
        bar->SetValueWithoutNotify(0.0f);
}

void UIScreenSplash::OnFrame()
{
    UIScreen::OnFrame();
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->GameState != GameManager::eGameState::Initializing || totalSteps <= 0)
        return;
    if (auto* text = txtInfo.Get())
        text->SetText(std::string(GameManager::SplashText(game->InitState)));
    currentStep = static_cast<std::int32_t>(game->InitState);
    // Of 20 steps, step 5 gives 0.25; without the casts the integer division would give 0.
    targetProgress = static_cast<float>(currentStep) / static_cast<float>(totalSteps);

    auto* bar = fillImage.Get();
    if (bar == nullptr)
        return;
    // The step is measured in fixed steps, not frame time, so the bar moves alike at any frame rate.
    const float step = fillSpeed * Engine::Time::fixedDeltaTime;
    const float value = bar->value();
    const float distance = targetProgress - value;
    // With a step of 0.04, a bar at 0.50 lands exactly on 0.52 but only reaches 0.54 on its way to
    // 0.60, so it never overshoots.
    bar->SetValueWithoutNotify(std::fabs(distance) <= step ? targetProgress
                                                           : value + std::copysign(step, distance));
}

} // namespace QF::Game::UI::Screens
