/*
 * Gathers the floors, planes and structures beneath a stage and answers lookups over them.
 * Initialize has to run first, since the queries walk the lists it fills. Station lookups go
 * through UnlockedFloors, and GetRandomAirport draws from what GetActiveStation returns. Lock
 * states and row ids are read from the live objects at each call, so answers follow an unlock
 * without another Initialize.
 */
#include "game/stages/StageController.h"

#include "game/characters/Plane.h"
#include "game/floors/CentralAirport.h"
#include "game/floors/Station.h"
#include "game/structures/Structure.h"

#include <engine/GameObject.h>
#include <engine/Random.h>

namespace QF::Game::Components::Stages::Upgrade
{

void StageController::Initialize()
{
    // Clearing first lets a repeated call rebuild the lists instead of doubling them.
    centralAirports.clear();
    for (CentralAirport* floor : GetComponentsInChildren<CentralAirport>(true))
        centralAirports.emplace_back(floor);
    planes.clear();
    for (Plane* plane : GetComponentsInChildren<Plane>(true))
        planes.emplace_back(plane);
    structures.clear();
    for (Structure* structure : GetComponentsInChildren<Structure>(true))
        structures.emplace_back(structure);

    // Starting waits until the three lists are full, so a floor that queries the stage while it
    // starts finds them complete.
    for (const auto& floor : centralAirports)
        if (CentralAirport* airport = floor.Get())
            airport->Initialize();
    for (const auto& structure : structures)
        if (Structure* found = structure.Get())
            found->Initialize();
}

std::vector<StageController::CentralAirport*> StageController::UnlockedFloors() const
{
    std::vector<CentralAirport*> floors;
    for (const auto& floor : centralAirports)
        if (CentralAirport* airport = floor.Get(); airport != nullptr && !airport->IsLocked())
            floors.push_back(airport);
    return floors;
}

std::vector<StageController::Station*> StageController::GetActiveStation() const
{
    std::vector<Station*> stations;
    for (CentralAirport* floor : UnlockedFloors())
        for (Station* station : floor->GetActiveSlots())
            stations.push_back(station);
    return stations;
}

StageController::Station* StageController::GetRandomAirport() const
{
    const std::vector<Station*> stations = GetActiveStation();
    if (stations.empty())
        return nullptr;
    // The empty check above keeps Next from being asked for a range of zero.
    Engine::RandomGenerator generator(Engine::Random::NextSeed());
    return stations[static_cast<std::size_t>(generator.Next(static_cast<int>(stations.size())))];
}

StageController::Station* StageController::GetAirport(std::string_view _id) const
{
    // Walks the raw slots, not GetActiveSlots, so a station that is still locked can be found for
    // its unlock offer.
    for (CentralAirport* floor : UnlockedFloors())
        for (const auto& slot : floor->airports)
            if (Station* station = slot.Get(); station != nullptr && station->BoundRowId().ToString() == _id)
                return station;
    return nullptr;
}

StageController::Structure* StageController::GetStructure(std::string_view _id) const
{
    // An unlocked structure no longer matches its own id, so it cannot be offered twice.
    for (const auto& structure : structures)
        if (Structure* found = structure.Get();
            found != nullptr && found->IsLocked() && found->BoundRowId().ToString() == _id)
            return found;
    return nullptr;
}

} // namespace QF::Game::Components::Stages::Upgrade
