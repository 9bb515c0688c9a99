/*
 * Computes a cash pack's reward from the player's earnings, with the pack's minimum as the floor.
 */
#include "game/shop/CalculatedShopCashPackRewardAmount.h"

#include <DB_ShopCashPack.h>
#include <DB_StatsPlayer.h>

namespace QF::Game::Components::Shop
{

Db::Value CalculatedShopCashPackRewardAmount::Get(const Db::CalculatorContext& _context)
{
    const auto& pack = dynamic_cast<const DB_ShopCashPack&>(_context.Row);
    const Db::BigInteger minimum = pack.MinRewardAmount();
    const auto stats = DB_StatsPlayer::E_Default();
    if (!stats)
        return minimum;
    // For example, 250 per minute with a multiplier of 30 gives 7500; a minimum of 10000 would
    // still win.
    const double perMinute = stats->OfflineEarningRewardPerMinute().ToBigInteger().get_d();
    const Db::BigInteger scaled(perMinute * static_cast<double>(pack.MultiplierMinute()));
    return scaled > minimum ? scaled : minimum;
}

} // namespace QF::Game::Components::Shop
