#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::Components::DailyEvents::DailyActivityReward::UI
{

// Stand-in until the activity reward popup is built.
class UIPopupDailyActivityReward : public ::QF::Game::UI::UIWindowStandIn<UIPopupDailyActivityReward>
{
public:
    static constexpr std::string_view kTypeName =
        "QF::Game::Components::DailyEvents::DailyActivityReward::UI::UIPopupDailyActivityReward";
};

} // namespace QF::Game::Components::DailyEvents::DailyActivityReward::UI
