#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::UI::Popups::PlayerProfile
{

// Stand-in until the player profile popup is built.
class UIPlayerProfilePopup : public ::QF::Game::UI::UIWindowStandIn<UIPlayerProfilePopup>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Popups::PlayerProfile::UIPlayerProfilePopup";
};

} // namespace QF::Game::UI::Popups::PlayerProfile
