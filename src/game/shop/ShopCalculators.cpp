/*
 * Enters the shop's column calculators in the registry under their names.
 */
#include "game/shop/ShopCalculators.h"

#include "game/shop/CalculateNoAdsActive.h"
#include "game/shop/CalculatedShopCashPackRewardAmount.h"

#include <db/Calculator.h>

#include <memory>

namespace QF::Game
{

void RegisterShopCalculators(Db::CalculatorRegistry& _registry)
{
    // One shared instance serves every row, so a calculator must not keep state between reads; the
    // type argument matches its Get.
    _registry.Register<Db::Value>("CalculatedShopCashPackRewardAmount",
                                  std::make_shared<Components::Shop::CalculatedShopCashPackRewardAmount>());
    _registry.Register<bool>("CalculateNoAdsActive",
                             std::make_shared<Components::Shop::CalculateNoAdsActive>());
}

} // namespace QF::Game
