#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::UI::Screens::StageLoading
{

// Stand-in until the stage-loading screen is built.
// No window; it opens (and runs its actions) only while the progress row has a current stage.
class UIScreenStageLoading : public ::QF::Game::UI::UIWindowStandIn<UIScreenStageLoading>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Screens::StageLoading::UIScreenStageLoading";

    void Show(const Action& _actionStart = {}, const Action& _actionComplete = {},
              bool _animated = true) override;
};

} // namespace QF::Game::UI::Screens::StageLoading
