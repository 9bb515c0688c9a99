/*
 * Binds each floor calculator class to a text name in the given registry, one call per class. A
 * new floor calculator needs its own call here.
 */
#include "game/floors/FloorCalculators.h"

#include "game/floors/CalculateActivePlaneCount.h"
#include "game/floors/CalculatePricePerMil.h"
#include "game/floors/CalculatePricePerMinute.h"
#include "game/floors/CalculatedCustomerWorkSpeed.h"
#include "game/floors/CalculatedWorkerWorkSpeed.h"
#include "game/kit/Calculators.h"

namespace QF::Game::Components::Stations::Production
{

void RegisterFloorCalculators(Db::CalculatorRegistry& _registry)
{
    Kit::AddCalculator<CalculatePricePerMil>(_registry, "CalculatePricePerMil");
    Kit::AddCalculator<CalculatedWorkerWorkSpeed>(_registry, "CalculatedWorkerWorkSpeed");
    Kit::AddCalculator<CalculatedCustomerWorkSpeed>(_registry, "CalculatedCustomerWorkSpeed");
    Kit::AddCalculator<CalculateActivePlaneCount>(_registry, "CalculateActivePlaneCount");
    // Its Get reads the floor's PricePerMil, the column CalculatePricePerMil computes, so a change
    // to that calculator also changes the price per minute.
    Kit::AddCalculator<CalculatePricePerMinute>(_registry, "CalculatePricePerMinute");
}

} // namespace QF::Game::Components::Stations::Production
