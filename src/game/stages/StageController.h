#pragma once

#include <engine/Component.h>
#include <engine/Object.h>

#include <string_view>
#include <vector>

class MB_Stage;

namespace Engine
{
class GameObject;
}

namespace QF::Game::Components::Stations::Production
{
class CentralAirport;
class Station;
class Structure;
} // namespace QF::Game::Components::Stations::Production
namespace QF::Game::Components::Characters::Planes
{
class Plane;
}

namespace QF::Game::Components::Stages::Upgrade
{

class StageUpgradeManager;

// A stage of a chapter scene: its row binding, the floors and structures beneath it, and the stations other
// systems look for. Lists hold what Initialize found; queries read rows at the moment of the call.
class StageController : public Engine::Component
{
public:
    using CentralAirport = Stations::Production::CentralAirport;
    using Plane = Characters::Planes::Plane;
    using Station = Stations::Production::Station;
    using Structure = Stations::Production::Structure;

    // Scene data.
    // The row binding of the stage's Stage row.
    Engine::Handle<MB_Stage> StageData;
    Engine::Handle<StageUpgradeManager> stageUpgradeManager;
    // Set by Initialize: every floor, worker and structure beneath the stage, inactive ones included, in
    // hierarchy order.
    std::vector<Engine::Handle<CentralAirport>> centralAirports;
    std::vector<Engine::Handle<Plane>> planes;
    std::vector<Engine::Handle<Structure>> structures;
    // Scene data: where the stage's idle workers wait.
    std::vector<Engine::Handle<Engine::GameObject>> m_WaitingPoints;

    const std::vector<Engine::Handle<CentralAirport>>& CentralAirports() const { return centralAirports; }
    const std::vector<Engine::Handle<Plane>>& Planes() const { return planes; }

    // Collects the floors, workers and structures, then starts the floors, then the structures (workers are
    // started by their manager, for every stage at once).
    void Initialize();
    // A station drawn uniformly, by a generator of its own seeded from the shared one, from the unlocked
    // stations of the unlocked floors; none when there is none.
    Station* GetRandomAirport() const;
    // The station of an unlocked floor whose bound row id reads `_id` exactly; none otherwise.
    Station* GetAirport(std::string_view _id) const;
    // The locked structure whose bound row id reads `_id` exactly; none otherwise.
    Structure* GetStructure(std::string_view _id) const;
    // The unlocked stations of the unlocked floors, floor by floor, in slot order.
    std::vector<Station*> GetActiveStation() const;

private:
    std::vector<CentralAirport*> UnlockedFloors() const;
};

} // namespace QF::Game::Components::Stages::Upgrade
