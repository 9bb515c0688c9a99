#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::UI::Popups::LootBox
{

// Stand-in until the loot-box inventory popup is built.
class UIPopupLootBoxInventory : public ::QF::Game::UI::UIWindowStandIn<UIPopupLootBoxInventory>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::UI::Popups::LootBox::UIPopupLootBoxInventory";
};

} // namespace QF::Game::UI::Popups::LootBox
