#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::UI::Popups::UnlockLevel
{

// Stand-in until the coming-soon popup is built.
class UIPopupComingSoon : public ::QF::Game::UI::UIWindowStandIn<UIPopupComingSoon>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Popups::UnlockLevel::UIPopupComingSoon";
};

} // namespace QF::Game::UI::Popups::UnlockLevel
