#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::Components::Boost::UI
{

// Stand-in until the active boosts popup is built.
class UIPopupActiveBoosts : public ::QF::Game::UI::UIWindowStandIn<UIPopupActiveBoosts>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::Components::Boost::UI::UIPopupActiveBoosts";
};

} // namespace QF::Game::Components::Boost::UI
