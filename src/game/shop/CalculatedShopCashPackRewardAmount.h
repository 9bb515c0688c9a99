#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::Shop
{

// ShopCashPack.RewardAmount: the larger of MinRewardAmount and the per-minute offline earning times
// MultiplierMinute, fraction dropped; a big integer computed on every read.
class CalculatedShopCashPackRewardAmount final : public Db::ColumnCalculator<Db::Value>
{
public:
    Db::Value Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::Shop
