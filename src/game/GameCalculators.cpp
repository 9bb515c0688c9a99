#include "game/GameCalculators.h"

#include "game/boost/BoostFormulas.h"
#include "game/hotel/HotelCalculators.h"
#include "game/shop/ShopCalculators.h"

#include <db/Calculator.h>

namespace QF::Game
{

void RegisterGameCalculators(Db::CalculatorRegistry& _registry)
{
    // One call per subsystem, in subsystem order.
    (void)_registry;
    RegisterHotelCalculators(_registry);
    RegisterShopCalculators(_registry);
    Components::Boost::RegisterBoostFormulas(_registry);
}

} // namespace QF::Game
