#pragma once

#include "core/ui/Button/UIButton.h"

#include <engine/Object.h>

#include <cstdint>

namespace Engine
{
class FeedbackPlayer;
}

namespace QF::Game::Components::Stations::Production::UI
{

// The level window's buy button: a click buys once; held down, it buys again every pressInterval seconds of
// frame time once pressStartInterval seconds have passed. A purchase that raises the player's level ends the
// hold, so a level-up is never bought past by accident.
class UIButtonCentralAirportIncrementalUpgrade : public ::QF::UI::Core::Components::Button::UIButton
{
public:
    // Scene settings.
    Engine::Handle<Engine::FeedbackPlayer> fBHold; // may be empty
    float pressStartInterval = 0.5f;
    float pressInterval = 0.1f;

protected:
    void OnFrame() override;

private:
    float lastPressTime = 0.0f;
    float lastPressStartTime = 0.0f;
    std::int32_t currentPlayerLevel = 0;
};

} // namespace QF::Game::Components::Stations::Production::UI
