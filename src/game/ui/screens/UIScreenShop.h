#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::UI::Screens::Shop
{

// Stand-in until the shop screen is built.
class UIScreenShop : public ::QF::Game::UI::UIWindowStandIn<UIScreenShop>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Screens::Shop::UIScreenShop";
};

} // namespace QF::Game::UI::Screens::Shop
