/*
 * Turns a held button into repeated clicks, using one timer for the initial wait and one for the
 * gap between clicks. Releasing the button resets both.
 */
#include "game/floors/UIButtonCentralAirportIncrementalUpgrade.h"

#include <DB_PlayerProgress.h>
#include <engine/Time.h>
#include <engine/fx/FeedbackPlayer.h>

namespace QF::Game::Components::Stations::Production::UI
{
namespace
{

std::int32_t PlayerLevel()
{
    const auto progress = DB_PlayerProgress::E_Default();
    return progress != nullptr ? progress->CurrentPlayerLevel() : 0;
}

} // namespace

void UIButtonCentralAirportIncrementalUpgrade::OnFrame()
{
    if (!IsPressed())
    {
        lastPressTime = 0.0f;
        lastPressStartTime = 0.0f;
        return;
    }
    const float frame = Engine::Time::deltaTime();
    lastPressStartTime += frame;
    if (pressStartInterval > lastPressStartTime)
        return;
    lastPressTime += frame;
    if (lastPressTime < pressInterval)
        return;
    // The remainder is dropped, so a frame of 0.25 s with a 0.1 s interval still clicks once.
    lastPressTime = 0.0f;
    // The level is read on both sides of the click, since handlers run inside Invoke and may raise
    // it.
    currentPlayerLevel = PlayerLevel();
    OnClickedEvent.Invoke();
    if (PlayerLevel() > currentPlayerLevel)
        ReleasePointerDown();
    if (Engine::FeedbackPlayer* hold = fBHold.Get())
        hold->PlayFeedbacks();
}

} // namespace QF::Game::Components::Stations::Production::UI
