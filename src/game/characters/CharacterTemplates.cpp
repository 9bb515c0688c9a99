/*
 * Ties the guest and investor template paths to the builders that make them, so
 * RegisterCharacterTemplates must run before either path is instantiated.
 */
#include "game/characters/CharacterTemplates.h"

#include "game/characters/CustomerTemplate.h"
#include "game/characters/Investor.h"
#include "game/kit/ObjectTemplates.h"

namespace QF::Game::Components::Characters
{

void RegisterCharacterTemplates()
{
    Kit::ObjectTemplates::Register(kCustomerTemplate, "Customer", &Customers::BuildCustomerTemplate);
    Kit::ObjectTemplates::Register(kInvestorTemplate, "Investor", &Customers::BuildInvestorTemplate);
}

} // namespace QF::Game::Components::Characters
