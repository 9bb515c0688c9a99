#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::Components::Stages::Upgrade::UI
{

// Stand-in until the stage upgrade popup is built.
class UIPopupStageUpgrade : public ::QF::Game::UI::UIWindowStandIn<UIPopupStageUpgrade>
{
public:
    static constexpr std::string_view kTypeName =
        "QF::Game::Components::Stages::Upgrade::UI::UIPopupStageUpgrade";
};

} // namespace QF::Game::Components::Stages::Upgrade::UI
