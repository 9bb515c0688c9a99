/*
 * Derives a floor's price per minute from its PricePerMil column and one multiplier of the default
 * statistics row.
 */
#include "game/floors/CalculatePricePerMinute.h"

#include "game/progress/DefaultRows.h"

#include <DB_CentralAirport.h>
#include <DB_StatsBase.h>

namespace QF::Game::Components::Stations::Production
{

Db::Value CalculatePricePerMinute::Get(const Db::CalculatorContext& _context)
{
    const auto* floor = dynamic_cast<const DB_CentralAirport*>(&_context.Row);
    if (floor == nullptr)
        return Db::BigInteger(0);
    // Multiplied as double so that a fractional multiplier counts: 10 times 1.5 gives 15.
    const double price = Db::BigInt::ToDouble(floor->PricePerMil().ToBigInteger());
    return Db::BigInt::FromDouble(price * PlayerProgress::StatsBaseDefault().PricePerMinuteMultiplier());
}

} // namespace QF::Game::Components::Stations::Production
