#pragma once

#include <string_view>

namespace QF::Game::Components::Characters
{

// The template paths of the guest manager's characters.
inline constexpr std::string_view kCustomerTemplate = "prefab/guest";
inline constexpr std::string_view kInvestorTemplate = "prefab/investor";

// Registers the guest and the investor with the object templates.
void RegisterCharacterTemplates();

} // namespace QF::Game::Components::Characters
