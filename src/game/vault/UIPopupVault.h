#pragma once

#include "game/ui/UIWindowStandIn.h"

#include <string_view>

namespace QF::Game::Components::Vault::UI
{

// Stand-in until the vault popup is built.
class UIPopupVault : public ::QF::Game::UI::UIWindowStandIn<UIPopupVault>
{
public:
    static constexpr std::string_view kTypeName = "QF::Game::Components::Vault::UI::UIPopupVault";
};

} // namespace QF::Game::Components::Vault::UI
