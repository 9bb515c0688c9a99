#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::Components::DailyEvents::DailySpin::UI
{

// Stand-in until the daily spin screen is built.
class UIScreenDailySpin : public ::QF::Game::UI::UIWindowStandIn<UIScreenDailySpin>
{
public:
    static constexpr std::string_view kTypeName =
        "QF::Game::Components::DailyEvents::DailySpin::UI::UIScreenDailySpin";
};

} // namespace QF::Game::Components::DailyEvents::DailySpin::UI
