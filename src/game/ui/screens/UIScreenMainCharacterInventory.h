#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::UI::Screens::MainCharacterInventory
{

// Stand-in until the main-character inventory screen is built.
class UIScreenMainCharacterInventory : public ::QF::Game::UI::UIWindowStandIn<UIScreenMainCharacterInventory>
{
public:
    static constexpr std::string_view kTypeName =
        "QF::Game::UI::Screens::MainCharacterInventory::UIScreenMainCharacterInventory";
};

} // namespace QF::Game::UI::Screens::MainCharacterInventory
