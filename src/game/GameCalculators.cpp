#include "game/GameCalculators.h"

#include "game/boost/BoostFormulas.h"
#include "game/hotel/HotelCalculators.h"
#include "game/shop/ShopCalculators.h"
#include "game/shop/ShopFormulas.h"
#include "game/vault/VaultCalculators.h"

#include <db/Calculator.h>

namespace QF::Game
{

void RegisterGameCalculators(Db::CalculatorRegistry& _registry)
{
    // One call per subsystem, in subsystem order.
    (void)_registry;
    RegisterHotelCalculators(_registry);
    RegisterShopCalculators(_registry);
    Components::Shop::RegisterShopFormulas(_registry);
    Components::Vault::RegisterVaultCalculators(_registry);
    Components::Boost::RegisterBoostFormulas(_registry);
}

} // namespace QF::Game
