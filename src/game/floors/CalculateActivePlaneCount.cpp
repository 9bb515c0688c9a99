/*
 * Counts a floor's workers that are not locked, walking the row's related plane list on each
 * request.
 */
#include "game/floors/CalculateActivePlaneCount.h"

#include <DB_CentralAirport.h>
#include <DB_Plane.h>

#include <algorithm>

namespace QF::Game::Components::Stations::Production
{

std::int32_t CalculateActivePlaneCount::Get(const Db::CalculatorContext& _context)
{
    const auto* floor = dynamic_cast<const DB_CentralAirport*>(&_context.Row);
    const auto workers =
        floor != nullptr ? floor->RelatedPlaneListUsingCentralAirportRelation() : std::nullopt;
    // A row of another type and a floor whose relation gives no list both end here, so the count
    // below has a list to walk.
    if (!workers)
        return 0;
    return static_cast<std::int32_t>(std::count_if(workers->begin(), workers->end(),
                                                   [](const auto& _worker) { return !_worker->IsLocked(); }));
}

} // namespace QF::Game::Components::Stations::Production
