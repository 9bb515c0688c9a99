#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::Components::Challenges::UI
{

// Stand-in until the daily challenges popup is built.
class UIPopupDailyChallenges : public ::QF::Game::UI::UIWindowStandIn<UIPopupDailyChallenges>
{
public:
    static constexpr std::string_view kTypeName =
        "QF::Game::Components::Challenges::UI::UIPopupDailyChallenges";
};

} // namespace QF::Game::Components::Challenges::UI
