#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::Components::DailyEvents::DailyLoginReward::UI
{

// Stand-in until the daily login reward popup is built.
class UIPopupDailyLoginReward : public ::QF::Game::UI::UIWindowStandIn<UIPopupDailyLoginReward>
{
public:
    static constexpr std::string_view kTypeName =
        "QF::Game::Components::DailyEvents::DailyLoginReward::UI::UIPopupDailyLoginReward";
};

} // namespace QF::Game::Components::DailyEvents::DailyLoginReward::UI
