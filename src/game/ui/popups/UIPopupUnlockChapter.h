#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::UI::Popups::UnlockLevel
{

// Stand-in until the chapter unlock popup is built.
class UIPopupUnlockChapter : public ::QF::Game::UI::UIWindowStandIn<UIPopupUnlockChapter>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Popups::UnlockLevel::UIPopupUnlockChapter";
};

} // namespace QF::Game::UI::Popups::UnlockLevel
