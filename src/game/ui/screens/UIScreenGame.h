#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <engine/GameObject.h>
#include <engine/Object.h>

#include <string_view>

namespace QF::Game::UI::Screens::Game
{

// Stand-in until the main game screen is built.
class UIScreenGame : public ::QF::Game::UI::UIWindowStandIn<UIScreenGame>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Screens::Game::UIScreenGame";

    // The confetti effect's object (scene data); inactive unless a chapter load shows it.
    Engine::Handle<Engine::GameObject> ConfettiContainer;
};

} // namespace QF::Game::UI::Screens::Game
