#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::Components::Missions::UI
{

// Stand-in until the missions popup is built.
class UIPopupMissions : public ::QF::Game::UI::UIWindowStandIn<UIPopupMissions>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::Components::Missions::UI::UIPopupMissions";
};

} // namespace QF::Game::Components::Missions::UI
