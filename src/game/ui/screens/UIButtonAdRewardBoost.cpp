/*
 * Offers a timed income boost in return for a rewarded ad and shows how much of it is left.
 * Enabling the button starts a loop that repaints through UpdateUI until the disable token is
 * cancelled; a click goes through Boost to the ad manager, whose reward callback activates the
 * boost. The two paths never call each other: they meet in the boost row and the boost manager, so
 * a new activation appears on the next pass.
 */
#include "game/ui/screens/UIButtonAdRewardBoost.h"

#include "core/managers/AdManager.h"
#include "core/managers/GameManager.h"
#include "core/ui/Slider/UISlider.h"
#include "game/boost/BoostManager.h"

#include <DB_Boost.h>
#include <engine/Application.h>
#include <engine/Cancellation.h>
#include <engine/GameObject.h>
#include <engine/Scheduler.h>
#include <engine/ui/Text.h>

#include <fmt/format.h>

namespace QF::Game::UI::Screens::Game
{
namespace
{

using Components::Boost::BoostManager;
using Core::Managers::GameManager;

void SetText(const Engine::Handle<Engine::UI::Text>& _label, std::string _text)
{
    if (Engine::UI::Text* label = _label.Get())
        label->SetText(std::move(_text));
}

} // namespace

void UIButtonAdRewardBoost::OnEnabled()
{
    UIButton::OnEnabled();
    StartRoutine(DORefresh(GetDisableCancellationToken()));
}

Engine::Task<void> UIButtonAdRewardBoost::DORefresh(Engine::CancellationToken _token)
{
    while (Engine::Application::isPlaying() && !_token.IsCancellationRequested())
    {
        // Tested on every pass, so the loop idles through other game states and resumes painting
        // by itself.
        if (const GameManager* game = GameManager::Instance();
            game != nullptr && game->GameState == GameManager::eGameState::Game)
            UpdateUI();
        co_await Engine::Scheduler::Delay(kRefreshMilliseconds, _token);
    }
}

void UIButtonAdRewardBoost::UpdateUI()
{
    const auto boost = DB_Boost::E_AdBoost();
    if (!boost)
        return;
    SetText(boostMultiplierText, fmt::format("Income x{0}", boost->Multiplier()));
    SetText(boostTimeText, fmt::format("+{0} min", boost->Duration()));

    auto* countdown = slider.Get();
    const BoostManager* boosts = BoostManager::Instance();
    if (boosts == nullptr || !boosts->IsBoostActive(boost))
    {
        if (countdown != nullptr)
            countdown->gameObject().SetActive(false);
        return;
    }
    if (countdown != nullptr)
        countdown->gameObject().SetActive(true);
    const Db::TimeSpan remaining = boosts->GetRemainingTime(boost);
    const Db::TimeSpan total = boosts->GetTotalTime(boost);
    if (remaining.TotalSeconds() <= 0.0)
    {
        if (countdown != nullptr)
            countdown->SetValueWithoutNotify(1.0f);
        SetText(remainingTimeText, "00:00");
        return;
    }
    // The total is checked first because it is the divisor. The bar drains towards 0: 90 seconds
    // left of 600 sets 0.15.
    if (countdown != nullptr && total.TotalSeconds() > 0.0)
        countdown->SetValueWithoutNotify(static_cast<float>(remaining.TotalSeconds() / total.TotalSeconds()));
    // These are the parts of the span, not totals: 1 hour, 5 minutes and 9 seconds reads "05:09".
    SetText(remainingTimeText, fmt::format("{0:02}:{1:02}", remaining.Minutes(), remaining.Seconds()));
}

void UIButtonAdRewardBoost::Boost()
{
    auto* ads = Core::Managers::AdManager::Instance();
    if (ads == nullptr)
        return;
    ads->ShowRewardedAd(kPlacement,
                        []
                        {
                            // The manager is looked up when the reward arrives and nothing is
                            // captured, so the callback does not depend on this button still
                            // existing.
                            if (auto* boosts = BoostManager::Instance())
                                boosts->ActivateBoost(DB_Boost::E_AdBoost());
                        });
}

} // namespace QF::Game::UI::Screens::Game
