#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::Components::Structures
{

// Stand-in until the rating's guest questions are built.
// No window: a show runs its callbacks at once.
class UIQuestionPopup : public ::QF::Game::UI::UIWindowStandIn<UIQuestionPopup>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::Components::Structures::UIQuestionPopup";
};

} // namespace QF::Game::Components::Structures
