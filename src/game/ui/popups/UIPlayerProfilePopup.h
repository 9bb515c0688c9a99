#pragma once

#include "game/ui/NameEditorStandIn.h"

#include <string_view>

namespace QF::Game::UI::Popups::PlayerProfile
{

// Stand-in until the player profile popup is built: it shows its name editor of the player (m_ChangeName).
class UIPlayerProfilePopup : public ::QF::Game::UI::NameEditorStandIn<UIPlayerProfilePopup>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Popups::PlayerProfile::UIPlayerProfilePopup";
};

} // namespace QF::Game::UI::Popups::PlayerProfile
