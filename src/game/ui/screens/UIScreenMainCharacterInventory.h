#pragma once

#include "game/ui/NameEditorStandIn.h"

#include <string_view>

namespace QF::Game::UI::Screens::MainCharacterInventory
{

// Stand-in until the main-character inventory screen is built: it shows its name editor of the own worker
// (m_ChangeName).
class UIScreenMainCharacterInventory
    : public ::QF::Game::UI::NameEditorStandIn<UIScreenMainCharacterInventory>
{
public:
    static constexpr std::string_view kTypeName =
        "QF::Game::UI::Screens::MainCharacterInventory::UIScreenMainCharacterInventory";
};

} // namespace QF::Game::UI::Screens::MainCharacterInventory
