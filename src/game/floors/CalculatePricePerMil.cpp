#include "game/floors/CalculatePricePerMil.h"

#include "game/progress/DefaultRows.h"
#include "game/stages/UsedUpgradeCards.h"

#include <DB_CentralAirport.h>
#include <DB_Incremental.h>
#include <DB_Stage.h>
#include <DB_StageUpgradeType.h>
#include <DB_StatsPlayer.h>

namespace QF::Game::Components::Stations::Production
{

namespace
{

// The level row's price; 0 for a level outside the floor's level list.
Db::BigInteger LevelPrice(const DB_CentralAirport& _floor, std::int32_t _level)
{
    const auto levels = _floor.Incremental();
    if (!levels || _level >= static_cast<std::int32_t>(levels->size()))
        return 0;
    return (*levels)[static_cast<std::size_t>(_level)]->PricePerMil();
}

} // namespace

Db::Value CalculatePricePerMil::Get(const Db::CalculatorContext& _context)
{
    const auto* floor = dynamic_cast<const DB_CentralAirport*>(&_context.Row);
    const std::int32_t level = floor != nullptr ? floor->CurrentIncrementalLevel() : -1;
    if (level < 0)
        return Db::BigInteger(0);
    Db::BigInteger price = LevelPrice(*floor, level);

    // Profit cards of every stage of the chapter, matched to this floor by row id; each product truncated.
    std::vector<Stages::UpgradeCard> cards;
    if (const auto stage = floor->Stage())
        Stages::AppendUsedChapterCards(*stage, Stages::IsTypeRow(DB_StageUpgradeType::E_Profit()), cards);
    for (const auto& card : cards)
        if (Stages::TargetsRow(card, *floor))
            price = Db::BigInt::FromDouble(Db::BigInt::ToDouble(price) * static_cast<double>(card.Value));

    // Both factors count with their fraction dropped.
    if (const float extra = floor->ExtraPricePerMil(); extra > 0.0f)
        price *= Db::BigInt::FromDouble(extra);
    price *= Db::BigInt::FromDouble(PlayerProgress::StatsPlayerDefault().TotalCashBoostProfit());
    return price;
}

} // namespace QF::Game::Components::Stations::Production
