#pragma once

#include <db/Calculator.h>

namespace QF::Game::Components::Shop
{

// ShopNoAds.IsActive: true once a purchase record exists whose shop item grants this no-ads row.
class CalculateNoAdsActive final : public Db::ColumnCalculator<bool>
{
public:
    bool Get(const Db::CalculatorContext& _context) override;
};

} // namespace QF::Game::Components::Shop
